// The start-up screen and the event loop: which presses do something, and how the program ends.
#include "editor_session.h"
#include "graphpath/editor/palette.h"

namespace {

using StartUpAndLoop = EditorSession;

TEST_F(StartUpAndLoop, StartUpShowsTheWholeLayoutAndTheStartState) {
    Run(MouseScript().Close());
    EXPECT_EQ(ExitCode, 0);

    EXPECT_EQ(Editor.CurrentTool, ToolNode);
    EXPECT_EQ(Editor.NodeCount, 0);
    EXPECT_EQ(Editor.StartNode, 0);
    EXPECT_EQ(Editor.EndNode, 0);
    for (int a = 1; a <= MaxNodes; ++a) {
        for (int b = 1; b <= MaxNodes; ++b) {
            ASSERT_EQ(Editor.Matrix[a][b], a == b ? 0 : NoLink) << a << ", " << b;
        }
    }

    EXPECT_TRUE(AllOfColour({0, 0, 639, HeaderHeight - 1}, HeaderColour)) << "header picture";
    EXPECT_TRUE(AllOfColour({0, 30, 639, 39}, 7)) << "grey background under the header";
    EXPECT_TRUE(AllOfColour({0, 30, 9, 479}, 7)) << "grey background at the left edge";
    EXPECT_TRUE(AllOfColour({601, 30, 609, 440}, 7)) << "grey background right of the canvas";
    EXPECT_TRUE(AllOfColour(Canvas, 0)) << "black canvas";
    EXPECT_TRUE(AllOfColour({15, 65, 19, 275}, 8)) << "dark grey panel margin";
    EXPECT_TRUE(AllOfColour({20, 91, 44, 99}, 8)) << "dark grey gap between icons 1 and 2";
    EXPECT_TRUE(AllOfColour(IconBox(1), HighlightedIconColour)) << "icon 1 highlighted";
    for (std::uint8_t k = 2; k <= ToolCount; ++k) {
        EXPECT_TRUE(AllOfColour(IconBox(k), NormalIconColour)) << "icon " << int{k} << " normal";
    }
    EXPECT_TRUE(AllOfColour(AboutStrip, 7)) << "empty about strip";
    EXPECT_TRUE(AllOfColour(StatusLine, 7)) << "empty status line";
    // Below the panel the left column holds the three empty boxes and the four red labels.
    EXPECT_TRUE(RegionShows({0, 276, 59, 479}, [] {
        FillBox(0, 276, 59, 479, 7);
        SetColor(4);
        OutTextXY(14, 300, "Awal");
        OutTextXY(10, 350, "Akhir");
        OutTextXY(10, 400, "Jarak");
        OutTextXY(10, 460, "Ket :");
    }));
}

// Presses outside the drawing area, the palette panel and the close area change nothing.

class PressOutsideEveryRegion : public EditorSession, public ::testing::WithParamInterface<Spot> {};

TEST_P(PressOutsideEveryRegion, ChangesNothing) {
    Run(MouseScript().Close());
    const Framebuffer startScreen = Shot;
    Run(MouseScript().Click(GetParam().X, GetParam().Y).Close());
    EXPECT_EQ(DifferingPixels(Shot, startScreen), 0);
    EXPECT_EQ(Editor.NodeCount, 0);
    EXPECT_EQ(Editor.CurrentTool, ToolNode);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, PressOutsideEveryRegion,
    ::testing::Values(
        Spot{"GreyBorder", 55, 300}, Spot{"StartBox", 30, 320}, Spot{"DistanceBox", 30, 420},
        Spot{"StatusLine", 300, 460}, Spot{"HeaderBesideCloseArea", 599, 15},
        Spot{"AboutStrip", 620, 200}, Spot{"CanvasMarginAboveDrawingArea", 300, 59},
        Spot{"CanvasMarginLeftOfDrawingArea", 79, 200}, Spot{"BelowCloseArea", 620, 31},
        Spot{"OffThePictureRightOfTheCross", 640, 10}, Spot{"OffThePictureAboveTheCross", 620, -1},
        Spot{"OffThePictureTopRight", 990, -150}, Spot{"OffThePictureLeft", -90, 240},
        Spot{"OffThePictureBelow", 320, 500}),
    [](const auto& param) { return std::string(param.param.Name); });

// The close area is (600, 0)-(640, 30), edges included, tested where the cursor is after the
// release has been noticed.
struct CloseCase {
    const char* Name;
    MouseScript Script;
    bool Ends;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.Name;
}

class ClosePress : public EditorSession, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosePress, EndsTheProgramOnlyWithTheCursorInsideAfterTheRelease) {
    MouseScript script = GetParam().Script;
    if (!GetParam().Ends) {
        script.Click(300, 300).Close(); // still running: a node can be placed, then it ends
    }
    Run(script);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(Editor.NodeCount, GetParam().Ends ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ClosePress,
    ::testing::Values(
        CloseCase{"TopLeftCorner", MouseScript().Click(600, 0), true},
        CloseCase{"BottomLeftCorner", MouseScript().Click(600, 30), true},
        CloseCase{"BottomRightCorner", MouseScript().Click(639, 30), true},
        CloseCase{"HeldThenReleased", MouseScript().Press(620, 10).Idle(3).Release(), true},
        CloseCase{"LeftBeforeTheRelease",
                  MouseScript().Press(620, 10).Move(300, 300).Idle().Release(), false},
        CloseCase{"EnteredBeforeTheReleaseFromThePanel",
                  MouseScript().Press(32, 258).Move(620, 10).Release(), true},
        CloseCase{"EnteredBeforeTheReleaseFromAConnectionDrag",
                  MouseScript().ChooseTool(ToolConnect).Press(300, 300).Move(620, 10).Release(),
                  true},
        CloseCase{"RightButton", MouseScript().Press(620, 10, 1).Release(1), false},
        CloseCase{"PressedOffThePictureReleasedOnTheCross",
                  MouseScript().Press(700, 10).Move(620, 10).Release(), false},
        CloseCase{"EnteredFromAPressOffThePicture",
                  MouseScript().Press(320, -40).Idle().Move(620, 10).Idle().Release(), false},
        CloseCase{"ConnectionDragReleasedOffThePictureTopRight",
                  MouseScript()
                      .ChooseTool(ToolConnect)
                      .Press(300, 300)
                      .Move(900, -60)
                      .Release()
                      .ChooseTool(ToolNode),
                  false},
        CloseCase{"PanelPressReleasedRightOfTheCross",
                  MouseScript().Press(32, 95).Move(640, 15).Release(), false},
        CloseCase{"OneToTheLeft", MouseScript().Click(599, 30), false}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(StartUpAndLoop, RightAndMiddleButtonsAreIgnored) {
    Run(MouseScript()
            .Press(300, 300, 1)
            .Release(1)
            .Press(200, 200, 2)
            .Release(2)
            .Press(32, 110, 1)
            .Release(1)
            .Close());
    EXPECT_EQ(Editor.NodeCount, 0);
    EXPECT_EQ(Editor.CurrentTool, ToolNode);
    EXPECT_TRUE(AllOfColour(Canvas, 0));
}

TEST_F(StartUpAndLoop, AHeldPressPlacesOneNodeAndTheFirstIsNodeOne) {
    Run(MouseScript().Press(200, 200).Idle(4).Move(300, 300).Idle(4).Release().Close());
    EXPECT_EQ(Editor.NodeCount, 1);
    EXPECT_EQ(Editor.NodeTable[1], (ScreenPoint{200, 200}));
    EXPECT_EQ(Pixel(300, 300), 0) << "nothing where the cursor went while held";
}

TEST_F(StartUpAndLoop, TwoPressesBetweenTwoPollsCountAsOnePress) {
    // One press is handled per turn; the press count of both clicks is read in one query.
    Run(MouseScript().Tap(200, 200).Tap(300, 300).Idle().Close());
    EXPECT_EQ(Editor.NodeCount, 2);
    MouseScript both;
    both.Steps.push_back({{{ScriptStep::Event::Move, 200, 200},
                           {ScriptStep::Event::Press},
                           {ScriptStep::Event::Release},
                           {ScriptStep::Event::Press},
                           {ScriptStep::Event::Release}},
                          {}});
    Run(both.Idle().Close());
    EXPECT_EQ(Editor.NodeCount, 1);
}

TEST_F(StartUpAndLoop, TheReleaseQueryOfThePressWaitThrowsAwayTheReleaseOfTheSamePoll) {
    // A whole click on the palette between two polls: the press wait's release query counts
    // and drops its release, so the wait for the release after the palette press takes the
    // release of the next click. That next click's press is still counted and is read in the
    // next turn, when the cursor is already in the close area: no node is placed.
    Run(MouseScript().Tap(32, 80).Click(300, 300).Close());
    EXPECT_EQ(Editor.NodeCount, 0);
}

class ImmediateToolInDrawingArea : public EditorSession,
                                   public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(ImmediateToolInDrawingArea, HasNoVisibleEffect) {
    Framebuffer before{};
    Run(MouseScript()
            .Click(150, 150) // node 1, so that compute and clear would have something to show
            .ChooseTool(GetParam())
            .Check([&] { before = Screen(); })
            .Click(300, 300)
            .Click(150, 150)
            .Check([&] { EXPECT_EQ(DifferingPixels(Screen(), before), 0); })
            .Close());
    EXPECT_EQ(Editor.CurrentTool, GetParam());
    EXPECT_EQ(Editor.NodeCount, GetParam() == ToolClear ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, ImmediateToolInDrawingArea,
                         ::testing::Values(ToolCompute, ToolClear, ToolAbout));

} // namespace
