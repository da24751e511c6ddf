// TraceSearch: the reference search of ShortestRoute, recorded step by step, for showing how a
// route is found: after each step the node it settled, every node's label, each node's
// predecessor on its best known route, and which labels the step improved; then the final record.
// What the search does and returns is the contract in shortest_route.h; this header says only
// how the trace records it.
//
// - It runs the rounds of ReferenceShortestRoute (reference_search.h) on the same arguments, so
//   trace.Route is the record ShortestRoute writes for them, for every matrix. ShortestRoute
//   itself never records anything; this is a separate call for the few searches that are shown.
// - Step 0 is the start row: the start settled from the outset and the first labels. Each later
//   step is one round that settled a node, in order; a round that settles none changes nothing
//   and is not recorded. So StepCount is 1 plus the number of nodes settled after the start, at
//   most nodeCount, and Steps[StepCount - 1] holds the final labels.
// - Where the search reads no cell (nodeCount 0, or arguments outside its conditions) there are
//   no steps: StepCount 0, and trace.Route is what ShortestRoute writes then (for nodeCount 0,
//   nothing: it is left as it was).
// - Cost: that of the reference search plus one copy of the labels per step; the trace is about
//   30 KB, so keep it in static or heap storage rather than on a small stack.
//
// Layout: plain fixed-size tables of integers without pointers, indexed by node number (entry 0
// unused). Labels are signed 32-bit, TraceNoLabel (2147483647) for a node that no known route
// reaches yet. (The web page gets the trace as a text the page's C++ writes from it.)
#pragma once

#include "shortpath/network.h"

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>

inline constexpr std::int32_t TraceNoLabel = std::numeric_limits<std::int32_t>::max();

struct TraceStep {
    // The node this step settled; in step 0, the start.
    NodeNumber Settled = 0;
    // Each node's label after this step: the exact length of its best known route, or
    // TraceNoLabel.
    std::array<std::int32_t, MaxNodes + 1> Label{};
    // The node before each node on its best known route; 0 for a node without a label and for
    // the start while its route is the start alone.
    std::array<NodeNumber, MaxNodes + 1> Predecessor{};
    // 1 for each node whose label this step improved (in step 0: every node the start row gives
    // a label, the start included), 0 for the others.
    std::array<std::uint8_t, MaxNodes + 1> Improved{};
};

struct SearchTrace {
    std::uint8_t NodeCount = 0;
    NodeNumber Start = 0;
    NodeNumber Target = 0;
    // Steps[0] to Steps[StepCount - 1] are recorded; the others mean nothing.
    std::uint8_t StepCount = 0;
    std::array<TraceStep, MaxNodes> Steps{};
    // The final record, the one ShortestRoute writes.
    PathRecord Route{};
};

static_assert(std::is_standard_layout_v<SearchTrace> && std::is_trivially_copyable_v<SearchTrace>,
              "the trace is plain data, copied whole");

void TraceSearch(const DistanceMatrix& matrix, NodeNumber start, NodeNumber target,
                 std::uint8_t nodeCount, SearchTrace& trace);
