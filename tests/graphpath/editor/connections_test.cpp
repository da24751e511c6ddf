// Connections: the distance, both matrix directions, what is drawn, and the rubber band.
#include "editor_session.h"
#include "graphpath/editor/connections.h"

namespace {

using Connections = EditorSession;

// The offset from one point to the other in pixels, and the distance it must give.
struct DistanceCase {
    int Dx, Dy, Distance;
};

class Distance : public ::testing::TestWithParam<DistanceCase> {};

// Measures each offset in both directions, because the distance must not depend on which end comes
// first.
TEST_P(Distance, IsTheScreenDistanceDividedByNineRounded) {
    const DistanceCase c = GetParam();
    const ScreenPoint a{300, 200};
    // Braces refuse an int that might not fit 16 bits, so the sums are cast.
    const ScreenPoint b{static_cast<std::int16_t>(300 + c.Dx),
                        static_cast<std::int16_t>(200 + c.Dy)};
    EXPECT_EQ(ConnectionDistance(a, b), c.Distance);
    EXPECT_EQ(ConnectionDistance(b, a), c.Distance);
}

// Pairs on either side of a rounding step: 40 / 9 = 4.44 gives 4 and 41 / 9 = 4.56 gives 5,
// likewise 4 gives 0 and 5 gives 1. The slanted offset (30, 40) is 50 pixels long, and 50 / 9 =
// 5.56 gives 6.
INSTANTIATE_TEST_SUITE_P(Cases, Distance,
                         ::testing::Values(DistanceCase{45, 0, 5}, DistanceCase{40, 0, 4},
                                           DistanceCase{41, 0, 5}, DistanceCase{30, 40, 6},
                                           DistanceCase{90, 0, 10}, DistanceCase{-90, 0, 10},
                                           DistanceCase{0, -41, 5}, DistanceCase{3, 3, 0},
                                           DistanceCase{4, 0, 0}, DistanceCase{5, 0, 1},
                                           DistanceCase{280, 220, 40}));

TEST(DistanceAcrossTheDrawingArea, IsAtMostSixtyEight) {
    // 500 across and 360 down is 616.1 pixels, and 616.1 / 9 = 68.5, just below the half, rounds
    // to 68.
    EXPECT_EQ(ConnectionDistance({80, 60}, {580, 420}), 68);
}

// Node 1 at (100, 100), node 2 at (190, 100), connection tool chosen.
MouseScript TwoNodes() {
    // The clicks choose no tool first, so they rely on a fresh session placing nodes. The nodes
    // are 90 pixels apart, a distance of 10.
    return MouseScript().Click(100, 100).Click(190, 100).ChooseTool(ToolConnect);
}

TEST_F(Connections, ADragFromNodeToNodeStoresBothDirectionsAndDrawsLineNodesAndLabel) {
    Run(TwoNodes().Drag(100, 100, 190, 100).Close(), true);
    EXPECT_EQ(Editor.Matrix[1][2], 10);
    EXPECT_EQ(Editor.Matrix[2][1], 10);
    // The neighbouring cells show that only the dragged pair was stored.
    EXPECT_EQ(Editor.Matrix[1][3], NoLink);
    EXPECT_EQ(Editor.Matrix[1][1], 0);
    // The drag positions end on the two centres.
    EXPECT_EQ(Editor.Anchor, (ScreenPoint{100, 100}));
    EXPECT_EQ(Editor.CurPos, (ScreenPoint{190, 100}));

    // The circles reach 20 pixels from their centres, to columns 120 and 170, so 125 and 168 lie
    // just outside them. The checks on and inside the borders then show that the nodes were drawn
    // after the line.
    EXPECT_EQ(Pixel(125, 100), 7) << "grey line between the circles";
    EXPECT_EQ(Pixel(168, 100), 7) << "grey line between the circles";
    EXPECT_EQ(Pixel(120, 100), 2) << "node 1's border drawn over the line";
    EXPECT_EQ(Pixel(170, 100), 3) << "node 2's border drawn over the line";
    EXPECT_EQ(Pixel(110, 100), 1) << "node 1's fill drawn over the line";
    EXPECT_EQ(Pixel(180, 100), 2) << "node 2's fill drawn over the line";
    // The expected picture is drawn on the live screen, while the checks read the copy taken at
    // the session's end. The label starts at column 145, halfway between 100 and 190, and the
    // region stays clear of both circles.
    EXPECT_TRUE(RegionShows({140, 95, 166, 110}, [] {
        FillBox(140, 95, 166, 110, 0);
        SetColor(7);
        Line(140, 100, 166, 100);
        SetColor(11);
        OutTextXY(145, 100, "10");
    })) << "the distance 10 in light cyan at the midpoint";
    EXPECT_TRUE(AllOfColour(DistanceBox, 7));
}

TEST_F(Connections, TheStoredLineRunsCentreToCentreWhereverTheDragStartsAndEnds) {
    Run(TwoNodes().Drag(100, 100, 190, 100).Close());
    // A copy, because the next Run replaces Shot.
    const Framebuffer centred = Shot;
    // Both points lie outside the circles, 21 and 23 pixels from the centres, but still inside the
    // nodes' boxes. Measured between these points the distance would be 68.5 / 9, so 8 and not 10.
    Run(TwoNodes().Drag(115, 85, 175, 118).Close());
    EXPECT_EQ(Editor.Matrix[1][2], 10);
    EXPECT_EQ(DifferingPixels(Shot, centred), 0);
}

TEST_F(Connections, ConnectingTwiceStoresAndDrawsTheSameAgain) {
    Run(TwoNodes().Drag(100, 100, 190, 100).Close());
    const Framebuffer once = Shot;
    // The connection is made again in both directions, so a label or line that changes when drawn
    // twice would show.
    Run(TwoNodes().Drag(100, 100, 190, 100).Drag(190, 100, 100, 100).Close());
    EXPECT_EQ(Editor.Matrix[1][2], 10);
    EXPECT_EQ(Editor.Matrix[2][1], 10);
    EXPECT_EQ(DifferingPixels(Shot, once), 0);
}

TEST_F(Connections, OverlappingBoxesFindTheLowerNodeOnRelease) {
    // Node 1 at (200, 200) and node 2 at (215, 200): (210, 200) lies in both boxes.
    MouseScript script = MouseScript().Click(200, 200).Click(215, 200).ChooseTool(ToolConnect);
    // The check has to run between the two drags, because the second one fills the same cell. Node
    // 1's box ends at column 220, so 230 can only find node 2.
    script
        .Drag(210, 200, 212, 205) // finds node 1 twice: nothing
        .Check([] { EXPECT_EQ(Editor.Matrix[1][2], NoLink); })
        .Drag(230, 200, 210, 200) // from node 2 (only its box) to node 1
        .Close();
    Run(script);
    EXPECT_EQ(Editor.Matrix[1][2], 2); // 15 / 9 = 1.67
    EXPECT_EQ(Editor.Matrix[2][1], 2);
}

TEST_F(Connections, TheRubberBandShowsWhileTheCursorRestsAndGoesWhenItMoves) {
    // A drag that starts beside every node: the band is shown all the same.
    Framebuffer before{};
    // The band appears in a pass without mouse events, so each look at it follows an Idle, and the
    // look at its absence comes straight after a Move. No node is hit, so the release connects
    // nothing and the screen must match the copy taken before the press.
    Run(MouseScript()
            .ChooseTool(ToolConnect)
            .Check([&] { before = Screen(); })
            .Press(300, 300)
            .Move(400, 300)
            .Idle()
            .Check([] {
                // Both ends belong to the band: columns 300..400 are 101 pixels.
                EXPECT_EQ(CountOfColour(Screen(), {300, 300, 400, 300}, 7), 101)
                    << "the band from the press point to the resting cursor";
            })
            .Move(400, 360)
            .Check([] {
                EXPECT_EQ(CountOfColour(Screen(), {300, 300, 400, 300}, 7), 0)
                    << "taken off while the cursor moves";
            })
            .Idle()
            .Check([] {
                // The two ends and the middle of the slanted band, which goes 100 across and 60
                // down.
                EXPECT_EQ(PixelAt(300, 300), 7);
                EXPECT_EQ(PixelAt(350, 330), 7);
                EXPECT_EQ(PixelAt(400, 360), 7);
            })
            .Release()
            .Check([&] { EXPECT_EQ(DifferingPixels(Screen(), before), 0) << "nothing left"; })
            .Close());
    EXPECT_EQ(Editor.NodeCount, 0);
}

// Held off the picture, the band runs to where the pointer is, cut at the screen's edge: over
// the canvas and the grey header beside it (grey under exclusive-or with grey is black).
TEST_F(Connections, OffThePictureTheRubberBandFollowsThePointerToTheScreenEdge) {
    Framebuffer before{};
    Run(MouseScript()
            .ChooseTool(ToolConnect)
            .Check([&] { before = Screen(); })
            .Press(300, 200)
            .Move(1300, 200)
            .Idle()
            .Check([] {
                // On the black canvas 0 xor 7 gives 7, over the grey 7 xor 7 gives 0. Columns
                // 300..600 and 601..639 make 301 and 39 pixels, together the whole way to the
                // screen's edge.
                EXPECT_EQ(CountOfColour(Screen(), {300, 200, 600, 200}, 7), 301) << "canvas";
                EXPECT_EQ(CountOfColour(Screen(), {601, 200, 639, 200}, 0), 39) << "beside it";
            })
            .ReleaseAt(1300, 200)
            .Check([&] { EXPECT_EQ(DifferingPixels(Screen(), before), 0) << "nothing left"; })
            .Close());
    EXPECT_EQ(ExitCode, 0);
}

// Drags of every shape leave no pixel of the band behind: the screen ends as a drag straight
// from press to release leaves it.
struct DragCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    std::function<void(MouseScript&)> Wander; // between the press on node 1 and the release
    int ReleaseX, ReleaseY;
};

// GoogleTest finds this by its name and prints the case with it; otherwise it would print the
// bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.Name;
}

class RubberBand : public EditorSession, public ::testing::WithParamInterface<DragCase> {
protected:
    // Node 1 at (100, 100), node 2 at (300, 100), node 3 at (200, 250).
    static MouseScript ThreeNodes() {
        return MouseScript().Click(100, 100).Click(300, 100).Click(200, 250).ChooseTool(
            ToolConnect);
    }
};

// Plays the same press and release twice, first directly and then with the wandering between them,
// and compares screens and matrices.
TEST_P(RubberBand, LeavesNoPixelBehind) {
    const DragCase& c = GetParam();
    Run(ThreeNodes().Press(100, 100).ReleaseAt(c.ReleaseX, c.ReleaseY).Close());
    // Screen and matrix are copied now, because the second Run starts a new editor and overwrites
    // Shot.
    const Framebuffer straight = Shot;
    const DistanceMatrix straightMatrix = Editor.Matrix;

    MouseScript script = ThreeNodes().Press(100, 100);
    c.Wander(script);
    // ReleaseAt moves and releases in a single pass, so no pass at rest comes between, and a band
    // still showing has to be removed by the release itself.
    Run(script.ReleaseAt(c.ReleaseX, c.ReleaseY).Close(), true);
    EXPECT_EQ(DifferingPixels(Shot, straight), 0);
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            EXPECT_EQ(Editor.Matrix[a][b], straightMatrix[a][b]) << a << ", " << b;
        }
    }
}

// Cases whose wandering ends with Idle have the band on the screen when the release comes; those
// ending with Move have it taken off already. Some release on a node and some on none, so both a
// stored connection and an abandoned drag are covered.
INSTANTIATE_TEST_SUITE_P(
    Drags, RubberBand,
    ::testing::Values(
        DragCase{"NoMovementReleasedOnTheSameNode", [](MouseScript&) {}, 100, 100},
        DragCase{"RestThenBackToTheSameNode",
                 [](MouseScript& s) { s.Move(250, 200).Idle(3).Move(105, 95).Idle(); }, 105, 95},
        DragCase{"ReleasedWhileMovingOntoNode2",
                 [](MouseScript& s) { s.Move(200, 150).Idle().Move(250, 120).Move(280, 110); }, 300,
                 100},
        DragCase{"ReleasedAtRestOnNode2", [](MouseScript& s) { s.Move(300, 100).Idle(2); }, 300,
                 100},
        DragCase{"AcrossNode3AndRestingOnIt",
                 [](MouseScript& s) {
                     s.Move(200, 250).Idle().Move(210, 260).Idle(2).Move(500, 400).Idle();
                 },
                 200, 250},
        DragCase{"ReleasedOnTheCanvas",
                 [](MouseScript& s) { s.Move(450, 300).Idle().Move(460, 310).Idle(); }, 460, 310},
        DragCase{"ReleasedOutsideTheCanvas",
                 [](MouseScript& s) { s.Move(300, 300).Idle().Move(620, 460); }, 620, 460},
        // Off the picture the band follows the pointer and is cut at the screen's edge.
        DragCase{"RestingOffThePictureAndReleasedThere",
                 [](MouseScript& s) {
                     s.Move(700, -30).Idle(2).Move(-200, 600).Idle(2).Move(2000, 250).Idle(2);
                 },
                 2000, 250}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(Connections, AConnectionAfterARouteClearsTheDistanceBoxButNotTheStatusLine) {
    // The script already holds two nodes, so the click at (100, 300) makes node 3. Checking first
    // that the total is shown keeps the later test for an empty box from passing on a box that was
    // never filled.
    Run(ShownRouteOfTwoNodes()
            .Check([] { EXPECT_GT(CountOfColour(Screen(), DistanceBox, 2), 0) << "total shown"; })
            .ChooseTool(ToolNode)
            .Click(100, 300)
            .ChooseTool(ToolConnect)
            .Drag(100, 300, 100, 100)
            .Close());
    EXPECT_EQ(Editor.Matrix[3][1], 22); // 200 / 9 = 22.2
    EXPECT_TRUE(AllOfColour(DistanceBox, 7));
    EXPECT_TRUE(StatusLineShows("1 - 2"));
}

} // namespace
