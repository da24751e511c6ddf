// FastShortestRoute: the same record as ReferenceShortestRoute, much faster, for the matrices on
// which a settled node is final.
//
// Contract
// - Precondition (FastRouteApplies, cheap enough to check on every call): nodeCount is 1..70,
//   start and target lie in 1..nodeCount, every cell of the nodeCount x nodeCount block is 0 or
//   more, and m[start][start] is 0. Other diagonal cells may hold any length of 0 or more, or
//   NoLink: a node is never improved through its own loop. Cells outside the block never affect
//   the result: a vector load may take some of them along, from the same matrix and never beyond
//   it, into lanes that are ignored.
// - Under the precondition a node's label and route no longer change once it is selected (no
//   length can make a later candidate smaller than an earlier selected label). So the search
//   stops as soon as the target's label is the lowest (no node selected at that label can then
//   improve it) or no open node has a label, relaxes open nodes only, keeps one predecessor per
//   node instead of copying routes, and rebuilds the target's route at the end. It selects and
//   replaces exactly as the reference search does: NoLink cells are never travelled, the lowest
//   label is selected, the lowest node number among equal labels, a route is replaced only by a
//   strictly shorter one, so the first of several equal routes stays.
// - Result: the record of ReferenceShortestRoute for the same arguments (Count, Nodes[1..Count],
//   Total, TotalOutOfRange; entries above Count are left 0), and true. Or false, with route
//   untouched: the vector kernels hold labels in 16 bits and select only labels up to 32766, so
//   when the target's route is longer than 32767, or the target is out of reach and some node
//   has a route longer than that, they cannot decide; the caller then asks the reference search.
//   Routes that long need lengths of hundreds on most of their legs.
// - Cost: at most nodeCount - 1 rounds of one pass over the labels and one over the selected
//   node's row, in 8 or 16 lanes at a time; the block check reads the block once.
// - Kernels: AVX2 (16 lanes) when the processor has it, asked once at run time; otherwise SSE2
//   (8 lanes, the x86-64 baseline); a scalar one with 32-bit labels off x86-64, which always
//   decides. The vector kernels are faster from 2 nodes on, padding lanes and all, so size does
//   not enter the choice. All of them are compared with ReferenceShortestRoute record for record
//   by the tests and the fuzz target.
#pragma once

#include "shortpath/network.h"

enum class RouteKernel { Scalar, Sse2, Avx2 };

// Whether this build and this processor can run the kernel.
bool RouteKernelAvailable(RouteKernel kernel);

// The kernel FastShortestRoute uses for a network of nodeCount nodes (today the same for all).
RouteKernel ChosenRouteKernel(std::uint8_t nodeCount);

// The precondition above, checked in full.
bool FastRouteApplies(const DistanceMatrix& matrix, NodeNumber start, NodeNumber target,
                      std::uint8_t nodeCount);

// The same check done by a given kernel, which must be available (for tests).
bool FastRouteAppliesWith(RouteKernel kernel, const DistanceMatrix& matrix, NodeNumber start,
                          NodeNumber target, std::uint8_t nodeCount);

// Requires FastRouteApplies. Writes route as a whole and returns true, or returns false and
// leaves route untouched when the kernel cannot decide (see Result above).
bool FastShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                       NodeNumber target, std::uint8_t nodeCount);

// The same with a given kernel, which must be available (for tests and measurements).
bool FastShortestRouteWith(RouteKernel kernel, const DistanceMatrix& matrix, PathRecord& route,
                           NodeNumber start, NodeNumber target, std::uint8_t nodeCount);
