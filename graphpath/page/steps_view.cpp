// The view is JSON text, built here from the editor's own values, so that the page repeats no
// fact of the program (texts, the node radius, where labels stand, the trace's layout):
//   {"message": text}
// while no route is shown, or, for a route or the "Tidak Terhubung" answer:
//   {"nodeCount", "start", "target", "nodeRadius",
//    "centres": [[x, y] of node 1, ...],
//    "steps": [{"settled", "labels": [node 1's label or null, ...],
//               "predecessors": [node 1's, ...]}, ...],
//    "route": [node, ...], "found", "total", "text",
//    "labels": [[left, top, width, height] of every node number and connection length]}
// Positions are screen pixels; "found" is whether the compute tool showed a route (with its
// total) rather than the message in "text".
#include "graphpath/page/steps_view.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/route_display.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/page/json_text.h"
#include "shortpath/search_trace.h"

#include <emscripten.h>
#include <string>
#include <string_view>

// clang-format off
// sameSearch: the view of the search handed over last, with the network's numbers anew.
EM_JS(void, WebStepsView, (const char* json, int length, int sameSearch), {
    PageGuard.run('steps', () => GraphpathSteps.received(UTF8ToString(json, length),
                                                         sameSearch !== 0));
});
// clang-format on

namespace {

// The panel's own line while start and end are chosen but the route shown is not theirs.
constexpr std::string_view NotComputedMessage = "Rute belum dihitung.";

struct StepsWatch {
    bool Pending = true; // the first view goes to the page as soon as the program waits
    RouteDisplayChange Last = RouteDisplayChange::Cleared;
    // The view of the last route or answer shown, made when it was shown, all but its labels:
    // those are the network's as it is when the view is handed over.
    JsonText Traced;
    NodeNumber LabelledNodes = 0; // the nodes whose numbers the view handed over keeps clear
    std::string HandedOver;
};

StepsWatch Watch;
// About 30 KB: static, not on the program's small stack.
SearchTrace Trace;

// Where the program wrote this number with its top-left corner at the corner.
void LabelBox(JsonText& json, ScreenPoint corner, long shown) {
    const PixelRect area = TextArea(corner.X, corner.Y, std::to_string(shown));
    json.OpenArray()
        .Number(area.Left)
        .Number(area.Top)
        .Number(area.Width())
        .Number(area.Height())
        .CloseArray();
}

// Where the program wrote every node number and every connection length of the network.
void Labels(JsonText& json, const EditorState& p) {
    json.Name("labels").OpenArray();
    for (NodeNumber n = 1; n <= p.NodeCount; ++n) {
        LabelBox(json, NodeLabelCorner(n, p.NodeTable[n]), n);
    }
    for (NodeNumber a = 1; a <= p.NodeCount; ++a) {
        for (NodeNumber b = static_cast<NodeNumber>(a + 1); b <= p.NodeCount; ++b) {
            const std::int16_t length = p.Matrix[b][a];
            if (length != NoLink) {
                LabelBox(json, ConnectionLabelCorner(p.NodeTable[a], p.NodeTable[b]), length);
            }
        }
    }
    json.CloseArray();
}

// The search behind the route or answer shown, into Watch.Traced, left open for the labels.
void TraceView(const EditorState& p, bool found) {
    TraceSearch(p.Matrix, p.StartNode, p.EndNode, p.NodeCount, Trace);
    JsonText& json = Watch.Traced;
    json.Clear();
    json.OpenObject()
        .Name("nodeCount")
        .Number(Trace.NodeCount)
        .Name("start")
        .Number(Trace.Start)
        .Name("target")
        .Number(Trace.Target)
        .Name("nodeRadius")
        .Number(NodeRadius);
    json.Name("centres").OpenArray();
    for (NodeNumber n = 1; n <= Trace.NodeCount; ++n) {
        json.OpenArray().Number(p.NodeTable[n].X).Number(p.NodeTable[n].Y).CloseArray();
    }
    json.CloseArray();
    json.Name("steps").OpenArray();
    for (std::size_t s = 0; s < Trace.StepCount; ++s) {
        const TraceStep& step = Trace.Steps[s];
        json.OpenObject().Name("settled").Number(step.Settled).Name("labels").OpenArray();
        for (NodeNumber n = 1; n <= Trace.NodeCount; ++n) {
            if (step.Label[n] == TraceNoLabel) {
                json.Null();
            } else {
                json.Number(step.Label[n]);
            }
        }
        json.CloseArray().Name("predecessors").OpenArray();
        for (NodeNumber n = 1; n <= Trace.NodeCount; ++n) {
            json.Number(step.Predecessor[n]);
        }
        json.CloseArray().CloseObject();
    }
    json.CloseArray();
    json.Name("route").OpenArray();
    for (std::size_t k = 1; k <= Trace.Route.Count && k <= MaxNodes; ++k) {
        json.Number(Trace.Route.Nodes[k]);
    }
    json.CloseArray();
    json.Name("found").Bool(found);
    json.Name("total").Number(RouteLength(p.Matrix, Trace.Route));
    // What the compute tool wrote in the status line.
    json.Name("text").Text(p.RouteText.View());
}

bool ShowsTrace(RouteDisplayChange change) {
    return change == RouteDisplayChange::Route || change == RouteDisplayChange::NotConnected;
}

// The traced view with the labels of the network as it is now.
std::string TracedView(const EditorState& p) {
    JsonText json = Watch.Traced;
    Labels(json, p);
    json.CloseObject();
    Watch.LabelledNodes = p.NodeCount;
    return json.Result();
}

void Observe(RouteDisplayChange change) {
    Watch.Last = change;
    Watch.Pending = true;
    // The search is traced on the network the route was computed for, as it is now.
    if (ShowsTrace(change)) {
        TraceView(Editor, change == RouteDisplayChange::Route);
    }
}

std::string MessageView(std::string_view message) {
    JsonText json;
    json.OpenObject().Name("message").Text(message).CloseObject();
    return json.Result();
}

} // namespace

void WatchRouteDisplay() {
    SetRouteDisplayObserver(Observe);
}

void HandStepsView() {
    // The route display stays as it is while a node is placed, so the panel does too, and only
    // the new number is to be kept clear; every other change of the network (a connection, the
    // clear tool) clears the distance box and is told.
    const bool newNumbers = ShowsTrace(Watch.Last) && Editor.NodeCount != Watch.LabelledNodes;
    if (!Watch.Pending && !newNumbers) {
        return;
    }
    const bool sameSearch = !Watch.Pending;
    Watch.Pending = false;
    std::string view;
    switch (Watch.Last) {
    case RouteDisplayChange::Route:
    case RouteDisplayChange::NotConnected:
        view = TracedView(Editor);
        break;
    case RouteDisplayChange::ChooseNodes:
        view = MessageView(ChooseNodesMessage);
        break;
    case RouteDisplayChange::Cleared:
        // Read when the program waits, after the tool that cleared the box has made its choice.
        view = MessageView(Editor.StartNode != 0 && Editor.EndNode != 0 ? NotComputedMessage
                                                                        : ChooseNodesMessage);
        break;
    }
    if (view != Watch.HandedOver) {
        Watch.HandedOver = view;
        WebStepsView(Watch.HandedOver.data(), static_cast<int>(Watch.HandedOver.size()),
                     sameSearch ? 1 : 0);
    }
}
