// The screen turned into display pixels: sharp squares at whole-number scales, area averages at
// other sizes, only the part that changed, and the record of what changed.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/palette.h"
#include "graphpath/graphics/shown_picture.h"
#include "screen_support.h"

#include <vector>

namespace {

// A picture buffer of display pixels, every pixel first set to a value no drawing produces.
struct Picture {
    explicit Picture(PictureSize size)
        : Size(size), Pixels(static_cast<std::size_t>(size.Width * size.Height), Untouched) {}
    static constexpr std::uint32_t Untouched = 0x12345678;
    PictureSize Size;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y * Size.Width + x)];
    }
    void Draw(const PixelRect& area, PixelLayout layout = XrgbLayout) {
        const PixelRect shown = PictureAreaShowing(area, Size);
        const std::size_t at = static_cast<std::size_t>(shown.Top * Size.Width + shown.Left);
        DrawShownPicture(area, Size, layout, reinterpret_cast<std::uint8_t*>(&Pixels[at]),
                         static_cast<std::ptrdiff_t>(Size.Width * sizeof(std::uint32_t)));
    }
};

constexpr PixelRect Whole{0, 0, ScreenWidth - 1, ScreenHeight - 1};

std::uint32_t Grey(std::uint32_t level) {
    return 0xFF000000u | level << 16 | level << 8 | level;
}

using ShownPictureTest = ScreenTest;

TEST_F(ShownPictureTest, WholeScalesShowEveryScreenPixelAsASquareThroughThePalette) {
    for (int k = 0; k < 16; ++k) {
        SetFillStyle(1, k);
        Bar(k * 40, 0, k * 40 + 39, 479);
    }
    const std::uint8_t red[] = {63, 0, 0};
    SetDacBlock(red, 1, 1); // colour 1 shows bright red
    const std::array<ShownColour, ColourCount> shown = ShownColours();
    for (const int scale : {1, 2, 3}) {
        Picture picture({ScreenWidth * scale, ScreenHeight * scale});
        picture.Draw(Whole);
        for (int x = 0; x < ScreenWidth * scale; x += 7) {
            const ShownColour& c = shown[static_cast<std::size_t>(x / scale / 40)];
            const std::uint32_t expected =
                0xFF000000u | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
            ASSERT_EQ(picture.At(x, 0), expected) << scale << ": " << x;
            ASSERT_EQ(picture.At(x, ScreenHeight * scale - 1), expected) << scale << ": " << x;
        }
        EXPECT_EQ(picture.At(40 * scale, 5), 0xFFFF0000u);
    }
}

TEST_F(ShownPictureTest, TheCanvasLayoutPutsRedInTheFirstByte) {
    PutPixel(0, 0, 4); // red, 170
    Picture picture({ScreenWidth, ScreenHeight});
    picture.Draw({0, 0, 0, 0}, RgbaBytesLayout);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.Pixels.data());
    EXPECT_EQ(bytes[0], 170);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
}

// Only the display pixels of the changed part are written, at any size.
TEST_F(ShownPictureTest, OnlyThePixelsShowingTheAreaAreWritten) {
    const struct {
        PictureSize Size;
        PixelRect Area;
        PixelRect Expected;
    } cases[] = {
        {{640, 480}, {10, 20, 12, 21}, {10, 20, 12, 21}},
        {{1280, 960}, {10, 20, 12, 21}, {20, 40, 25, 43}},
        {{320, 240}, {10, 20, 12, 21}, {5, 10, 6, 10}},
        {{416, 312}, {100, 0, 100, 479}, {65, 0, 65, 311}},
        {{1280, 960}, {630, 470, 700, 900}, {1260, 940, 1279, 959}}, // cut to the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureAreaShowing(c.Area, c.Size), c.Expected);
        Picture picture(c.Size);
        picture.Draw(c.Area);
        for (int y = 0; y < c.Size.Height; ++y) {
            for (int x = 0; x < c.Size.Width; ++x) {
                const bool inside = c.Expected.Contains(x, y);
                ASSERT_EQ(picture.At(x, y) != Picture::Untouched, inside)
                    << c.Size.Width << " wide, at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(PictureAreaShowing({}, {640, 480}), PixelRect{});
}

// At 0.65 a one-pixel line covers 65 % of one display column: it shows as a grey of 65 % of its
// white in every row, where nearest-neighbour shrinking would drop it.
TEST_F(ShownPictureTest, ShrunkenOnePixelLinesFadeInsteadOfVanishing) {
    SetFillStyle(1, 0);
    Bar(0, 0, 639, 479);
    SetColor(15);
    Line(100, 0, 100, 479);
    Picture picture({416, 312});
    picture.Draw(Whole);
    for (int y = 0; y < 312; ++y) {
        ASSERT_EQ(picture.At(65, y), Grey(166)) << y; // 255 x 0.65, rounded
        ASSERT_EQ(picture.At(64, y), Grey(0)) << y;
        ASSERT_EQ(picture.At(66, y), Grey(0)) << y;
    }
}

TEST_F(ShownPictureTest, AreaAveragesOfSimplePatterns) {
    // A white-and-black checkerboard of single pixels is an even grey at half size.
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            PutPixel(x, y, (x + y) % 2 == 0 ? 15 : 0);
        }
    }
    Picture half({320, 240});
    half.Draw(Whole);
    EXPECT_EQ(half.At(0, 0), Grey(128));
    EXPECT_EQ(half.At(319, 239), Grey(128));
    // One colour stays exactly that colour at any size.
    SetFillStyle(1, 9);
    Bar(0, 0, 639, 479);
    Picture odd({333, 250});
    odd.Draw(Whole);
    for (const std::uint32_t pixel : odd.Pixels) {
        ASSERT_EQ(pixel, 0xFF5555FFu);
    }
}

// Text at half size: every column of a glyph that holds a stroke leaves a mark in the display
// column it falls in, so no stroke of "Jarak" is lost.
TEST_F(ShownPictureTest, NoStrokeOfShrunkenTextVanishes) {
    SetFillStyle(1, 7);
    Bar(0, 0, 639, 479);
    SetColor(4);
    OutTextXY(10, 400, "Jarak");
    Picture half({320, 240});
    half.Draw(Whole);
    const std::uint32_t background = Grey(170);
    for (int x = 10; x < 10 + 5 * 8; ++x) {
        bool stroke = false;
        for (int y = 400; y < 408; ++y) {
            stroke = stroke || PixelAt(x, y) == 4;
        }
        if (!stroke) {
            continue;
        }
        bool shown = false;
        for (int y = 200; y < 204; ++y) {
            shown = shown || half.At(x / 2, y) != background;
        }
        EXPECT_TRUE(shown) << "the strokes in screen column " << x;
    }
}

TEST_F(ShownPictureTest, TheChangedAreaHoldsEveryChangedPixelAndStartsOver) {
    TakeChangedArea();
    EXPECT_TRUE(TakeChangedArea().Empty());
    SetColor(2);
    Line(300, 100, 200, 150);
    PutPixel(-5, 10, 3); // off the screen: no change
    EXPECT_EQ(TakeChangedArea(), (PixelRect{200, 100, 300, 150}));
    EXPECT_TRUE(TakeChangedArea().Empty());
    PutPixel(5, 5, PixelAt(5, 5)); // the same colour again: no change
    EXPECT_TRUE(TakeChangedArea().Empty());
    SetPaletteRegister(3, 4); // every pixel may look different now
    EXPECT_EQ(TakeChangedArea(), Whole);
}

} // namespace
