// FastShortestRoute: the record of ShortestRoute (its contract is in shortest_route.h), found by
// a vectorised search that stops at the target, for the matrices on which a settled node is
// final. ShortestRoute calls it with ChosenRouteKernel(); tests, the fuzz target and the bench
// call it with every kernel the processor has.
//
// - Precondition (FastRouteApplies, cheap enough to check on every call): nodeCount is 1..70,
//   start and target lie in 1..nodeCount, every cell of the nodeCount x nodeCount block is 0 or
//   more, and m[start][start] is 0. Other diagonal cells may hold any length of 0 or more, or
//   NoLink: a node is never improved through its own loop. Cells outside the block never affect
//   the result: a vector load may take some of them along, from the same matrix and never beyond
//   it, into lanes that are ignored.
// - How it keeps the contract's rules with less work: under the precondition a node's label and
//   route no longer change once it is settled (no length can make a later candidate smaller
//   than an earlier settled label). So it stops as soon as the target's label is the lowest (a
//   node settled at that label adds 0 or more, which is never strictly shorter) or no open node
//   has a label, relaxes open nodes only, and keeps one predecessor per node instead of copying
//   routes; a predecessor changes only on a strictly shorter candidate, and selection takes the
//   lowest node number among equal labels, so the predecessor chain is the route the reference
//   search would have copied. The target's route is rebuilt from that chain at the end.
// - Result: the record of ReferenceShortestRoute (Count, Nodes[1..Count], Total,
//   TotalOutOfRange; entries above Count are left 0), and true. Or false, with route untouched:
//   the vector kernels hold labels in 16 bits and select only labels up to 32766, so when the
//   target's route is longer than 32767, or the target is out of reach and some node has a route
//   longer than that, they cannot decide; the caller then asks the reference search. Routes that
//   long need lengths of hundreds on most of their legs.
// - Cost: at most nodeCount - 1 rounds of one pass over the labels and one over the settled
//   node's row, in 8 or 16 lanes at a time; the block check reads the block once. Figures in
//   bench/README.md.
// - Kernels: AVX2 (16 lanes) when the processor has it, asked once at run time; otherwise SSE2
//   (8 lanes, the x86-64 baseline); a scalar one with 32-bit labels off x86-64, which always
//   decides. The vector kernels are faster than the scalar one at every size the bench measures
//   (9, 30 and 70 nodes, over every ordered pair), padding lanes and all, so the network's size
//   does not enter the choice.
#pragma once

#include "shortpath/network.h"

enum class RouteKernel { Scalar, Sse2, Avx2 };

// Whether this build and this processor can run the kernel.
bool RouteKernelAvailable(RouteKernel kernel);

// The fastest kernel this build and this processor can run, the one ShortestRoute uses.
RouteKernel ChosenRouteKernel();

// The precondition above, checked in full by the given kernel, which must be available.
bool FastRouteApplies(RouteKernel kernel, const DistanceMatrix& matrix, NodeNumber start,
                      NodeNumber target, std::uint8_t nodeCount);

// Requires FastRouteApplies and an available kernel. Writes route as a whole and returns true,
// or returns false and leaves route untouched when the kernel cannot decide (see Result above).
bool FastShortestRoute(RouteKernel kernel, const DistanceMatrix& matrix, PathRecord& route,
                       NodeNumber start, NodeNumber target, std::uint8_t nodeCount);
