// The fixed layout of the editor's 640 x 480 screen: the regions, the icons' boxes, the size of a
// node, where texts and numbers go, and FillBox. A rectangle includes both corners; some reach
// one pixel past the screen edge, which the graphics clip. The web page's tool row and steps
// panel read their positions here too.
#pragma once

#include "graphpath/editor/editor_state.h"
#include "graphpath/graphics/graphics.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr PixelRect WholeScreen{0, 0, 640, 480};
inline constexpr PixelRect CloseArea{600, 0, 640, 30};
inline constexpr PixelRect Canvas{60, 40, 600, 440};
inline constexpr PixelRect DrawingArea{80, 60, 580, 420};
inline constexpr PixelRect PalettePanel{15, 65, 50, 275};
inline constexpr PixelRect StartBox{20, 310, 50, 330};
inline constexpr PixelRect EndBox{20, 360, 50, 380};
inline constexpr PixelRect DistanceBox{20, 410, 50, 430};
inline constexpr PixelRect StatusLine{60, 441, 640, 480};
inline constexpr PixelRect AboutStrip{610, 100, 640, 400};

// Colours of the default palette that the layout uses.
inline constexpr int BackgroundColour = 7; // boxes, status line, background
inline constexpr int CanvasColour = 0;
inline constexpr int PanelColour = 8;
inline constexpr int LabelColour = 4;
// The drawing colour selected again after a box number, a message, a distance label or the
// about picture; only DrawNode leaves its label colour selected.
inline constexpr int DefaultDrawColour = 7;

// Where the numbers and messages are written (top-left corner of the text).
inline constexpr std::int16_t StartNumberX = 25, StartNumberY = 320;
inline constexpr std::int16_t EndNumberX = 25, EndNumberY = 370;
inline constexpr std::int16_t TotalX = 20, TotalY = 420;
inline constexpr std::int16_t StatusX = 80, StatusY = 460;

// The four labels of the start-up screen, in the order they are written, in LabelColour.
struct ScreenLabel {
    std::int16_t X, Y;
    std::string_view Text;
};
inline constexpr std::array<ScreenLabel, 4> StartUpLabels{{
    {14, 300, "Awal"},  // above the start box
    {10, 350, "Akhir"}, // above the end box
    {10, 400, "Jarak"}, // above the distance box
    {10, 460, "Ket :"}, // left of the status line
}};

// Top-left corner and hit box of icon k (1..7): (20, 30k + 40)-(44, 30k + 60).
PixelRect IconBox(std::uint8_t k);

// A node's circle, around its centre; its hit box reaches as far on every side (41 x 41).
inline constexpr int NodeRadius = 20;

// The top-left corner of node n's number, written around the node's centre.
ScreenPoint NodeLabelCorner(NodeNumber n, ScreenPoint centre);

// The top-left corner of a connection's length label: the middle of the line between the two
// centres.
ScreenPoint ConnectionLabelCorner(ScreenPoint from, ScreenPoint to);

// Top-left corners of the pictures shown outside the palette: the title strip, which holds the
// close area, and the about picture in the about strip.
inline constexpr std::int16_t HeaderPictureX = 0, HeaderPictureY = 0;
inline constexpr std::int16_t AboutPictureX = AboutStrip.Left, AboutPictureY = AboutStrip.Top;

// Solid fill of the rectangle (x1, y1)-(x2, y2) in the given colour.
void FillBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::int16_t colour);
void FillBox(const PixelRect& rect, std::int16_t colour);

// Whether the cursor lies in the rectangle now.
bool MouseInRect(const PixelRect& rect);
