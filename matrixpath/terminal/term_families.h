// What a TERM value means to matrixpath: whether the screen writer's sequences suit the terminal,
// and how it shows the bright colours. The console's writers take the answers as plain
// arguments; only the terminal layer reads TERM.
#pragma once

#include <string_view>

// Whether the writer's sequences (cursor addressing, erase, scrolling by a line feed on the last
// row, SGR colours) suit a terminal of this TERM; a terminal it does not know, or one that
// cannot address the cursor (dumb), gets the plain-text transcript instead.
bool WriterKnowsTerm(std::string_view term);

// Whether bright colours (8..15) must be sent as bold plus 30..37 because the terminal knows
// only 8 colours (linux console, screen, vt100 and the like); otherwise they are 90..97.
bool BrightColoursAsBold(std::string_view term);
