// Chooses a kernel, checks the precondition, and turns the kernel's predecessors into the record.
#include "shortpath/fast_route.h"

#include "shortpath/fast_route_kernels.h"

#include <limits>

namespace {

using namespace fast_route_kernels;

static_assert(RowStride == MaxNodes + 1 && MaxNodeCount == MaxNodes && NoLinkCell == NoLink);
static_assert(sizeof(DistanceMatrix) == sizeof(std::int16_t) * RowStride * RowStride,
              "the kernels read the matrix as one array of rows without gaps");

const std::int16_t* Cells(const DistanceMatrix& matrix) {
    return matrix.Rows[0].data();
}

bool ProcessorHasAvx2() {
#if defined(__x86_64__)
    // The explicit init makes the answer right even when the first search runs from a static
    // constructor, before the runtime would have filled in the processor's features.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

bool BlockNonNegative(RouteKernel kernel, const std::int16_t* cells, int n) {
    switch (kernel) {
#if defined(__x86_64__)
    case RouteKernel::Avx2:
        return BlockNonNegativeAvx2(cells, n);
    case RouteKernel::Sse2:
        return BlockNonNegativeSse2(cells, n);
#endif
    default:
        return BlockNonNegativeScalar(cells, n);
    }
}

int Search(RouteKernel kernel, const std::int16_t* cells, int start, int target, int n,
           std::int16_t* predecessor) {
    switch (kernel) {
#if defined(__x86_64__)
    case RouteKernel::Avx2:
        return SearchAvx2(cells, start, target, n, predecessor);
    case RouteKernel::Sse2:
        return SearchSse2(cells, start, target, n, predecessor);
#endif
    default:
        return SearchScalar(cells, start, target, n, predecessor);
    }
}

} // namespace

bool RouteKernelAvailable(RouteKernel kernel) {
    switch (kernel) {
    case RouteKernel::Scalar:
        return true;
    case RouteKernel::Sse2:
#if defined(__x86_64__)
        return true;
#else
        return false;
#endif
    case RouteKernel::Avx2:
        return ProcessorHasAvx2();
    }
    return false;
}

// The vector kernels win at every size the bench measures, padding and all
// (bench/shortest_route_bench.cpp times every kernel), so the scalar one serves only where there
// is no vector kernel.
RouteKernel ChosenRouteKernel() {
    if (ProcessorHasAvx2()) {
        return RouteKernel::Avx2;
    }
    return RouteKernelAvailable(RouteKernel::Sse2) ? RouteKernel::Sse2 : RouteKernel::Scalar;
}

bool FastRouteApplies(RouteKernel kernel, const DistanceMatrix& matrix, NodeNumber start,
                      NodeNumber target, std::uint8_t nodeCount) {
    const int n = nodeCount;
    if (n == 0 || n > MaxNodes || start == 0 || start > n || target == 0 || target > n) {
        return false;
    }
    // A start with a loop of its own could be improved after it is settled.
    if (matrix[start][start] != 0) {
        return false;
    }
    return BlockNonNegative(kernel, Cells(matrix), n);
}

bool FastShortestRoute(RouteKernel kernel, const DistanceMatrix& matrix, PathRecord& route,
                       NodeNumber start, NodeNumber target, std::uint8_t nodeCount) {
    PathRecord found;
    found.Nodes[1] = start;
    if (start == target) {
        // Nothing can be shorter than the start's own 0.
        found.Count = 2;
        found.Nodes[2] = target;
        found.Total = matrix[start][start];
        route = found;
        return true;
    }

    std::int16_t predecessor[PredecessorRoom];
    const int label = Search(kernel, Cells(matrix), start, target, nodeCount, predecessor);
    if (label == Undecided) {
        return false;
    }
    if (label == NotReached) {
        found.Count = 2;
        found.Nodes[2] = target;
        found.Total = NoLink;
        route = found;
        return true;
    }

    // Back from the target to the start. Predecessors were selected before the node they lead
    // to, so the chain holds distinct nodes and ends at the start within nodeCount steps; the
    // bound keeps the record's table safe regardless.
    NodeNumber backwards[MaxNodes];
    int legs = 0;
    for (int node = target; node != start && legs < MaxNodes - 1; node = predecessor[node - 1]) {
        backwards[legs++] = static_cast<NodeNumber>(node);
    }
    found.Count = static_cast<std::uint8_t>(legs + 1);
    for (int k = 0; k < legs; ++k) {
        found.Nodes[static_cast<std::size_t>(2 + k)] = backwards[legs - 1 - k];
    }
    // The label is the exact length; Total is its 16-bit form, as the sum of the legs wraps.
    found.Total = static_cast<std::int16_t>(static_cast<std::uint16_t>(label));
    found.TotalOutOfRange = label > std::numeric_limits<std::int16_t>::max();
    route = found;
    return true;
}
