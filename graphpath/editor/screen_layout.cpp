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

PixelRect IconBox(std::uint8_t k) {
    // The icons stand in one column, 30 pixels apart; a box is 25 x 21 pixels, so 9 pixel rows
    // between two boxes belong to no icon.
    constexpr int Left = 20, Pitch = 30, TopAboveFirst = 40, Width = 25, Height = 21;
    const int top = Pitch * k + TopAboveFirst;
    return {Left, top, Left + Width - 1, top + Height - 1};
}

ScreenPoint NodeLabelCorner(NodeNumber n, ScreenPoint centre) {
    // Left of and above the centre: 5 pixels up, and 5 or 10 to the left for one or two digits.
    constexpr int LabelRise = 5, OneDigitShift = 5, TwoDigitShift = 10;
    const int shift = n < 10 ? OneDigitShift : TwoDigitShift;
    return {static_cast<std::int16_t>(centre.X - shift),
            static_cast<std::int16_t>(centre.Y - LabelRise)};
}

ScreenPoint ConnectionLabelCorner(ScreenPoint from, ScreenPoint to) {
    // Integer division truncates toward zero, as the label has always been placed.
    return {static_cast<std::int16_t>((from.X + to.X) / 2),
            static_cast<std::int16_t>((from.Y + to.Y) / 2)};
}
