// Any bytes become a matrix, a node count, a start and a target; the search must finish without a
// sanitizer report, keep its record within the tables, and give the same record on the fast path
// (every kernel this processor has) as the reference search wherever the fast path applies and
// decides; a kernel that does not decide (a vector kernel meeting a route above 32766) must leave
// the record untouched.
#include "shortpath/fast_route.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool SameRecord(const PathRecord& a, const PathRecord& b) {
    if (a.Count != b.Count || a.Total != b.Total || a.TotalOutOfRange != b.TotalOutOfRange) {
        return false;
    }
    for (int k = 1; k <= a.Count && k <= MaxNodes; ++k) {
        if (a.Nodes[k] != b.Nodes[k]) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::uint8_t nodeCount = data[0];
    const NodeNumber start = data[1];
    const NodeNumber target = data[2];
    // Shapes that steer many inputs onto the fast path: no negative cells, a zero diagonal,
    // lengths 0..7 (ties everywhere), and every cell whose low bits are 7 a missing connection.
    const std::uint8_t shape = data[3];
    data += 4;
    size -= 4;

    // The rest fills the matrix cell by cell, row by row, repeating the bytes as needed; a short
    // input thus still gives a full network, and a few bytes reach every kind of value.
    DistanceMatrix m;
    if (size >= 2) {
        std::size_t at = 0;
        for (std::size_t a = 0; a < m.Rows.size(); ++a) {
            for (std::size_t b = 0; b < m.Rows[a].size(); ++b) {
                std::uint16_t raw;
                std::memcpy(&raw, data + at, 2);
                if (shape & 1) {
                    raw &= 0x7FFF;
                }
                if (shape & 4) {
                    raw &= 7;
                }
                m[a][b] = static_cast<std::int16_t>(raw);
                if ((shape & 8) && (raw & 7) == 7) {
                    m[a][b] = NoLink;
                }
                if ((shape & 2) && a == b) {
                    m[a][b] = 0;
                }
                at = (at + 2 + 2 <= size) ? at + 2 : 0;
            }
        }
    }

    PathRecord reference;
    reference.Count = 0;
    ReferenceShortestRoute(m, reference, start, target, nodeCount);
    PathRecord route;
    route.Count = 0;
    ShortestRoute(m, route, start, target, nodeCount);
    if (nodeCount == 0) {
        if (route.Count != 0 || reference.Count != 0) {
            std::abort();
        }
        return 0;
    }
    if (route.Count < 2 || route.Count > MaxNodes || route.Nodes[1] != start) {
        std::abort();
    }
    if (!SameRecord(reference, route)) {
        std::abort();
    }
    // Every kernel's block check must come to the same answer as the scalar one.
    const bool applies = FastRouteApplies(RouteKernel::Scalar, m, start, target, nodeCount);
    for (const RouteKernel k : {RouteKernel::Scalar, RouteKernel::Sse2, RouteKernel::Avx2}) {
        if (!RouteKernelAvailable(k)) {
            continue;
        }
        if (FastRouteApplies(k, m, start, target, nodeCount) != applies) {
            std::abort();
        }
        if (applies) {
            PathRecord fast;
            fast.Count = 0;
            if (FastShortestRoute(k, m, fast, start, target, nodeCount)) {
                if (!SameRecord(reference, fast)) {
                    std::abort();
                }
            } else if (k == RouteKernel::Scalar || fast.Count != 0) {
                std::abort();
            }
        }
    }
    return 0;
}
