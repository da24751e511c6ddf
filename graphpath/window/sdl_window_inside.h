// What the window layer shows of itself to its test-only read-back (window_readback.*), and
// to nothing else: the program's own code has no use for it.
#pragma once

#include <SDL.h>
#include <cstdint>

// The open window, or null.
SDL_Window* OpenWindow();
// Frames shown in the window so far.
std::uint64_t FramesShown();
