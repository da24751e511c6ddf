// How graphpath ends when its graphics are used before the screen opened: the message goes to
// standard output (the page shows what the program writes there), and the program ends with
// exit status 1. Both front ends, the window and the page, install it as the graphics' error
// handler (SetGraphicsErrorHandler, graphics.h); the drawing itself knows nothing of processes.
#pragma once

#include <string_view>

[[noreturn]] void EndWithGraphicsError(std::string_view message);
