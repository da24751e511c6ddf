// The framebuffer and its drawing operations. Every operation clips to the screen (OnScreen,
// ScreenArea) and writes through Plot, which applies the write mode, so clipping and exclusive-or
// are right in one place for all of them.
#include "graphpath/graphics/graphics.h"

#include "graphpath/graphics/font8x8.h"
#include "graphpath/graphics/standard_colours.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

enum class WriteMode { Copy, Xor };

// The drawing and the fill colour once the screen is open: white.
constexpr std::uint8_t OpeningColour = 15;

// The one graphics state of the program.
struct GraphicsState {
    Framebuffer Screen;
    ColourTables Colours;
    bool Initialised = false;
    std::uint8_t DrawColour = OpeningColour;
    std::uint8_t FillColour = OpeningColour;
    WriteMode LineMode = WriteMode::Copy;
    std::uint64_t Version = 0;
    PixelRect Changed;
    DisplayDevice* Device = nullptr;
    GraphicsErrorHandler ErrorHandler = nullptr;
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

std::uint8_t ColourNumber(int colour) {
    return static_cast<std::uint8_t>(colour & ColourMask);
}

// True when the screen is open. Otherwise the platform's handler is told, before any drawing
// state is touched; it ends the program, and if it does not, the operation is left out.
bool RequireGraphics() {
    if (State().Initialised) {
        return true;
    }
    if (State().ErrorHandler != nullptr) {
        State().ErrorHandler(NotInitialisedMessage);
    }
    return false;
}

// The one pixel writer: clips, applies the mode, and counts changes for the platform.
void Plot(long long x, long long y, std::uint8_t colour, WriteMode mode) {
    if (!OnScreen(x, y)) {
        return;
    }
    GraphicsState& state = State();
    std::uint8_t& pixel = state.Screen.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
    const std::uint8_t value =
        mode == WriteMode::Xor ? static_cast<std::uint8_t>((pixel ^ colour) & ColourMask) : colour;
    if (pixel != value) {
        pixel = value;
        ++state.Version;
        PixelRect& changed = state.Changed;
        if (changed.Empty()) {
            changed = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x),
                       static_cast<int>(y)};
        } else {
            changed.Left = std::min(changed.Left, static_cast<int>(x));
            changed.Right = std::max(changed.Right, static_cast<int>(x));
            changed.Top = std::min(changed.Top, static_cast<int>(y));
            changed.Bottom = std::max(changed.Bottom, static_cast<int>(y));
        }
    }
}

// Bresenham along the major axis, started at the first step that can reach the screen: the
// position after i steps is (a0 + i, b0 + (2 i db + da) div (2 da)) in major/minor terms, so the
// error term at the first visible step is computed directly and the loop never walks more than
// one screen width of steps, whatever the coordinates.
void DrawLine(long long x1, long long y1, long long x2, long long y2, std::uint8_t colour,
              WriteMode mode) {
    const long long dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const long long dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const long long sx = x2 >= x1 ? 1 : -1;
    const long long sy = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long majorStart = xMajor ? x1 : y1;
    const long long majorStep = xMajor ? sx : sy;
    const long long majorLimit = xMajor ? ScreenWidth : ScreenHeight;

    // Steps i in [first, last] whose major coordinate lies on the screen.
    long long first = 0;
    long long last = major;
    if (majorStep > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }
    if (first > last) {
        return;
    }
    if (major == 0) {
        Plot(x1, y1, colour, mode);
        return;
    }
    const long long twoMajor = 2 * major;
    const long long twoMinor = 2 * minor;
    // first * twoMinor reaches 2^65 for the widest int coordinates, so this one product is
    // taken in 128 bits; both results are below 2^33 again.
    __extension__ using Wide = __int128;
    const Wide reach = static_cast<Wide>(first) * twoMinor + major;
    long long minorOffset = static_cast<long long>(reach / twoMajor);
    long long error = static_cast<long long>(reach % twoMajor);
    for (long long i = first; i <= last; ++i) {
        const long long a = majorStart + i * majorStep;
        const long long b = (xMajor ? y1 : x1) + minorOffset * (xMajor ? sy : sx);
        if (xMajor) {
            Plot(a, b, colour, mode);
        } else {
            Plot(b, a, colour, mode);
        }
        error += twoMinor;
        if (error >= twoMajor) {
            error -= twoMajor;
            ++minorOffset;
        }
    }
}

} // namespace

void SetDisplayDevice(DisplayDevice* device) {
    State().Device = device;
}

void SetGraphicsErrorHandler(GraphicsErrorHandler handler) {
    State().ErrorHandler = handler;
}

void InitGraph(int& driver, int /*mode*/, std::string_view /*driverPath*/) {
    GraphicsState& state = State();
    if (state.Device != nullptr && !state.Device->Open()) {
        state.Initialised = false;
        driver = -1; // the screen could not be opened; nothing is shown
        return;
    }
    state.Screen.Pixels.fill(0);
    for (std::size_t k = 0; k < state.Colours.PaletteRegisters.size(); ++k) {
        state.Colours.PaletteRegisters[k] = static_cast<std::uint8_t>(k);
    }
    state.Colours.Dac = StandardColours;
    state.DrawColour = OpeningColour;
    state.FillColour = OpeningColour;
    state.LineMode = WriteMode::Copy;
    state.Initialised = true;
    ++state.Version;
    state.Changed = ScreenArea;
}

void SetColor(int colour) {
    if (!RequireGraphics()) {
        return;
    }
    State().DrawColour = ColourNumber(colour);
}

// Only the solid pattern exists here; every pattern number fills solidly.
void SetFillStyle(int /*pattern*/, int colour) {
    if (!RequireGraphics()) {
        return;
    }
    State().FillColour = ColourNumber(colour);
}

void Bar(int x1, int y1, int x2, int y2) {
    if (!RequireGraphics()) {
        return;
    }
    // The two corners in either order, both included.
    const PixelRect r =
        PixelRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.Intersect(
            ScreenArea);
    const std::uint8_t colour = State().FillColour;
    for (int y = r.Top; y <= r.Bottom; ++y) {
        for (int x = r.Left; x <= r.Right; ++x) {
            Plot(x, y, colour, WriteMode::Copy);
        }
    }
}

// Midpoint circle: eight symmetric octants, an 8-connected outline with no gaps that a
// 4-connected fill could leak through.
void Circle(int x, int y, int radius) {
    if (!RequireGraphics()) {
        return;
    }
    if (radius < 0) {
        return;
    }
    const std::uint8_t colour = State().DrawColour;
    const long long cx = x;
    const long long cy = y;
    long long px = radius;
    long long py = 0;
    long long decision = 1 - px;
    while (py <= px) {
        const long long points[8][2] = {{cx + px, cy + py}, {cx - px, cy + py}, {cx + px, cy - py},
                                        {cx - px, cy - py}, {cx + py, cy + px}, {cx - py, cy + px},
                                        {cx + py, cy - px}, {cx - py, cy - px}};
        for (const auto& p : points) {
            Plot(p[0], p[1], colour, WriteMode::Copy);
        }
        ++py;
        if (decision < 0) {
            decision += 2 * py + 1;
        } else {
            --px;
            decision += 2 * (py - px) + 1;
        }
    }
}

// Breadth-first over 4-connected neighbours with an explicit queue: every pixel of the region
// that is not the border colour becomes the fill colour, whatever colour it had.
void FloodFill(int x, int y, int border) {
    if (!RequireGraphics()) {
        return;
    }
    if (!OnScreen(x, y)) {
        return;
    }
    GraphicsState& state = State();
    const std::uint8_t borderColour = ColourNumber(border);
    const std::uint8_t fill = state.FillColour;
    constexpr std::size_t PixelCount = ScreenWidth * ScreenHeight;
    static std::vector<std::uint8_t> seen(PixelCount);
    static std::vector<std::uint32_t> queue(PixelCount);
    std::fill(seen.begin(), seen.end(), std::uint8_t{0});

    const auto start = static_cast<std::uint32_t>(y * ScreenWidth + x);
    if (state.Screen.Pixels[start] == borderColour) {
        return;
    }
    std::size_t head = 0;
    std::size_t tail = 0;
    queue[tail++] = start;
    seen[start] = 1;
    while (head < tail) {
        const std::uint32_t at = queue[head++];
        const int px = static_cast<int>(at % ScreenWidth);
        const int py = static_cast<int>(at / ScreenWidth);
        Plot(px, py, fill, WriteMode::Copy);
        const int neighbours[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& n : neighbours) {
            if (!OnScreen(n[0], n[1])) {
                continue;
            }
            const auto index = static_cast<std::uint32_t>(n[1] * ScreenWidth + n[0]);
            if (seen[index] == 0 && state.Screen.Pixels[index] != borderColour) {
                seen[index] = 1;
                queue[tail++] = index; // each pixel enters once, so the queue never overflows
            }
        }
    }
}

PixelRect TextArea(int x, int y, std::string_view text) {
    const auto width = static_cast<int>(text.size()) * GlyphWidth;
    return {x, y, x + width - 1, text.empty() ? y - 1 : y + GlyphHeight - 1};
}

void OutTextXY(int x, int y, std::string_view text) {
    if (!RequireGraphics()) {
        return;
    }
    const std::uint8_t colour = State().DrawColour;
    long long left = x;
    for (const char c : text) {
        if (const Glyph* glyph = GlyphFor(c)) {
            for (int row = 0; row < GlyphHeight; ++row) {
                for (int column = 0; column < GlyphWidth; ++column) {
                    if (GlyphPixel(*glyph, row, column)) {
                        Plot(left + column, static_cast<long long>(y) + row, colour,
                             WriteMode::Copy);
                    }
                }
            }
        }
        left += GlyphWidth;
    }
}

void Line(int x1, int y1, int x2, int y2) {
    if (!RequireGraphics()) {
        return;
    }
    DrawLine(x1, y1, x2, y2, State().DrawColour, State().LineMode);
}

// XorMode selects exclusive-or; every other value selects copy.
void SetWriteMode(int mode) {
    if (!RequireGraphics()) {
        return;
    }
    State().LineMode = mode == XorMode ? WriteMode::Xor : WriteMode::Copy;
}

void PutPixel(int x, int y, int colour) {
    if (!RequireGraphics()) {
        return;
    }
    Plot(x, y, ColourNumber(colour), WriteMode::Copy);
}

const Framebuffer& Screen() {
    return State().Screen;
}
ColourTables& Colours() {
    return State().Colours;
}
std::uint64_t ScreenVersion() {
    return State().Version;
}
void MarkColoursChanged() {
    ++State().Version;
    State().Changed = ScreenArea; // every pixel may show another colour now
}

PixelRect TakeChangedArea() {
    const PixelRect changed = State().Changed;
    State().Changed = {};
    return changed;
}

std::array<ShownColour, ColourCount> ShownColours() {
    const ColourTables& colours = State().Colours;
    std::array<ShownColour, ColourCount> shown{};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const DacEntry& dac = colours.Dac[colours.PaletteRegisters[k] & ColourMask];
        shown[k] = {EightBitIntensity(dac.Red), EightBitIntensity(dac.Green),
                    EightBitIntensity(dac.Blue)};
    }
    return shown;
}
