// For the window's tests and measurements only (library graphpath_window_readback): what the
// window shows, read back from its surface, and how many frames it has shown.
#pragma once

#include <cstdint>
#include <vector>

// The window's contents as 0xRRGGBB pixels row by row, as last sent to the display; false when
// no window is open or it has no pixels.
struct WindowPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};
bool ReadWindowPicture(WindowPicture& picture);

// Frames shown in the window so far.
std::uint64_t PresentedFrameCount();
