// The graphics services: one 640 x 480 screen of colour numbers 0..15, its colour tables, and
// the drawing operations the editor uses. No window code lives here; a DisplayDevice (the
// platform's window, or none in tests) is told when the screen opens.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

// The screen has 16 colours; a colour argument selects one by its low four bits.
inline constexpr int ColourCount = 16;
inline constexpr int ColourMask = ColourCount - 1;

// A rectangle of pixels, both corners included; empty when Right < Left or Bottom < Top. The one
// rectangle of the program: the screen's areas, the editor's regions, the part of the screen a
// platform has to show anew and the display pixels that show it.
struct PixelRect {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    constexpr bool Empty() const { return Right < Left || Bottom < Top; }
    constexpr int Width() const { return Empty() ? 0 : Right - Left + 1; }
    constexpr int Height() const { return Empty() ? 0 : Bottom - Top + 1; }
    constexpr bool Contains(long long x, long long y) const {
        return Left <= x && x <= Right && Top <= y && y <= Bottom;
    }
    // The pixels both rectangles hold; the empty rectangle PixelRect{} when they share none.
    constexpr PixelRect Intersect(const PixelRect& other) const {
        const PixelRect both{Left > other.Left ? Left : other.Left,
                             Top > other.Top ? Top : other.Top,
                             Right < other.Right ? Right : other.Right,
                             Bottom < other.Bottom ? Bottom : other.Bottom};
        return both.Empty() ? PixelRect{} : both;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The whole screen, and the one test of whether a position lies on it: the pixels that are
// drawn, and the positions where the mouse is on the picture.
inline constexpr PixelRect ScreenArea{0, 0, ScreenWidth - 1, ScreenHeight - 1};
constexpr bool OnScreen(long long x, long long y) {
    return ScreenArea.Contains(x, y);
}

// Colour numbers, row by row: Pixels[y * ScreenWidth + x].
struct Framebuffer {
    std::array<std::uint8_t, ScreenWidth * ScreenHeight> Pixels{};
};

// The two colour tables every pixel passes through on its way to the display: palette register
// k names a DAC register, and each DAC register holds red, green and blue of 0..63.
struct DacEntry {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const DacEntry&, const DacEntry&) = default;
};
struct ColourTables {
    std::array<std::uint8_t, ColourCount> PaletteRegisters{};
    std::array<DacEntry, ColourCount> Dac{};
};

// Where the screen is shown. InitGraph asks it to open; a device that cannot open leaves the
// graphics uninitialised. With no device set, the screen lives in memory only (tests).
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    virtual bool Open() = 0;
};
void SetDisplayDevice(DisplayDevice* device);

// Opens the screen: clears it to colour 0, colour 15, solid fill in 15, write mode 0, the
// standard 16 colours. The outcome is written back into driver and never needed by callers.
void InitGraph(int& driver, int mode, std::string_view driverPath);

// The write modes of SetWriteMode, and the one fill pattern of SetFillStyle.
inline constexpr int CopyMode = 0; // Line replaces the pixels
inline constexpr int XorMode = 1;  // Line combines its colour with the pixels by exclusive-or
inline constexpr int SolidFill = 1;

// What the operations below do when they are called before a successful InitGraph: each hands
// this message to the platform's handler, which ends the program (the window and the page
// install EndWithGraphicsError, graphics_error_exit.h). The drawing itself knows nothing of
// processes or streams; should the handler return, or none be set, the operation does nothing.
inline constexpr std::string_view NotInitialisedMessage =
    "BGI Error: Graphics not initialized (use InitGraph)";
using GraphicsErrorHandler = void (*)(std::string_view message);
void SetGraphicsErrorHandler(GraphicsErrorHandler handler);

// Every operation below takes colours modulo 16 and clips to the screen.
void SetColor(int colour);
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void FloodFill(int x, int y, int border);
void OutTextXY(int x, int y, std::string_view text);
// The rectangle OutTextXY(x, y, text) writes into, one 8 x 8 cell per character (not cut to the
// screen; empty for an empty text).
PixelRect TextArea(int x, int y, std::string_view text);
void Line(int x1, int y1, int x2, int y2);
void SetWriteMode(int mode); // CopyMode or XorMode; affects Line only
void PutPixel(int x, int y, int colour);

// Read side, for the platforms (no initialisation check).
const Framebuffer& Screen();
ColourTables& Colours();
// Grows on every change of a pixel or of the colour tables, so a platform can tell when to show.
std::uint64_t ScreenVersion();
// For the palette operations, when an entry of the colour tables has changed.
void MarkColoursChanged();

// The smallest rectangle holding every pixel changed since the previous call (the whole screen
// after a change of the colour tables or a new InitGraph), and starts over: what a platform
// has to show anew.
PixelRect TakeChangedArea();

// What each colour number shows now: through its palette register to a DAC entry, with red,
// green and blue widened from 0..63 to 0..255. Platforms turn the screen into pixels with it.
struct ShownColour {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};
std::array<ShownColour, ColourCount> ShownColours();
