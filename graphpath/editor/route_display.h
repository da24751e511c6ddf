// The action of ToolCompute: the shortest route between the chosen start and end node, shown as
// the total in the distance box and the node numbers in the status line.
#pragma once

#include "shortpath/network.h"

void ShowRoute();

// Whether the compute tool shows a search's record from start to end as a route with its total:
// every real route between two different nodes, 0 and 999 and more included. The same node as
// start and end, and the search's no-route record, give the "Tidak Terhubung" message instead.
bool ShownAsRoute(const DistanceMatrix& matrix, const PathRecord& route, NodeNumber start,
                  NodeNumber end);
