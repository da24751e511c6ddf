// The palette: choosing tools, the highlight, and the three tools that act at once.
#include "editor_session.h"
#include "graphpath/editor/palette.h"

namespace {

using Palette = EditorSession;

class ChoosingATool : public EditorSession, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(ChoosingATool, MovesTheHighlightToItsIcon) {
    const std::uint8_t tool = GetParam();
    // The highlight change itself is drawn with the cursor hidden; the immediate tools then
    // draw their action with it visible, so only the drawing tools are watched.
    Run(MouseScript().ChooseTool(tool).Close(), tool <= ToolEnd);
    EXPECT_EQ(Editor.CurrentTool, tool);
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        EXPECT_TRUE(AllOfColour(IconBox(k), k == tool ? HighlightedIconColour : NormalIconColour))
            << "icon " << int{k};
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ChoosingATool, ::testing::Range<std::uint8_t>(2, 8));

TEST_F(Palette, TheIconEdgesBelongToTheHitBox) {
    Run(MouseScript().Click(20, 100).Click(44, 150).Click(44, 180).Close());
    EXPECT_EQ(Editor.CurrentTool, ToolEnd);
    EXPECT_TRUE(AllOfColour(IconBox(ToolEnd), HighlightedIconColour));
    EXPECT_TRUE(AllOfColour(IconBox(ToolConnect), NormalIconColour));
    EXPECT_TRUE(AllOfColour(IconBox(ToolStart), NormalIconColour));
}

TEST_F(Palette, TheIconAlreadyCurrentRedrawsNothing) {
    // A mark on icon 1 survives a press on icon 1, which would cover it if it were redrawn.
    Run(MouseScript()
            .Check([] { PutPixel(30, 80, 0); })
            .ChooseTool(ToolNode)
            .Check([] { EXPECT_EQ(PixelAt(30, 80), 0); })
            .Close());
    EXPECT_EQ(Editor.CurrentTool, ToolNode);
}

// Presses in the panel that hit no icon: margins and the gaps between icons.
class PanelPressBesideTheIcons : public EditorSession,
                                 public ::testing::WithParamInterface<Spot> {};

TEST_P(PanelPressBesideTheIcons, ChangesNoToolAndRepeatsTheImmediateAction) {
    const int x = GetParam().X;
    const int y = GetParam().Y;
    Run(MouseScript()
            .ChooseTool(ToolStart)
            .Click(x, y)
            .Check([] { EXPECT_EQ(Editor.CurrentTool, ToolStart); })
            // about: shown again after it was wiped
            .ChooseTool(ToolAbout)
            .Check([] { FillBox(AboutStrip, 7); })
            .Click(x, y)
            .Check([] { EXPECT_EQ(PixelAt(620, 200), AboutColour) << "about shown again"; })
            // compute: the message written again
            .ChooseTool(ToolCompute)
            .Check([] { FillBox(StatusLine, 7); })
            .Click(x, y)
            .Check([] { EXPECT_GT(CountOfColour(Screen(), StatusLine, 5), 0) << "message again"; })
            // clear: a mark on the canvas cleared again
            .ChooseTool(ToolClear)
            .Check([] { PutPixel(300, 300, 12); })
            .Click(x, y)
            .Check([] { EXPECT_EQ(PixelAt(300, 300), 0) << "canvas cleared again"; })
            .Close());
    EXPECT_EQ(Editor.CurrentTool, ToolClear);
    EXPECT_TRUE(AllOfColour(IconBox(ToolClear), HighlightedIconColour));
    EXPECT_TRUE(AllOfColour(IconBox(ToolStart), NormalIconColour));
}

INSTANTIATE_TEST_SUITE_P(Spots, PanelPressBesideTheIcons,
                         ::testing::Values(Spot{"LeftMargin", 17, 80}, Spot{"RightMargin", 47, 140},
                                           Spot{"GapBelowIcon1", 32, 91},
                                           Spot{"GapAboveIcon5", 32, 189},
                                           Spot{"TopMargin", 32, 66},
                                           Spot{"BottomMargin", 32, 274}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(Palette, ComputeRepeatsOnEveryPanelPress) {
    const std::string message = "Pilih Node Awal dan Akhir dulu dengan menggunakan mouse";
    Run(MouseScript().ChooseTool(ToolCompute).Close());
    EXPECT_TRUE(StatusLineShows(message)) << "on the press that chooses the tool";
    Run(MouseScript()
            .ChooseTool(ToolCompute)
            .Check([] { FillBox(StatusLine, 7); })
            .ChooseTool(ToolCompute)
            .Close());
    EXPECT_TRUE(StatusLineShows(message)) << "on a press on the current icon";
}

TEST_F(Palette, AboutShowsItsPictureAtOnce) {
    Run(MouseScript().ChooseTool(ToolAbout).Close());
    EXPECT_TRUE(AllOfColour({610, 100, 639, 399}, AboutColour));
    EXPECT_TRUE(AllOfColour({610, 400, 639, 440}, 7)) << "nothing below the picture";
}

TEST_F(Palette, ClearEmptiesNetworkBoxesAndScreenButKeepsToolAndLayout) {
    Run(MouseScript().Close());
    const Framebuffer startScreen = Shot;

    bool nothingPlacedAfterClear = false;
    Run(ShownRouteOfTwoNodes() // total and route shown
            .ChooseTool(ToolAbout)
            .ChooseTool(ToolClear)
            .Click(300, 300) // a press in the drawing area places nothing now
            .Check([&] { nothingPlacedAfterClear = Editor.NodeCount == 0; })
            .Close());

    EXPECT_TRUE(nothingPlacedAfterClear);
    EXPECT_EQ(Editor.CurrentTool, ToolClear);
    EXPECT_EQ(Editor.NodeCount, 0);
    EXPECT_EQ(Editor.StartNode, 0);
    EXPECT_EQ(Editor.EndNode, 0);
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = 1; b <= MaxNodes; ++b) {
            ASSERT_EQ(Editor.Matrix[a][b], a == b ? 0 : NoLink) << a << ", " << b;
        }
    }
    // What clearing leaves alone: the last route and the old node positions.
    EXPECT_EQ(Editor.Route.Count, 2);
    EXPECT_EQ(Editor.Route.Total, 10);
    EXPECT_EQ(Editor.NodeTable[2], (ScreenPoint{190, 100}));

    // The screen is the start-up screen again, except that icon 6 is the highlighted one.
    Framebuffer expected = startScreen;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * ScreenWidth + x);
            if (x >= 20 && x <= 44 && y >= 70 && y <= 90) {
                expected.Pixels[i] = NormalIconColour;
            } else if (x >= 20 && x <= 44 && y >= 220 && y <= 240) {
                expected.Pixels[i] = HighlightedIconColour;
            }
        }
    }
    EXPECT_EQ(DifferingPixels(Shot, expected), 0);
}

TEST_F(Palette, AfterClearTheNextNodeIsNodeOneAndComputeAsksForStartAndEnd) {
    Run(MouseScript()
            .Click(100, 100)
            .Click(200, 100)
            .ChooseTool(ToolClear)
            .ChooseTool(ToolNode)
            .Click(300, 300)
            .ChooseTool(ToolCompute)
            .Close());
    EXPECT_EQ(Editor.NodeCount, 1);
    EXPECT_EQ(Editor.NodeTable[1], (ScreenPoint{300, 300}));
    EXPECT_EQ(Pixel(288, 310), 1) << "node 1 is filled blue";
    EXPECT_EQ(Pixel(100 + 12, 100 + 10), 0) << "the old node 1 is gone";
    EXPECT_TRUE(StatusLineShows("Pilih Node Awal dan Akhir dulu dengan menggunakan mouse"));
}

} // namespace
