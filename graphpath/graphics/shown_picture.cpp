// Both ways from screen pixels to display pixels. Along each axis a display pixel d of a picture
// D pixels long covers the screen interval [d S, (d + 1) S) in units of 1 / D screen pixels
// (S = 640 or 480), and screen pixel i covers [i D, (i + 1) D); the overlap of the two is the
// weight of screen pixel i in display pixel d, and the weights of one display pixel add up to S.
#include "graphpath/graphics/shown_picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

struct Span {
    long long First = 0, Last = -1; // display pixels along one axis, both included
};

// The display pixels along one axis whose interval meets screen pixels first..last.
Span DisplaySpan(long long first, long long last, long long screenLength, long long length) {
    Span span;
    span.First = std::max(0LL, first * length / screenLength);
    span.Last = std::min(length - 1, ((last + 1) * length - 1) / screenLength);
    return span;
}

// One screen pixel's share of a display pixel along one axis.
struct Tap {
    int Source = 0;
    std::uint32_t Weight = 0;
};

// For every display pixel of the span, the screen pixels it covers and their weights; the taps
// of display pixel span.First + k start at starts[k] and end at starts[k + 1].
void Taps(const Span& span, long long screenLength, long long length, std::vector<Tap>& taps,
          std::vector<std::size_t>& starts) {
    taps.clear();
    starts.clear();
    for (long long d = span.First; d <= span.Last; ++d) {
        starts.push_back(taps.size());
        const long long from = d * screenLength;
        const long long to = (d + 1) * screenLength;
        for (long long i = from / length; i <= (to - 1) / length && i < screenLength; ++i) {
            const long long overlap = std::min(to, (i + 1) * length) - std::max(from, i * length);
            if (overlap > 0) {
                taps.push_back({static_cast<int>(i), static_cast<std::uint32_t>(overlap)});
            }
        }
    }
    starts.push_back(taps.size());
}

// The whole-number multiple of the screen the size is, or 0.
int WholeScale(PictureSize size) {
    if (size.Width <= 0 || size.Width % ScreenWidth != 0) {
        return 0;
    }
    const int scale = size.Width / ScreenWidth;
    return size.Height == scale * ScreenHeight ? scale : 0;
}

std::uint32_t Pack(PixelLayout layout, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return layout.Opaque | red << layout.RedShift | green << layout.GreenShift |
           blue << layout.BlueShift;
}

// Where the display pixels of an area go: At(x, y) is display pixel (x, y), for (x, y) in Area.
struct Output {
    std::uint8_t* Out;
    std::ptrdiff_t Pitch;
    PixelRect Area;
    std::uint32_t* At(long long x, long long y) const {
        return reinterpret_cast<std::uint32_t*>(Out +
                                                static_cast<std::ptrdiff_t>(y - Area.Top) * Pitch) +
               (x - Area.Left);
    }
};

void DrawScaled(const PixelRect& area, int scale, PixelLayout layout, const Output& output) {
    const std::array<ShownColour, ColourCount> shown = ShownColours();
    std::array<std::uint32_t, ColourCount> lookup{};
    for (std::size_t k = 0; k < lookup.size(); ++k) {
        lookup[k] = Pack(layout, shown[k].Red, shown[k].Green, shown[k].Blue);
    }
    const Framebuffer& screen = Screen();
    const std::size_t rowBytes =
        static_cast<std::size_t>(area.Right - area.Left + 1) * scale * sizeof(std::uint32_t);
    for (int y = area.Top; y <= area.Bottom; ++y) {
        const long long top = static_cast<long long>(y) * scale;
        const long long left = static_cast<long long>(area.Left) * scale;
        std::uint32_t* first = output.At(left, top);
        std::uint32_t* out = first;
        const std::uint8_t* in = &screen.Pixels[static_cast<std::size_t>(y * ScreenWidth)];
        for (int x = area.Left; x <= area.Right; ++x) {
            const std::uint32_t pixel = lookup[in[x] & ColourMask];
            for (int k = 0; k < scale; ++k) {
                *out++ = pixel;
            }
        }
        for (int k = 1; k < scale; ++k) {
            std::memcpy(output.At(left, top + k), first, rowBytes);
        }
    }
}

void DrawAveraged(const PixelRect& area, PictureSize size, PixelLayout layout,
                  const Output& output) {
    const std::array<ShownColour, ColourCount> shown = ShownColours();
    const Framebuffer& screen = Screen();
    const Span columns = DisplaySpan(area.Left, area.Right, ScreenWidth, size.Width);
    const Span rows = DisplaySpan(area.Top, area.Bottom, ScreenHeight, size.Height);
    std::vector<Tap> columnTaps, rowTaps;
    std::vector<std::size_t> columnStarts, rowStarts;
    Taps(columns, ScreenWidth, size.Width, columnTaps, columnStarts);
    Taps(rows, ScreenHeight, size.Height, rowTaps, rowStarts);
    constexpr std::uint32_t Total = ScreenWidth * ScreenHeight; // the weights of one pixel
    for (long long dy = rows.First; dy <= rows.Last; ++dy) {
        const auto r = static_cast<std::size_t>(dy - rows.First);
        for (long long dx = columns.First; dx <= columns.Last; ++dx) {
            const auto c = static_cast<std::size_t>(dx - columns.First);
            std::uint32_t red = 0, green = 0, blue = 0;
            for (std::size_t j = rowStarts[r]; j < rowStarts[r + 1]; ++j) {
                const std::uint8_t* line =
                    &screen.Pixels[static_cast<std::size_t>(rowTaps[j].Source * ScreenWidth)];
                for (std::size_t i = columnStarts[c]; i < columnStarts[c + 1]; ++i) {
                    const std::uint32_t weight = rowTaps[j].Weight * columnTaps[i].Weight;
                    const ShownColour& colour = shown[line[columnTaps[i].Source] & ColourMask];
                    red += weight * colour.Red;
                    green += weight * colour.Green;
                    blue += weight * colour.Blue;
                }
            }
            *output.At(dx, dy) = Pack(layout, (red + Total / 2) / Total,
                                      (green + Total / 2) / Total, (blue + Total / 2) / Total);
        }
    }
}

} // namespace

PixelRect PictureAreaShowing(const PixelRect& area, PictureSize size) {
    const PixelRect clipped = area.Intersect(ScreenArea);
    if (clipped.Empty() || size.Width <= 0 || size.Height <= 0) {
        return {};
    }
    const Span columns = DisplaySpan(clipped.Left, clipped.Right, ScreenWidth, size.Width);
    const Span rows = DisplaySpan(clipped.Top, clipped.Bottom, ScreenHeight, size.Height);
    return {static_cast<int>(columns.First), static_cast<int>(rows.First),
            static_cast<int>(columns.Last), static_cast<int>(rows.Last)};
}

void DrawShownPicture(const PixelRect& area, PictureSize size, PixelLayout layout,
                      std::uint8_t* out, std::ptrdiff_t pitch) {
    const PixelRect clipped = area.Intersect(ScreenArea);
    if (clipped.Empty() || size.Width <= 0 || size.Height <= 0 || out == nullptr) {
        return;
    }
    const Output output{out, pitch, PictureAreaShowing(clipped, size)};
    if (const int scale = WholeScale(size); scale > 0) {
        DrawScaled(clipped, scale, layout, output);
    } else {
        DrawAveraged(clipped, size, layout, output);
    }
}
