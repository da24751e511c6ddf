// The window: installs the SDL display device and mouse driver behind the graphics and the
// mouse interface. The window opens when the program calls OpenGraphics.
#pragma once

#include <cstdint>
#include <vector>

void InstallSdlPlatform();

// Where the 640 x 480 screen sits in a drawable area of the given size in pixels: the largest
// whole-number scale that fits (a fraction when the area is smaller than the screen), centred,
// with the rest left black.
struct ScreenPlacement {
    double Scale = 1;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
ScreenPlacement PlaceScreen(int drawableWidth, int drawableHeight);

// The whole-number multiple of 640 x 480 a new window opens at on a display area of this size
// (at least 1).
int WindowScale(int usableWidth, int usableHeight);

// A drawable pixel mapped back to a screen pixel; outside the picture the result lies outside
// 0..639, 0..479, and the driver clamps it like every position.
void DrawableToScreen(const ScreenPlacement& placement, double drawableX, double drawableY,
                      int& screenX, int& screenY);

// For tests of the window: the window's contents as 0xRRGGBB pixels row by row, read back
// from its renderer; false when no window is open.
struct WindowPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};
bool ReadWindowPicture(WindowPicture& picture);
// Frames shown in the window so far.
std::uint64_t PresentedFrameCount();
