// Where the 640 x 480 screen goes in a window: the placement geometry of the window, with no
// window system in it, so that it is tested on its own.
#pragma once

// The largest multiple of 640 x 480 the window shows the screen at; a larger window shows it at
// this size with black around it, so that what the window costs does not grow with its size.
inline constexpr int MaxWindowScale = 2;

// Where the 640 x 480 screen sits in a drawable area of the given size in pixels: the largest
// whole-number scale that fits, up to MaxWindowScale (a fraction when the area is smaller than
// the screen), centred, with the rest left black.
struct ScreenPlacement {
    double Scale = 1;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
ScreenPlacement PlaceScreen(int drawableWidth, int drawableHeight);

// The whole-number multiple of 640 x 480 a new window opens at on a display area of this size
// (at least 1, at most MaxWindowScale).
int WindowScale(int usableWidth, int usableHeight);

// A drawable pixel mapped back to a screen pixel. Outside the picture (the letterbox, or beyond
// the window while a button is held) the result lies off the screen, as far from it as the
// pointer is, so that a rubber band follows the pointer; it is kept within 16 bits.
void DrawableToScreen(const ScreenPlacement& placement, double drawableX, double drawableY,
                      int& screenX, int& screenY);
