// Nodes: placing, colours and labels, the 70-node limit, the node under the cursor, and the
// start and end choice.
#include "editor_session.h"
#include "graphpath/editor/nodes.h"

namespace {

using Nodes = EditorSession;

// Seventy nodes in a grid of 12 columns, 42 pixels apart, so that no two circles touch.
ScreenPoint GridCentre(int n) {
    return {static_cast<std::int16_t>(100 + 42 * ((n - 1) % 12)),
            static_cast<std::int16_t>(80 + 44 * ((n - 1) / 12))};
}

struct NodeLook {
    int N, Fill, Border, Label;
};

// The colours as they appear on the screen (colour numbers above 15 taken modulo 16). Node 24
// is the odd one: its border is colour 0, so the flood fill starts on a pixel of the border
// colour and fills nothing; the black canvas shows through and only the label stands out.
constexpr NodeLook Looks[] = {
    {1, 1, 2, 4},   {2, 2, 3, 5},     {5, 5, 6, 8},    {6, 6, 14, 9},
    {9, 9, 10, 12}, {10, 10, 11, 13}, {12, 12, 4, 15}, {13, 13, 14, 0},
    {15, 15, 3, 2}, {16, 0, 1, 3},    {24, 0, 0, 11},  {70, 6, 7, 9},
};

class SeventyNodes : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        MouseScript script;
        for (int n = 1; n <= MaxNodes; ++n) {
            const ScreenPoint c = GridCentre(n);
            script.Click(c.X, c.Y);
        }
        // The 71st press: the table is full, so it is ignored.
        script.Check([this] { BeforeExtraPress = Screen(); })
            .Click(300, 380)
            .Check([this] { AfterExtraPress = Screen(); })
            .Close();
        Run(script, true);
    }
    Framebuffer BeforeExtraPress{}, AfterExtraPress{};
};

TEST_F(SeventyNodes, EachNodeHasTheFillBorderAndLabelOfItsNumber) {
    for (const NodeLook& look : Looks) {
        SCOPED_TRACE("node " + std::to_string(look.N));
        const ScreenPoint c = GridCentre(look.N);
        EXPECT_EQ(Editor.NodeTable[static_cast<std::size_t>(look.N)], c);
        EXPECT_EQ(Pixel(c.X - 12, c.Y + 10), look.Fill) << "fill, lower left";
        EXPECT_EQ(Pixel(c.X + 12, c.Y + 12), look.Fill) << "fill, lower right";
        EXPECT_EQ(Pixel(c.X + 15, c.Y - 8), look.Fill) << "fill, upper right";
        EXPECT_EQ(Pixel(c.X + 20, c.Y), look.Border) << "border, right";
        EXPECT_EQ(Pixel(c.X - 20, c.Y), look.Border) << "border, left";
        EXPECT_EQ(Pixel(c.X, c.Y - 20), look.Border) << "border, top";
        EXPECT_EQ(Pixel(c.X, c.Y + 20), look.Border) << "border, bottom";
        EXPECT_EQ(Pixel(c.X + 21, c.Y), 0) << "canvas outside the circle";
        // One digit at (x - 5, y - 5), two digits at (x - 10, y - 5), on the fill.
        const std::string label = std::to_string(look.N);
        const PixelRect cell{static_cast<std::int16_t>(c.X - 12),
                             static_cast<std::int16_t>(c.Y - 7), static_cast<std::int16_t>(c.X + 8),
                             static_cast<std::int16_t>(c.Y + 4)};
        EXPECT_TRUE(RegionShows(cell, [&] {
            FillBox(cell, static_cast<std::int16_t>(look.Fill));
            SetColor(look.Label);
            OutTextXY(label.size() == 1 ? c.X - 5 : c.X - 10, c.Y - 5, label);
        })) << "label";
    }
}

TEST_F(SeventyNodes, APressBeyondSeventyNodesStoresAndDrawsNothing) {
    EXPECT_EQ(Editor.NodeCount, MaxNodes);
    EXPECT_EQ(DifferingPixels(AfterExtraPress, BeforeExtraPress), 0);
    EXPECT_EQ(Editor.NodeTable[MaxNodes], GridCentre(MaxNodes));
}

TEST_F(Nodes, ANodeOnTopOfAnotherIsDrawnOverIt) {
    Run(MouseScript().Click(200, 200).Click(210, 200).Close());
    EXPECT_EQ(Editor.NodeCount, 2);
    EXPECT_EQ(Pixel(200, 210), 2) << "node 2's fill covers node 1's centre area";
    EXPECT_EQ(Pixel(185, 200), 1) << "node 1 is still filled left of node 2";
}

// Where hit boxes overlap, the lowest-numbered node is found; the box is the square around the
// circle, corners included.
struct HitCase {
    Spot Press;
    NodeNumber Found;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.Press.Name;
}

class NodeUnderCursorCase : public EditorSession, public ::testing::WithParamInterface<HitCase> {};

TEST_P(NodeUnderCursorCase, FindsTheLowestNumberedNodeWhoseBoxHoldsTheCursor) {
    // Node 1 at (200, 200) and node 2 at (215, 200) overlap; node 3 at (400, 200) stands alone.
    Run(MouseScript()
            .Click(200, 200)
            .Click(215, 200)
            .Click(400, 200)
            .ChooseTool(ToolStart)
            .Click(GetParam().Press.X, GetParam().Press.Y)
            .Close());
    EXPECT_EQ(Editor.StartNode, GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, NodeUnderCursorCase,
    ::testing::Values(HitCase{{"Overlap", 210, 200}, 1}, HitCase{{"OverlapEdge", 220, 200}, 1},
                      HitCase{{"OnlyNode2", 221, 200}, 2}, HitCase{{"Node2Centre", 215, 200}, 1},
                      HitCase{{"BoxCorner", 420, 220}, 3},
                      HitCase{{"BoxCornerTopLeft", 380, 180}, 3},
                      HitCase{{"PastTheCorner", 421, 220}, 0}, HitCase{{"Below", 400, 221}, 0}),
    [](const auto& param) { return std::string(param.param.Press.Name); });

TEST_F(Nodes, ChoosingStartAndEndShowsTheirNumbersAndClearsTheStatusLine) {
    Run(MouseScript()
            .Click(100, 100)
            .Click(190, 100)
            .ChooseTool(ToolCompute) // the "choose first" message in the status line
            .ChooseTool(ToolStart)
            .Click(190, 100)
            .ChooseTool(ToolEnd)
            .Click(190, 100) // the same node as start and end
            .Close());
    EXPECT_EQ(Editor.StartNode, 2);
    EXPECT_EQ(Editor.EndNode, 2);
    EXPECT_TRUE(AllOfColour(StatusLine, 7)) << "status line cleared";
    EXPECT_TRUE(RegionShows(StartBox, [] {
        FillBox(StartBox, 7);
        SetColor(2);
        OutTextXY(25, 320, "2");
    })) << "start box";
    EXPECT_TRUE(RegionShows(EndBox, [] {
        FillBox(EndBox, 7);
        SetColor(2);
        OutTextXY(25, 370, "2");
    })) << "end box";
}

TEST_F(Nodes, AStartPressBesideEveryNodeForgetsTheStartButLeavesTheStatusLine) {
    Run(ShownRouteOfTwoNodes().ChooseTool(ToolStart).Click(400, 300).Close());
    EXPECT_EQ(Editor.StartNode, 0);
    EXPECT_EQ(Editor.EndNode, 2);
    EXPECT_TRUE(AllOfColour(StartBox, 7)) << "start box cleared";
    EXPECT_TRUE(AllOfColour(DistanceBox, 7)) << "distance box cleared";
    EXPECT_TRUE(StatusLineShows("1 - 2")) << "the route stays in the status line";
    EXPECT_GT(CountOfColour(Shot, EndBox, 2), 0) << "the end box keeps its number";
}

TEST_F(Nodes, StartAndEndPressesWithoutNodesOnlyClearTheBoxes) {
    Run(MouseScript().Close());
    const Framebuffer startScreen = Shot;
    Run(MouseScript()
            .ChooseTool(ToolStart)
            .Click(300, 300)
            .ChooseTool(ToolEnd)
            .Click(300, 300)
            .ChooseTool(ToolNode)
            .Close());
    EXPECT_EQ(Editor.StartNode, 0);
    EXPECT_EQ(Editor.EndNode, 0);
    EXPECT_EQ(DifferingPixels(Shot, startScreen), 0);
}

} // namespace
