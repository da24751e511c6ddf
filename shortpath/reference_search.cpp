// The reference search: InitSearch, then nodeCount rounds of SelectNearest and RelaxFrom,
// copying the target's route out after every round.
#include "shortpath/reference_search.h"

#include <cstdint>

namespace {

// An open node is a candidate for selection only while its label is below this value.
constexpr std::int32_t SearchCeiling = 9999;

// Labels are exact sums of the legs of their route; a route holds at most 70 entries, so
// 32 bits hold every label that can arise.
struct SearchState {
    std::array<std::int32_t, MaxNodes + 1> Label{};
    std::array<NodeNumber, MaxNodes + 1> Settled{}; // 0 while open, the node's number once settled
    std::array<PathRecord, MaxNodes + 1> BestRoute{};
};

void InitSearch(SearchState& s, const DistanceMatrix& m, NodeNumber start, int n) {
    for (int i = 1; i <= n; ++i) {
        s.Settled[i] = 0;
        s.Label[i] = m[start][i];
        PathRecord& r = s.BestRoute[i];
        r.Count = 2;
        r.Nodes[1] = start;
        r.Nodes[2] = static_cast<NodeNumber>(i);
        r.Total = m[start][i];
    }
    s.Settled[start] = start;
}

// The open node with the smallest label below the ceiling; the lowest number among equals,
// because a later equal label does not replace an earlier one. 0 when there is none.
NodeNumber SelectNearest(const SearchState& s, int n) {
    std::int32_t best = SearchCeiling;
    NodeNumber chosen = 0;
    for (int i = 1; i <= n; ++i) {
        if (s.Label[i] < best && s.Settled[i] == 0) {
            best = s.Label[i];
            chosen = static_cast<NodeNumber>(i);
        }
    }
    return chosen;
}

// Relaxes every node, settled or not and c itself included, whatever the cell holds: a missing
// connection is just a length of 999 that never improves a label below 999.
void RelaxFrom(SearchState& s, const DistanceMatrix& m, NodeNumber c, int n) {
    for (int i = 1; i <= n; ++i) {
        const std::int32_t candidate = s.Label[c] + m[c][i];
        // Only negative lengths can make a route grow this long; such a step is not taken, so a
        // route never needs an entry past 70.
        if (candidate < s.Label[i] && s.BestRoute[c].Count < MaxNodes) {
            s.Label[i] = candidate;
            PathRecord grown = s.BestRoute[c];
            grown.Count = static_cast<std::uint8_t>(grown.Count + 1);
            grown.Nodes[grown.Count] = static_cast<NodeNumber>(i);
            // Signed 16-bit addition: the total wraps like the record's field, apart from the
            // label.
            grown.Total = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(grown.Total) +
                static_cast<std::uint16_t>(
                    m[grown.Nodes[grown.Count - 1]][grown.Nodes[grown.Count]]));
            s.BestRoute[i] = grown;
        }
    }
}

} // namespace

void ReferenceShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                            NodeNumber target, std::uint8_t nodeCount) {
    const int n = nodeCount;
    if (n == 0) {
        return;
    }
    if (n > MaxNodes || start == 0 || start > n || target == 0 || target > n) {
        PathRecord refused;
        refused.Count = 2;
        refused.Nodes[1] = start;
        refused.Nodes[2] = target;
        refused.Total = NoLink;
        route = refused;
        return;
    }

    SearchState s;
    InitSearch(s, matrix, start, n);
    for (int round = 0; round < n; ++round) {
        const NodeNumber c = SelectNearest(s, n);
        if (c != 0) {
            RelaxFrom(s, matrix, c, n);
        }
        route = s.BestRoute[target];
        if (c != 0) {
            s.Settled[c] = c;
        }
    }
}
