// ShortestRoute: the shortest route from start to target over the dense matrix.
//
// Contract
// - Reads rows and columns 1..nodeCount of matrix, writes only route (as a whole), keeps nothing
//   between calls.
// - A label-setting search in the manner of Dijkstra's, with these exact rules: the start row
//   gives every node its first label and route ([start, i] with the direct length); exactly
//   nodeCount iterations run; an open node is selected only while its label is below 9999; among
//   equal labels the lowest node number wins; every relaxation passes over all nodes, so NoLink
//   (999) counts as an ordinary length; a route replaces the known one only when strictly shorter;
//   the target's route is copied into route in every iteration. Total is summed from the matrix
//   in signed 16-bit arithmetic (wrapping), apart from the label.
// - Lengths 0..998 with 0 on the diagonal: route is a shortest route whenever one shorter than
//   999 exists, otherwise [start, target] with Total 999 (NoLink), which callers read as "not
//   connected". Of equally short routes the first found stays: the direct connection if it is
//   among them. From a node to itself: [n, n] with Total m[n][n].
// - nodeCount 0: route is left exactly as it was.
// - Arguments outside the conditions (nodeCount above 70, start or target 0 or above nodeCount):
//   nothing is read from the matrix; route becomes [start, target] with Total NoLink.
// - Negative lengths: the rules stay well defined but the result is not in general a shortest
//   route. A relaxation that would grow a route past entry 70 is not taken (label and route of
//   that node stay as they were), so Count always lies in 2..70 and every route starts at start,
//   ends at its node and has Total equal to the 16-bit sum of its legs.
// - Cost: when every length of the block is 0 or more and m[start][start] is 0 (checked on
//   every call by reading the block once), a vectorised search that stops at the target
//   (fast_route.h), well under a microsecond for 70 nodes; otherwise the reference search
//   (reference_search.h), O(nodeCount^2) label work plus the route copies. Both give the same
//   record.
// - Tested against every worked case, against Floyd-Warshall on seeded random networks, on
//   hostile matrices under the sanitizers, fast path against the reference search record for record
//   on seeded networks built to find differences, and by a fuzz target that compares both.
#pragma once

#include "shortpath/network.h"

void ShortestRoute(const DistanceMatrix& matrix, PathRecord& route, NodeNumber start,
                   NodeNumber target, std::uint8_t nodeCount);
