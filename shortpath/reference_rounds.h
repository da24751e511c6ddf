// The rounds of the reference search, written once for the search (reference_search.h) and for
// its trace (search_trace.h). Private to the library.
//
// An observer sees the search as it goes and cannot change it: Initialised(state) after
// InitSearch, Improved(i) after each label that RelaxFrom replaces, and RoundDone(c, state) after
// each round with the node it settled (0 when it settled none). The search itself uses an
// observer that does nothing, which the compiler removes.
#pragma once

#include "shortpath/network.h"

#include <array>
#include <cstdint>
#include <limits>

namespace reference_rounds {

// The label of a node that no known route reaches. A label is an exact sum of at most 69 legs of
// -32768..32767, so no label ever comes near it.
inline constexpr std::int32_t NoLabel = std::numeric_limits<std::int32_t>::max();

struct SearchState {
    std::array<std::int32_t, MaxNodes + 1> Label{}; // length of BestRoute, or NoLabel
    std::array<NodeNumber, MaxNodes + 1> Settled{}; // 0 while open, the node's number once settled
    std::array<PathRecord, MaxNodes + 1> BestRoute{}; // Total: the legs' 16-bit sum
};

inline void InitSearch(SearchState& s, const DistanceMatrix& m, NodeNumber start, int n) {
    for (int i = 1; i <= n; ++i) {
        s.Settled[i] = 0;
        s.Label[i] = m[start][i] == NoLink ? NoLabel : m[start][i];
        PathRecord& r = s.BestRoute[i];
        r.Count = 2;
        r.Nodes[1] = start;
        r.Nodes[2] = static_cast<NodeNumber>(i);
        r.Total = m[start][i];
    }
    s.Settled[start] = start;
}

// The open node with the smallest label; the lowest number among equals, because a later equal
// label does not replace an earlier one. 0 when no open node has a label.
inline NodeNumber SelectNearest(const SearchState& s, int n) {
    std::int32_t best = NoLabel;
    NodeNumber chosen = 0;
    for (int i = 1; i <= n; ++i) {
        if (s.Label[i] < best && s.Settled[i] == 0) {
            best = s.Label[i];
            chosen = static_cast<NodeNumber>(i);
        }
    }
    return chosen;
}

// Relaxes every node, settled or not and c itself included, over every cell that is a
// connection; a NoLink cell is never travelled.
template <typename Observer>
void RelaxFrom(SearchState& s, const DistanceMatrix& m, NodeNumber c, int n, Observer& observer) {
    for (int i = 1; i <= n; ++i) {
        const std::int16_t length = m[c][i];
        if (length == NoLink) {
            continue;
        }
        const std::int32_t candidate = s.Label[c] + length;
        // Only negative lengths can make a route grow this long; such a step is not taken, so a
        // route never needs an entry past 70.
        if (candidate < s.Label[i] && s.BestRoute[c].Count < MaxNodes) {
            s.Label[i] = candidate;
            PathRecord grown = s.BestRoute[c];
            grown.Count = static_cast<std::uint8_t>(grown.Count + 1);
            grown.Nodes[grown.Count] = static_cast<NodeNumber>(i);
            // Signed 16-bit addition: the total wraps like the record's field, apart from the
            // exact label.
            grown.Total = static_cast<std::int16_t>(static_cast<std::uint16_t>(grown.Total) +
                                                    static_cast<std::uint16_t>(length));
            s.BestRoute[i] = grown;
            observer.Improved(static_cast<NodeNumber>(i));
        }
    }
}

// The record for the target: its best route, marked when its exact length does not fit Total.
inline PathRecord TargetRecord(const SearchState& s, NodeNumber target) {
    PathRecord route = s.BestRoute[target];
    const std::int32_t label = s.Label[target];
    route.TotalOutOfRange = label != NoLabel && (label < std::numeric_limits<std::int16_t>::min() ||
                                                 label > std::numeric_limits<std::int16_t>::max());
    return route;
}

// Whether the arguments meet the search's conditions. When they do not, the search reads no
// cell and writes [start, target] with Total NoLink (nodeCount 0 aside, which writes nothing).
inline bool WithinConditions(NodeNumber start, NodeNumber target, int n) {
    return n <= MaxNodes && start >= 1 && start <= n && target >= 1 && target <= n;
}

inline PathRecord RefusedRecord(NodeNumber start, NodeNumber target) {
    PathRecord refused;
    refused.Count = 2;
    refused.Nodes[1] = start;
    refused.Nodes[2] = target;
    refused.Total = NoLink;
    return refused;
}

// InitSearch, then n rounds; the caller has checked the conditions and that n is at least 1.
template <typename Observer>
void Run(SearchState& s, const DistanceMatrix& m, NodeNumber start, int n, Observer& observer) {
    InitSearch(s, m, start, n);
    observer.Initialised(s);
    for (int round = 0; round < n; ++round) {
        const NodeNumber c = SelectNearest(s, n);
        if (c != 0) {
            RelaxFrom(s, m, c, n, observer);
            s.Settled[c] = c;
        }
        observer.RoundDone(c, s);
    }
}

} // namespace reference_rounds
