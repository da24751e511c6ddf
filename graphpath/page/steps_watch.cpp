// What the compute tool shows is a function of the editor's state: pressing the tool's icon runs
// it at once, and while it is the current tool nothing can change the network, the start or the
// end (presses on the canvas do nothing then). So whenever the program idles with the compute
// tool current, the route on the screen is the one for the network as it is now, and its search
// can be traced from that state. Once another tool is current, the trace stays until the network,
// the start or the end differs from what it was traced for.
#include "graphpath/page/steps_watch.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/route_display.h"
#include "shortpath/search_trace.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten.h>
#include <string_view>

// Hands the page the new view; for a trace, where it lies in the program's memory (the trace
// itself, the byte offsets of its fields in the order GraphpathSteps.received reads them, the
// node centres as x, y pairs indexed by node number), whether the compute tool showed a route,
// that route's length, and the text it wrote in the status line.
// clang-format off
EM_JS(void, WebStepsChanged, (int kind, const SearchTrace* trace, const std::int32_t* layout,
                              const std::int32_t* centres, int found, int total, const char* text,
                              int textLength), {
    GraphpathSteps.received(HEAPU8, kind, trace, layout, centres, found, total, text, textLength);
});
// clang-format on

namespace {

// Byte offsets into SearchTrace, so that the page reads the trace where the compiler put it.
constexpr std::array<std::int32_t, 11> TraceLayout{
    static_cast<std::int32_t>(offsetof(SearchTrace, NodeCount)),
    static_cast<std::int32_t>(offsetof(SearchTrace, Start)),
    static_cast<std::int32_t>(offsetof(SearchTrace, Target)),
    static_cast<std::int32_t>(offsetof(SearchTrace, StepCount)),
    static_cast<std::int32_t>(offsetof(SearchTrace, Steps)),
    static_cast<std::int32_t>(sizeof(TraceStep)),
    static_cast<std::int32_t>(offsetof(TraceStep, Settled)),
    static_cast<std::int32_t>(offsetof(TraceStep, Label)),
    static_cast<std::int32_t>(offsetof(TraceStep, Predecessor)),
    static_cast<std::int32_t>(offsetof(SearchTrace, Route) + offsetof(PathRecord, Count)),
    static_cast<std::int32_t>(offsetof(SearchTrace, Route) + offsetof(PathRecord, Nodes)),
};
static_assert(sizeof(TraceStep::Label) == sizeof(std::int32_t) * (MaxNodes + 1),
              "the page reads the labels as one run of 32-bit integers");

// What a trace was made from: when any of it changes, the trace no longer fits the network.
struct TracedInputs {
    std::uint8_t NodeCount = 0;
    NodeNumber StartNode = 0;
    NodeNumber EndNode = 0;
    std::array<ScreenPoint, MaxNodes + 1> NodeTable{};
    DistanceMatrix Matrix{};
};

bool SameInputs(const TracedInputs& inputs, const EditorState& p) {
    return inputs.NodeCount == p.NodeCount && inputs.StartNode == p.StartNode &&
           inputs.EndNode == p.EndNode && inputs.NodeTable == p.NodeTable &&
           inputs.Matrix.Rows == p.Matrix.Rows;
}

struct StepsWatch {
    int Kind = -1; // none handed to the page yet
    TracedInputs Inputs;
    SearchTrace Trace;
    std::array<std::int32_t, 2 * (MaxNodes + 1)> Centres{};
};

// About 40 KB: static, not on the program's small stack.
StepsWatch Watch;

void ShowTrace(const EditorState& p) {
    Watch.Kind = StepsTraced;
    Watch.Inputs.NodeCount = p.NodeCount;
    Watch.Inputs.StartNode = p.StartNode;
    Watch.Inputs.EndNode = p.EndNode;
    Watch.Inputs.NodeTable = p.NodeTable;
    Watch.Inputs.Matrix = p.Matrix;
    for (std::size_t k = 0; k < p.NodeTable.size(); ++k) {
        Watch.Centres[2 * k] = p.NodeTable[k].X;
        Watch.Centres[2 * k + 1] = p.NodeTable[k].Y;
    }
    TraceSearch(p.Matrix, p.StartNode, p.EndNode, p.NodeCount, Watch.Trace);
    // The compute tool's own reading of its record; RouteText holds what it wrote in the status
    // line.
    const bool found = ShownAsRoute(p.Matrix, Watch.Trace.Route, p.StartNode, p.EndNode);
    const std::string_view text = p.RouteText.View();
    WebStepsChanged(StepsTraced, &Watch.Trace, TraceLayout.data(), Watch.Centres.data(),
                    found ? 1 : 0, RouteLength(p.Matrix, Watch.Trace.Route), text.data(),
                    static_cast<int>(text.size()));
}

} // namespace

void WatchSteps() {
    const EditorState& p = Editor;
    const bool chosen = p.StartNode != 0 && p.EndNode != 0;
    const bool traceFits = Watch.Kind == StepsTraced && SameInputs(Watch.Inputs, p);
    if (p.CurrentTool == ToolCompute && chosen) {
        if (!traceFits) {
            ShowTrace(p);
        }
        return;
    }
    if (traceFits) {
        return;
    }
    const int kind = chosen ? StepsNotComputed : StepsChooseNodes;
    if (kind != Watch.Kind) {
        Watch.Kind = kind;
        WebStepsChanged(kind, nullptr, TraceLayout.data(), Watch.Centres.data(), 0, 0, nullptr, 0);
    }
}
