// The tool palette: seven picture icons on the left, the highlight of the current tool, and the
// three tools that act at once on a press in the panel (about, clear, compute).
#pragma once

#include "graphpath/editor/screen_layout.h"

#include <cstdint>

// Shows the normal picture of every icon; used once at start-up.
void DrawPaletteIcons();

// A press in the palette panel: moves the highlight to the icon hit, if it is not the current
// one, then runs the current tool's immediate action.
void PalettePress();

// ToolClear's action: empties the network, the canvas, the boxes and the status line.
void ClearNetwork();
