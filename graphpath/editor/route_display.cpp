/*
 * Runs the search and puts its outcome on the screen as text. ShowRoute writes a request if the
 * start or end is 0; otherwise the search fills Editor.Route, ShownAsRoute judges that record, and
 * either the total with the node list or a not-connected message follows. The observer is told
 * last, when Editor's texts are ready to read.
 */
#include "graphpath/editor/route_display.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/graphics.h"
#include "shortpath/shortest_route.h"

#include <algorithm>

namespace {

constexpr int MessageColour = 5;
constexpr int TotalColour = 2;

RouteDisplayObserver Observer = nullptr;

void Tell(RouteDisplayChange change) {
    if (Observer != nullptr) {
        Observer(change);
    }
}

void WriteStatus(std::string_view text) {
    SetColor(MessageColour);
    OutTextXY(StatusX, StatusY, text);
    SetColor(DefaultDrawColour);
}

// The route's node numbers joined by " - ", start first; cut after 255 characters.
void BuildRouteText(const PathRecord& route, ShortText& text) {
    // The entries used start at index 1. A Count of 0 is treated as 1, and then Nodes[1] is
    // written as both ends, as in "5 - 5".
    const std::size_t count = std::clamp<std::size_t>(route.Count, 1, MaxNodes);
    text.Clear();
    text.AppendNumber(route.Nodes[1]);
    text.Append(" - ");
    // Only the nodes between the ends: a count of 4 takes k through 2 and 3, a count of 2 skips
    // the loop.
    for (std::size_t k = 2; k + 1 <= count; ++k) {
        text.AppendNumber(route.Nodes[k]);
        text.Append(" - ");
    }
    text.AppendNumber(route.Nodes[count]);
}

} // namespace

void SetRouteDisplayObserver(RouteDisplayObserver observer) {
    Observer = observer;
}

void ClearDistanceBox() {
    FillBox(DistanceBox, BackgroundColour);
    Tell(RouteDisplayChange::Cleared);
}

bool ShownAsRoute(const DistanceMatrix& matrix, const PathRecord& route, NodeNumber start,
                  NodeNumber end) {
    return start != end && !NotConnected(matrix, route);
}

void ShowRoute() {
    auto& p = Editor;
    if (p.StartNode == 0 || p.EndNode == 0) {
        FillBox(StatusLine, BackgroundColour);
        WriteStatus(ChooseNodesMessage);
        Tell(RouteDisplayChange::ChooseNodes);
        return;
    }
    FillBox(StatusLine, BackgroundColour);
    ShortestRoute(p.Matrix, p.Route, p.StartNode, p.EndNode, p.NodeCount);
    // Filled directly instead of through ClearDistanceBox, so the observer hears only the result
    // and no Cleared before it.
    FillBox(DistanceBox, BackgroundColour);
    if (ShownAsRoute(p.Matrix, p.Route, p.StartNode, p.EndNode)) {
        SetColor(TotalColour);
        p.NumberText.Clear();
        p.NumberText.AppendNumber(RouteLength(p.Matrix, p.Route));
        OutTextXY(TotalX, TotalY, p.NumberText.View());
        SetColor(DefaultDrawColour);
        BuildRouteText(p.Route, p.RouteText);
        WriteStatus(p.RouteText.View());
        Tell(RouteDisplayChange::Route);
        return;
    }
    p.RouteText.Clear();
    p.RouteText.Append("Node ");
    p.RouteText.AppendNumber(p.StartNode);
    p.RouteText.Append(" ke Node ");
    p.RouteText.AppendNumber(p.EndNode);
    p.RouteText.Append(" Tidak Terhubung");
    WriteStatus(p.RouteText.View());
    Tell(RouteDisplayChange::NotConnected);
}
