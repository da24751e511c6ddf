#include "graphpath/editor/screen_layout.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
    SetFillStyle(SolidFill, colour);
    Bar(x1, y1, x2, y2);
}

namespace {

// The editor's rectangles all lie within a pixel of the screen, well inside 16 bits.
std::int16_t Coordinate(int value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

void FillBox(const PixelRect& rect, std::int16_t colour) {
    FillBox(Coordinate(rect.Left), Coordinate(rect.Top), Coordinate(rect.Right),
            Coordinate(rect.Bottom), colour);
}

bool MouseInRect(const PixelRect& rect) {
    return MouseIn(Coordinate(rect.Left), Coordinate(rect.Top), Coordinate(rect.Right),
                   Coordinate(rect.Bottom));
}
