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

MouseScript PlaceNodes(std::initializer_list<ScreenPoint> centres) {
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
        RouteCase{"TotalOfZero",
                  // Nodes 3 pixels apart are connected with distance 0; a total of 0 counts
                  // as not connected.
                  [] {
                      MouseScript s = PlaceNodes({{100, 100}, {103, 100}});
                      s.ChooseTool(ToolConnect).Drag(122, 100, 100, 100);
                      return ChooseAndCompute(s, {100, 100}, {122, 100}).Close();
                  },
                  "Node 1 ke Node 2 Tidak Terhubung", ""},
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

TEST(RouteDisplayZeroTotal, TheConnectionReallyHasLengthZero) {
    // Guards the TotalOfZero case above: the route exists, only its total is 0.
    EXPECT_EQ(ConnectionDistance({100, 100}, {103, 100}), 0);
}

// Long routes, set up directly in the program state: a chain first - ... - last of length-1
// links.
class LongRoute : public EditorSession {
protected:
    void Chain(int first, int last) {
        Program = EditorState{};
        ResetMatrix(Program.Matrix);
        OpenGraphics();
        Program.NodeCount = static_cast<std::uint8_t>(last);
        for (int k = first; k < last; ++k) {
            Program.Matrix[k][k + 1] = 1;
            Program.Matrix[k + 1][k] = 1;
        }
        Program.StartNode = static_cast<NodeNumber>(first);
        Program.EndNode = static_cast<NodeNumber>(last);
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
    EXPECT_EQ(Program.RouteText.View(), Joined(1, 53));
    EXPECT_TRUE(DistanceBoxShows("52"));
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
        EXPECT_EQ(Program.Route.Count, c.Last - c.First + 1);
        EXPECT_EQ(Program.RouteText.View(), full.substr(0, 255));
        // The screen edge cuts what does not fit: the line shows the start of the route.
        EXPECT_TRUE(StatusLineShows(full.substr(0, 70)));
        EXPECT_TRUE(DistanceBoxShows(std::to_string(c.Last - c.First)));
    }
}

} // namespace
