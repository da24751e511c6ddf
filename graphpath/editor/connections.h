// Connections: dragging a line from one node to another with a rubber band, and storing the
// connection's length in both directions of the matrix.
#pragma once

#include "graphpath/editor/editor_state.h"

#include <cstdint>

// The on-screen distance of the two centres divided by 9, rounded half away from zero, as the
// low 16 bits of that whole number.
std::int16_t ConnectionDistance(ScreenPoint from, ScreenPoint to);

// Handler of ToolConnect for a press in the drawing area; returns after the release.
void ConnectDrag();
