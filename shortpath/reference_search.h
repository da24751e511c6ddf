// ReferenceShortestRoute: the reference search, a plain label-setting search that applies every
// rule of ShortestRoute to every matrix. Every faster form must agree with it, record for record.
//
// Contract: the same as ShortestRoute (shortest_route.h), for every argument and every matrix,
// negative lengths, 999 and above and the 9999 ceiling included.
// - InitSearch gives every node its first label and route from the start row and settles the
//   start; then exactly nodeCount rounds of SelectNearest (lowest label below 9999, lowest node
//   number among equals) and RelaxFrom (every node, settled or not, whatever the cell holds),
//   copying the target's route out after every round.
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
