// Any bytes become a matrix, a node count, a start and a target (shortest_route_input.h says how);
// the search must finish without a sanitizer report, keep its record within the tables, and give
// the same record on the fast path (every kernel this processor has) as the reference search
// wherever the fast path applies and decides; a kernel that does not decide (a vector kernel
// meeting a route above 32766) must leave the record untouched. Its seeds are in
// fuzz/seeds/shortest_route_fuzz/ (tests/fuzz/seed_corpora.cpp writes them).
#include "fuzz/shortest_route_input.h"
#include "shortpath/fast_route.h"
#include "shortpath/reference_search.h"
#include "shortpath/shortest_route.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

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
    const std::optional<SearchInput> input = DecodeSearchInput(data, size);
    if (!input) {
        return 0;
    }
    const DistanceMatrix& m = input->Matrix;
    const std::uint8_t nodeCount = input->NodeCount;
    const NodeNumber start = input->Start;
    const NodeNumber target = input->Target;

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
