// The screen as a display shows it: the colour numbers turned into 32-bit pixels through the
// colour tables, at the size the display gives the picture. At a whole-number multiple of
// 640 x 480 every screen pixel becomes a sharp square of display pixels; at any other size
// (below 640 x 480 above all) every display pixel is the average of the screen area it covers,
// so that thin lines and the strokes of text fade instead of vanishing. The window and the page
// both turn the screen into pixels here, and only the part that changed.
#pragma once

#include "graphpath/graphics/graphics.h"

#include <cstddef>
#include <cstdint>

// Where a 32-bit pixel keeps its 8-bit red, green and blue, and the bits always set in it.
struct PixelLayout {
    int RedShift = 16, GreenShift = 8, BlueShift = 0;
    std::uint32_t Opaque = 0xFF000000u;
};
// 0xAARRGGBB in a 32-bit word: SDL's RGB888 and ARGB8888.
inline constexpr PixelLayout XrgbLayout{16, 8, 0, 0xFF000000u};
// Red, green, blue and alpha bytes in this order in memory on a little-endian machine: a canvas's
// image data.
inline constexpr PixelLayout RgbaBytesLayout{0, 8, 16, 0xFF000000u};

// The picture's size in display pixels.
struct PictureSize {
    int Width = ScreenWidth, Height = ScreenHeight;
};

// The display pixels whose colour depends on the given part of the screen.
PixelRect PictureAreaShowing(const PixelRect& area, PictureSize size);

// Writes the display pixels of PictureAreaShowing(area, size): `out` is where the top-left pixel
// of that rectangle goes, and its rows are `pitch` bytes apart. Nothing else is written.
void DrawShownPicture(const PixelRect& area, PictureSize size, PixelLayout layout,
                      std::uint8_t* out, std::ptrdiff_t pitch);
