// ReferenceShortestRoute: the reference search, a plain label-setting search that applies every
// rule of ShortestRoute to every matrix. Every faster form must agree with it, record for record.
//
// Contract: the same as ShortestRoute (shortest_route.h), for every argument and every matrix,
// negative lengths, NoLink on the diagonal and lengths of 999 and above included.
// - InitSearch gives every node with a connection from the start its first label and route
//   ([start, i], the cell's length), leaves the others without a label, and settles the start;
//   then exactly nodeCount rounds of SelectNearest (the open node with the lowest label, the
//   lowest node number among equals; none when no open node has a label) and RelaxFrom (every
//   node, settled or not, over every cell that is not NoLink; a label is replaced only by a
//   strictly shorter route). Labels are exact 32-bit sums; there is no ceiling.
// - nodeCount 0 leaves route untouched; nodeCount above 70 or start or target outside
//   1..nodeCount reads no matrix cell and gives [start, target] with Total NoLink.
// - A relaxation that would grow a route past entry 70 (only negative lengths do that) is not
//   taken.
// - Cost: nodeCount rounds of two branchy scans plus a route copy per improvement, O(N^2) label
//   work and up to O(N^3) bytes copied. Use ShortestRoute, which takes a faster exact path
//   whenever it can.
#pragma once

#include "shortpath/network.h"

void ReferenceShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                            NodeNumber target, std::uint8_t nodeCount);
