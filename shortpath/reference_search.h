// ReferenceShortestRoute: the search of ShortestRoute written plainly, the rules of the contract
// in shortest_route.h applied one by one to every matrix (negative lengths, NoLink on the
// diagonal and lengths of 999 and above included). It is the yardstick: every faster form must
// give its record, field for field.
//
// - How: the rounds of reference_rounds.h (one scan for the open node to settle, one relaxation
//   over its row that copies a whole route for each improvement), with an observer that does
//   nothing; TraceSearch (search_trace.h) runs the same rounds with one that records them.
// - Cost: nodeCount rounds of two branchy scans, O(N^2) label work, plus up to O(N^3) bytes of
//   route copies. ShortestRoute takes the fast path instead whenever it can.
#pragma once

#include "shortpath/network.h"

void ReferenceShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                            NodeNumber target, std::uint8_t nodeCount);
