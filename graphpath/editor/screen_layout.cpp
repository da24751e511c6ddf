#include "graphpath/editor/screen_layout.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour) {
    SetFillStyle(SolidFill, colour);
    Bar(x1, y1, x2, y2);
}

void FillBox(const ScreenRect& rect, std::int16_t colour) {
    FillBox(rect.X1, rect.Y1, rect.X2, rect.Y2, colour);
}

bool MouseInRect(const ScreenRect& rect) {
    return MouseIn(rect.X1, rect.Y1, rect.X2, rect.Y2);
}
