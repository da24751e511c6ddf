// ShortestRoute: the shortest route from start to target over the dense matrix.
//
// Contract
// - The matrix (network.h): m[from][to], node numbers 1..nodeCount on both axes, each cell the
//   length of one-way travel from its row node to its column node. Reads rows and columns
//   1..nodeCount of matrix only, writes only route (as a whole), keeps nothing between calls.
// - A label-setting search in the manner of Dijkstra's, with these exact rules: a NoLink (999)
//   cell is no connection and is never travelled; the start row gives every node it connects to
//   its first label and route ([start, i] with the cell's length), the others have no label yet;
//   exactly nodeCount rounds run; each settles the open node with the lowest label, the lowest
//   node number among equal labels, and relaxes every node (settled or not) over every
//   connection from it; a route replaces the known one only when strictly shorter. Labels are
//   exact, with no ceiling. Total is the sum of the route's legs in signed 16-bit arithmetic.
// - Lengths of 0 or more with 0 on the start's diagonal: route is a shortest route whenever any
//   route exists, whatever its length (0, 999 and more included). Of equally short routes the
//   first found stays: the direct connection if it is among them, otherwise the one whose
//   next-to-last node was settled first. From a node to itself: [n, n] with Total m[n][n].
// - No route: [start, target] with Total NoLink, over a cell that holds NoLink. That record means
//   "not connected" and nothing else does (NotConnected in network.h reads it).
// - A route whose exact length lies outside -32768..32767 (legs of thousands, which matrixpath
//   accepts): Count and Nodes hold the route, Total the sum wrapped to 16 bits, and
//   TotalOutOfRange is set; RouteLength (network.h) gives the exact length. So a caller that
//   shows RouteLength never shows a wrong number. Only such a route sets TotalOutOfRange.
// - nodeCount 0: route is left exactly as it was.
// - Arguments outside the conditions (nodeCount above 70, start or target 0 or above nodeCount):
//   nothing is read from the matrix; route becomes [start, target] with Total NoLink.
// - Negative lengths: the rules stay well defined but the result is not in general a shortest
//   route. A relaxation that would grow a route past entry 70 is not taken (label and route of
//   that node stay as they were), so Count always lies in 2..70 and every route starts at start,
//   ends at its node and has Total equal to the 16-bit sum of its legs.
// - Cost: when every length of the block is 0 or more and m[start][start] is 0 (checked on
//   every call by reading the block once), a vectorised search that stops at the target
//   (fast_route.h): per query, averaged over every ordered pair of the bench's networks, about
//   0.8 microseconds at 70 nodes with AVX2 (0.77 to 0.90 in two runs), 1.4 to 1.6 at the SSE2
//   baseline, and 0.2 at 30 nodes (bench/README.md). Otherwise, and for the rare queries the
//   fast path leaves open (routes above 32767), the reference search (reference_search.h),
//   O(nodeCount^2) label work plus the route copies: 4.8 to 8.0 microseconds at 70 nodes. Both give
//   the same record.
// - Tested against every worked case; against Floyd-Warshall, for lengths and for the tie rules
//   that choose among equally short routes, on seeded random networks; against the search as it
//   was before NoLink stopped being a length, record for record wherever that one was right
//   (lengths 0..998, totals below 999); on hostile matrices under the sanitizers; fast path
//   against the reference search record for record on seeded networks built to find
//   differences, and by a fuzz target that compares both.
#pragma once

#include "shortpath/network.h"

void ShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                   NodeNumber target, std::uint8_t nodeCount);
