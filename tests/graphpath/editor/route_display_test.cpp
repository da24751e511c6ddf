// Route display: the total in the distance box and the route or a message in the status line.
#include "editor_session.h"
#include "graphpath/editor/connections.h"
#include "graphpath/editor/route_display.h"

#include <string>

namespace {

struct RouteCase {
    const char* Name;
    std::function<MouseScript()> Session; // builds a network, chooses, computes, closes
    std::string Status;
    std::string Total; // empty: the distance box stays empty
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.Name;
}

MouseScript PlaceNodes(const std::vector<ScreenPoint>& centres) {
    MouseScript s;
    for (const ScreenPoint& c : centres) {
        s.Click(c.X, c.Y);
    }
    return s;
}

MouseScript& ChooseAndCompute(MouseScript& s, ScreenPoint start, ScreenPoint end) {
    return s.ChooseTool(ToolStart)
        .Click(start.X, start.Y)
        .ChooseTool(ToolEnd)
        .Click(end.X, end.Y)
        .ChooseTool(ToolCompute);
}

// Node k + 1 of the chain: the top row from the left at y = 70 and the bottom row from the right at
// y = 415 by turns, 45 pixels apart in each row, so that consecutive nodes lie far apart.
std::vector<ScreenPoint> ChainNodes() {
    std::vector<ScreenPoint> nodes;
    for (int i = 0; i < 11; ++i) {
        nodes.push_back({static_cast<std::int16_t>(100 + 45 * i), 70});
        nodes.push_back({static_cast<std::int16_t>(550 - 45 * i), 415});
    }
    return nodes;
}

std::string ChainText() {
    std::string text = "1";
    for (int k = 2; k <= 22; ++k) {
        text += " - " + std::to_string(k);
    }
    return text;
}

class RouteDisplay : public EditorSession, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteDisplay, ShowsTheTotalAndTheRouteOrAMessage) {
    Run(GetParam().Session());
    EXPECT_TRUE(StatusLineShows(GetParam().Status)) << "status line";
    if (GetParam().Total.empty()) {
        EXPECT_TRUE(AllOfColour(DistanceBox, 7)) << "empty distance box";
    } else {
        EXPECT_TRUE(DistanceBoxShows(GetParam().Total)) << "distance box";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteDisplay,
    ::testing::Values(
        RouteCase{"NothingChosen", [] { return MouseScript().ChooseTool(ToolCompute).Close(); },
                  "Pilih Node Awal dan Akhir dulu dengan menggunakan mouse", ""},
        RouteCase{
            "OnlyStartChosen",
            [] {
                MouseScript s = PlaceNodes({{100, 100}});
                return s.ChooseTool(ToolStart).Click(100, 100).ChooseTool(ToolCompute).Close();
            },
            "Pilih Node Awal dan Akhir dulu dengan menggunakan mouse", ""},
        RouteCase{"OneConnection",
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {190, 100}});
                      s.ChooseTool(ToolConnect).Drag(100, 100, 190, 100);
                      return ChooseAndCompute(s, {100, 100}, {190, 100}).Close();
                  },
                  "1 - 2", "10"},
        RouteCase{"ShorterWayOverNode4",
                  // 1-2 directly is 368 / 9 = 40.9, so 41; over node 4 it is 20 + 20.
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {468, 100}, {100, 300}, {284, 100}});
                      s.ChooseTool(ToolConnect)
                          .Drag(100, 100, 468, 100)
                          .Drag(100, 100, 284, 100)
                          .Drag(284, 100, 468, 100);
                      return ChooseAndCompute(s, {100, 100}, {468, 100}).Close();
                  },
                  "1 - 4 - 2", "40"},
        RouteCase{"SameNodeAsStartAndEnd",
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {200, 100}, {300, 100}});
                      s.ChooseTool(ToolConnect).Drag(200, 100, 300, 100);
                      return ChooseAndCompute(s, {300, 100}, {300, 100}).Close();
                  },
                  "Node 3 ke Node 3 Tidak Terhubung", ""},
        RouteCase{"NoChainOfConnections",
                  [] {
                      MouseScript s =
                          PlaceNodes({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}});
                      s.ChooseTool(ToolConnect).Drag(100, 100, 200, 100).Drag(400, 100, 500, 100);
                      return ChooseAndCompute(s, {100, 100}, {500, 100}).Close();
                  },
                  "Node 1 ke Node 5 Tidak Terhubung", ""},
        RouteCase{"ZeroLengthConnectionIsARoute",
                  // Nodes 3 pixels apart are connected with distance 0: a real route of total 0.
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {103, 100}});
                      s.ChooseTool(ToolConnect).Drag(122, 100, 100, 100);
                      return ChooseAndCompute(s, {100, 100}, {122, 100}).Close();
                  },
                  "1 - 2", "0"},
        RouteCase{"ChainPast999IsARoute",
                  // 22 nodes on a top and a bottom row, joined in the order they were placed by
                  // 21 long connections: the only route from node 1 to node 22, 1012 long.
                  [] {
                      MouseScript s = PlaceNodes(ChainNodes());
                      s.ChooseTool(ToolConnect);
                      const auto nodes = ChainNodes();
                      for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
                          s.Drag(nodes[k].X, nodes[k].Y, nodes[k + 1].X, nodes[k + 1].Y);
                      }
                      return ChooseAndCompute(s, nodes.front(), nodes.back()).Close();
                  },
                  ChainText(), "1012"},
        RouteCase{"ComputedAgainFromAGapInThePanel",
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {190, 100}});
                      s.ChooseTool(ToolConnect).Drag(100, 100, 190, 100);
                      return ChooseAndCompute(s, {100, 100}, {190, 100})
                          .Check([] {
                              FillBox(StatusLine, 7);
                              FillBox(DistanceBox, 7);
                          })
                          .Click(32, 185)
                          .Close();
                  },
                  "1 - 2", "10"}),
    [](const auto& param) { return std::string(param.param.Name); });

// Guards the cases above: the connections really have the lengths the totals add up.
TEST(RouteDisplayLengths, AreTheOnesTheTotalsAddUp) {
    EXPECT_EQ(ConnectionDistance({100, 100}, {103, 100}), 0);
    const auto nodes = ChainNodes();
    int total = 0;
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        total += ConnectionDistance(nodes[k], nodes[k + 1]);
    }
    EXPECT_EQ(total, 1012);
}

// Long routes, set up directly in the program state: a chain first - ... - last of links of
// the given length.
class LongRoute : public EditorSession {
protected:
    void Chain(int first, int last, std::int16_t length = 1) {
        Editor = EditorState{};
        ResetMatrix(Editor.Matrix);
        OpenGraphics();
        Editor.NodeCount = static_cast<std::uint8_t>(last);
        for (int k = first; k < last; ++k) {
            Editor.Matrix[k][k + 1] = length;
            Editor.Matrix[k + 1][k] = length;
        }
        Editor.StartNode = static_cast<NodeNumber>(first);
        Editor.EndNode = static_cast<NodeNumber>(last);
        ShowRoute();
        Shot = Screen();
    }
    static std::string Joined(int first, int last) {
        std::string text = std::to_string(first);
        for (int k = first + 1; k <= last; ++k) {
            text += " - " + std::to_string(k);
        }
        return text;
    }
};

TEST_F(LongRoute, ARouteTextOfUpTo255CharactersIsKeptWhole) {
    Chain(1, 53);
    ASSERT_EQ(Joined(1, 53).size(), 253u);
    EXPECT_EQ(Editor.RouteText.View(), Joined(1, 53));
    EXPECT_TRUE(DistanceBoxShows("52"));
}

TEST_F(LongRoute, ATotalOfExactly999IsShownWithItsRoute) {
    Chain(1, 2, 500);
    Editor.Matrix[2][3] = Editor.Matrix[3][2] = 499;
    Editor.NodeCount = 3;
    Editor.EndNode = 3;
    ShowRoute();
    Shot = Screen();
    EXPECT_TRUE(StatusLineShows("1 - 2 - 3"));
    EXPECT_TRUE(DistanceBoxShows("999"));
}

TEST_F(LongRoute, LongerRouteTextsAreCutAfter255Characters) {
    struct Case {
        int First, Last;
    };
    // 52 two-digit nodes make 257 characters; the longest route has all 70 nodes.
    for (const Case c : {Case{10, 61}, Case{1, 54}, Case{1, 70}}) {
        SCOPED_TRACE(std::to_string(c.First) + " to " + std::to_string(c.Last));
        Chain(c.First, c.Last);
        const std::string full = Joined(c.First, c.Last);
        ASSERT_GT(full.size(), 255u);
        EXPECT_EQ(Editor.Route.Count, c.Last - c.First + 1);
        EXPECT_EQ(Editor.RouteText.View(), full.substr(0, 255));
        // The screen edge cuts what does not fit: the line shows the start of the route.
        EXPECT_TRUE(StatusLineShows(full.substr(0, 70)));
        EXPECT_TRUE(DistanceBoxShows(std::to_string(c.Last - c.First)));
    }
}

} // namespace
