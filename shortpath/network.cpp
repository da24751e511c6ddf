/*
 * Reads route records against the matrix they came from, for their exact length or for the
 * no-route mark, and resets a matrix block to unconnected nodes.
 */
#include "shortpath/network.h"

#include <algorithm>

std::int32_t RouteLength(const DistanceMatrix& matrix, const PathRecord& route) {
    if (!route.TotalOutOfRange) {
        return route.Total;
    }
    std::int32_t length = 0;
    const int count = std::min<int>(route.Count, MaxNodes);
    // Leg k - 1 to k starts at entry 2, so a single node sums to 0; 69 legs of 32767 still fit 32
    // bits.
    for (int k = 2; k <= count; ++k) {
        const NodeNumber from = route.Nodes[k - 1], to = route.Nodes[k];
        if (from <= MaxNodes && to <= MaxNodes) {
            length += matrix[from][to];
        }
    }
    return length;
}

bool NotConnected(const DistanceMatrix& matrix, const PathRecord& route) {
    const NodeNumber start = route.Nodes[1], target = route.Nodes[2];
    // Total alone cannot tell: legs of 400 and 599 also make 999, but with Count 3.
    return route.Count == 2 && route.Total == NoLink && start <= MaxNodes && target <= MaxNodes &&
           matrix[start][target] == NoLink;
}

void ResetBlock(DistanceMatrix& matrix, std::uint8_t nodeCount) {
    const int n = std::min<int>(nodeCount, MaxNodes);
    for (int from = 1; from <= n; ++from) {
        for (int to = 1; to <= n; ++to) {
            matrix[from][to] = from == to ? std::int16_t{0} : NoLink;
        }
    }
}
