// The route display's observer: told each result ShowRoute writes and each clearing of the
// distance box, in the order the editor makes them, and nothing else.
#include "editor_session.h"
#include "graphpath/editor/route_display.h"

#include <vector>

namespace {

using Change = RouteDisplayChange;

std::vector<Change> Told;

void Record(Change change) {
    Told.push_back(change);
}

struct ObserverCase {
    const char* Name;
    std::function<MouseScript()> Session; // ends before the close
    std::vector<Change> Expected;         // after ShownRouteOfTwoNodes, where it is used
};

void PrintTo(const ObserverCase& c, std::ostream* out) {
    *out << c.Name;
}

} // namespace

void PrintTo(RouteDisplayChange change, std::ostream* out) {
    constexpr const char* Names[] = {"Cleared", "ChooseNodes", "Route", "NotConnected"};
    *out << Names[static_cast<int>(change)];
}

namespace {

// The connection, the start and the end each clear the distance box; the compute shows the
// route.
const std::vector<Change> TwoNodesShown{Change::Cleared, Change::Cleared, Change::Cleared,
                                        Change::Route};

std::vector<Change> After(std::vector<Change> more) {
    std::vector<Change> all = TwoNodesShown;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

class RouteDisplayObserver : public EditorSession,
                             public ::testing::WithParamInterface<ObserverCase> {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        Told.clear();
        SetRouteDisplayObserver(Record);
    }
    void TearDown() override {
        SetRouteDisplayObserver(nullptr);
        EditorSession::TearDown();
    }
};

TEST_P(RouteDisplayObserver, HearsEveryResultAndClearingInOrder) {
    MouseScript script = GetParam().Session();
    Run(script.Close());
    EXPECT_EQ(Told, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteDisplayObserver,
    ::testing::Values(
        ObserverCase{"ComputeWithNothingChosen",
                     [] { return MouseScript().ChooseTool(ToolCompute); },
                     {Change::ChooseNodes}},
        ObserverCase{"RouteShown", [] { return ShownRouteOfTwoNodes(); }, TwoNodesShown},
        // A press in the panel with the compute tool current computes and tells again.
        ObserverCase{"ComputedAgain", [] { return ShownRouteOfTwoNodes().Click(32, 215); },
                     After({Change::Route})},
        // The same start chosen again clears the total and the route text.
        ObserverCase{"SameStartAgain",
                     [] { return ShownRouteOfTwoNodes().ChooseTool(ToolStart).Click(100, 100); },
                     After({Change::Cleared})},
        // A press with the start tool beside every node clears the total too.
        ObserverCase{"StartOnNoNode",
                     [] { return ShownRouteOfTwoNodes().ChooseTool(ToolStart).Click(400, 300); },
                     After({Change::Cleared})},
        ObserverCase{"NewConnection",
                     [] {
                         return ShownRouteOfTwoNodes()
                             .ChooseTool(ToolNode)
                             .Click(100, 300)
                             .ChooseTool(ToolConnect)
                             .Drag(100, 100, 100, 300);
                     },
                     After({Change::Cleared})},
        // A new node leaves the shown route as it is, and so does a drag that connects nothing.
        ObserverCase{"NewNodeAndEmptyDrag",
                     [] {
                         return ShownRouteOfTwoNodes()
                             .ChooseTool(ToolNode)
                             .Click(300, 300)
                             .ChooseTool(ToolConnect)
                             .Drag(100, 100, 450, 200);
                     },
                     TwoNodesShown},
        ObserverCase{"Clear", [] { return ShownRouteOfTwoNodes().ChooseTool(ToolClear); },
                     After({Change::Cleared})},
        ObserverCase{"NotConnected",
                     [] {
                         return ShownRouteOfTwoNodes()
                             .ChooseTool(ToolNode)
                             .Click(300, 300)
                             .ChooseTool(ToolEnd)
                             .Click(300, 300)
                             .ChooseTool(ToolCompute);
                     },
                     After({Change::Cleared, Change::NotConnected})}),
    [](const auto& param) { return param.param.Name; });

// Without an observer (the native program) the editor runs as ever.
using RouteDisplayWithoutObserver = EditorSession;

TEST_F(RouteDisplayWithoutObserver, ShowsRoutesAsEver) {
    SetRouteDisplayObserver(nullptr);
    Run(ShownRouteOfTwoNodes().Close());
    EXPECT_TRUE(StatusLineShows("1 - 2"));
}

} // namespace
