// The public entry: the fast path whenever its precondition holds for this call's block and it
// can decide, the reference search otherwise. Both give the same record wherever both apply.
#include "shortpath/shortest_route.h"

#include "shortpath/fast_route.h"
#include "shortpath/reference_search.h"

void ShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                   NodeNumber target, std::uint8_t nodeCount) {
    const RouteKernel kernel = ChosenRouteKernel();
    if (FastRouteApplies(kernel, matrix, start, target, nodeCount) &&
        FastShortestRoute(kernel, matrix, route, start, target, nodeCount)) {
        return;
    }
    ReferenceShortestRoute(matrix, route, start, target, nodeCount);
}
