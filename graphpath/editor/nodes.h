// Nodes: the numbered circles on the canvas, placing them, finding the one under the cursor,
// choosing the start and the end node, and drawing a node.
#pragma once

#include "graphpath/editor/editor_state.h"
#include "shortpath/network.h"

#include <cstdint>

// Colours of node n as passed to the graphics, which use them modulo 16.
struct NodeColours {
    int Fill, Border, Label;
};
NodeColours ColoursOfNode(NodeNumber n);

// The lowest-numbered node whose 41 x 41 hit box holds the cursor now; 0 for none.
NodeNumber NodeUnderCursor();

// Handlers of ToolNode, ToolStart and ToolEnd for a press in the drawing area.
void PlaceNode();
void ChooseStart();
void ChooseEnd();

// Draws node n centred at (x, y) with the cursor hidden; leaves exclusive-or line drawing on.
void DrawNode(NodeNumber n, std::int16_t x, std::int16_t y);
