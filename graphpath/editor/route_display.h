// The action of ToolCompute: the shortest route between the chosen start and end node, shown as
// the total in the distance box and the node numbers in the status line.
#pragma once

void ShowRoute();
