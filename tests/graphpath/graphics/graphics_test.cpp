// Pixel tests of the drawing operations on the in-memory screen.
#include "graphpath/graphics/font8x8.h"
#include "graphpath/graphics/graphics.h"
#include "screen_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel of the given colour.
Points PixelsOf(int colour) {
    Points points;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (PixelAt(x, y) == colour) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

// A screen with something different in every region, so that changes show.
void PaintStripes() {
    // Stripe k fills columns 40k to 40k + 39, so sixteen stripes end at column 639 and the colour
    // at any x is x / 40. The exclusive-or test relies on that formula. The fill style is left at
    // colour 15.
    for (int k = 0; k < 16; ++k) {
        SetFillStyle(1, k);
        Bar(k * 40, 0, k * 40 + 39, 479);
    }
}

using GraphicsTest = ScreenTest;

TEST(PixelRectangles, TheIntersectionHoldsThePixelsOfBothAndIsEmptyWithoutAny) {
    // Corners are inclusive on all four sides: a rectangle starting at x = 30 still shares one
    // column with this box, one starting at 31 shares none.
    const PixelRect box{10, 20, 30, 40};
    const struct {
        const char* What;
        PixelRect Other, Expected;
    } cases[] = {
        {"overlapping", {25, 35, 50, 60}, {25, 35, 30, 40}},
        {"inside", {12, 22, 14, 24}, {12, 22, 14, 24}},
        {"around", {0, 0, 100, 100}, box},
        {"sharing one column", {30, 0, 40, 100}, {30, 20, 30, 40}},
        {"beside", {31, 20, 40, 40}, {}},
        {"below", {10, 41, 30, 50}, {}},
        {"empty", {}, {}},
        {"reversed corners", {30, 40, 10, 20}, {}},
    };
    // Each pair is intersected both ways round, so the result may not depend on which rectangle is
    // the receiver. Where nothing overlaps, the expected value is the default rectangle; for
    // "beside", a bare maximum and minimum would give left 31 and right 30.
    for (const auto& c : cases) {
        EXPECT_EQ(box.Intersect(c.Other), c.Expected) << c.What;
        EXPECT_EQ(c.Other.Intersect(box), c.Expected) << c.What;
    }
    EXPECT_TRUE(ScreenArea.Contains(0, 0) && ScreenArea.Contains(639, 479));
    // Each point is one step outside a different edge. Only the first names its type; the braced
    // ones after it take the same one.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) {
        EXPECT_FALSE(OnScreen(x, y)) << x << "," << y;
    }
}

TEST_F(GraphicsTest, InitGraphClearsAndSetsColour15SolidFillAndCopyMode) {
    // Pixels, pen, fill and write mode are all moved off the values checked below, so a setting
    // that InitGraph failed to reset would show.
    PaintStripes();
    SetColor(3);
    SetFillStyle(1, 4);
    SetWriteMode(1);
    int driver = 9;
    InitGraph(driver, 2, "");
    EXPECT_EQ(PixelsOf(0).size(), std::size_t{ScreenWidth * ScreenHeight});

    // The 6 lies under the line to tell the modes apart: exclusive-or with 15 would leave 9 here,
    // copying leaves 15.
    PutPixel(100, 100, 6);
    Line(100, 100, 101, 100); // copy mode: replaces the 6 with 15, no exclusive-or
    EXPECT_EQ(PixelAt(100, 100), 15);
    EXPECT_EQ(PixelAt(101, 100), 15);
    // No SetFillStyle comes before this bar, so its colour shows the fill that InitGraph set in
    // place of the 4 chosen above.
    Bar(10, 10, 11, 11);
    EXPECT_EQ(PixelAt(11, 11), 15);
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_EQ(Colours().PaletteRegisters[k], k);
    }
    // Components run from 0 to 63, so white is 63, 63, 63 and not 255.
    EXPECT_EQ(Colours().Dac[0], (DacEntry{0, 0, 0}));
    EXPECT_EQ(Colours().Dac[6], (DacEntry{42, 21, 0})); // brown
    EXPECT_EQ(Colours().Dac[15], (DacEntry{63, 63, 63}));
}

TEST_F(GraphicsTest, BarIncludesBothCornersInEitherOrder) {
    SetFillStyle(1, 5);
    // Both corners are given with the larger value first. Columns 10 to 12 and rows 20 to 25 are 3
    // by 6, or 18 pixels.
    Bar(12, 25, 10, 20);
    const Points filled = PixelsOf(5);
    EXPECT_EQ(filled.size(), std::size_t{3 * 6});
    EXPECT_TRUE(filled.count({10, 20}) && filled.count({12, 25}) && filled.count({12, 20}));
    EXPECT_FALSE(filled.count({13, 25}) || filled.count({12, 26}) || filled.count({9, 20}));
}

TEST_F(GraphicsTest, BarClipsAtTheScreenEdges) {
    struct Case {
        int X1, Y1, X2, Y2;
        std::size_t Pixels;
    } const cases[] = {
        {0, 0, 640, 480, std::size_t{ScreenWidth * ScreenHeight}}, // the whole background
        {60, 441, 640, 480, std::size_t{580 * 39}},                // the status line
        {-10, -10, 1, 1, 4},
        {639, 479, 700, 900, 1},
        {640, 0, 700, 479, 0}, // wholly off the screen
        {-30000, 100, 30000, 100, std::size_t{ScreenWidth}},
    };
    // Expected counts follow from inclusive corners cut to columns 0 to 639 and rows 0 to 479. For
    // 60,441 to 640,480 that leaves columns 60 to 639 and rows 441 to 479, which is 580 by 39; for
    // -10,-10 to 1,1 it leaves 2 by 2.
    for (const Case& c : cases) {
        // Colour 9 from the case before must be gone, or it would be counted again.
        FillScreen(0);
        SetFillStyle(1, 9);
        Bar(c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(PixelsOf(9).size(), c.Pixels)
            << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
    }
}

TEST_F(GraphicsTest, CircleOfRadius20IsAClosedSymmetricRing) {
    SetColor(15);
    Circle(100, 100, 20);
    const Points ring = PixelsOf(15);
    // This has to stop the test on failure, since the walk below dereferences the first element of
    // the ring.
    ASSERT_FALSE(ring.empty());
    for (const auto& [x, y] : ring) {
        const int dx = x - 100;
        const int dy = y - 100;
        // Symmetric in both axes and the diagonal.
        EXPECT_TRUE(ring.count({100 - dx, 100 + dy}) && ring.count({100 + dx, 100 - dy}) &&
                    ring.count({100 + dy, 100 + dx}))
            << dx << "," << dy;
        // Pixels sit on whole coordinates, so the distance can only be near 20; the tolerance of
        // 0.75 allows for that rounding but not for a ring displaced by a whole pixel.
        EXPECT_NEAR(std::hypot(dx, dy), 20.0, 0.75) << dx << "," << dy;
    }
    for (const auto& p : {std::pair{120, 100}, {80, 100}, {100, 120}, {100, 80}}) {
        EXPECT_TRUE(ring.count(p));
    }
    // Closed: walking the ring from one pixel through 8-connected neighbours reaches all of it.
    Points reached{*ring.begin()};
    std::vector<std::pair<int, int>> todo{*ring.begin()};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // The insertion succeeds only the first time a pixel is met, so each one joins the
                // list at most once and the walk ends. The centre step, dx = dy = 0, is already in
                // the set and adds nothing.
                if (ring.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second) {
                    todo.push_back({x + dx, y + dy});
                }
            }
        }
    }
    EXPECT_EQ(reached.size(), ring.size());
}

TEST_F(GraphicsTest, CircleIsClippedAndIgnoresTheWriteMode) {
    FillScreen(5);
    SetWriteMode(1);
    SetColor(3);
    Circle(0, 0, 20);
    EXPECT_EQ(PixelAt(20, 0), 3); // copied, not 5 ^ 3
    EXPECT_EQ(PixelAt(0, 20), 3);
    // Counted after clipping, so this is the part of the ring that lies on the screen, and the
    // baseline for the two calls that must draw nothing.
    const std::size_t ring = PixelsOf(3).size();
    Circle(5000, 5000, 20); // wholly outside: nothing
    Circle(300, 300, -1);   // no radius: nothing
    EXPECT_EQ(PixelsOf(3).size(), ring);
    // Colours 3 and 5 together make up the whole screen, so no pixel holds a third colour such as
    // 6, which is 5 ^ 3.
    EXPECT_EQ(PixelsOf(5).size() + ring, std::size_t{ScreenWidth * ScreenHeight});
}

// A node as the editor draws it: outline, then a fill up to the outline, over whatever lies in
// the circle already.
TEST_F(GraphicsTest, FloodFillInsideACircleStaysInsideAndPaintsOverOtherColours) {
    SetColor(7);
    Line(40, 100, 160, 100); // a connection line through the circle
    SetColor(11);
    OutTextXY(92, 90, "12"); // a label inside the circle
    SetColor(14);
    Circle(100, 100, 20);
    SetFillStyle(1, 1);
    // Only colour 14 stops the fill. The 7 of the line and the 11 of the label are therefore
    // painted over instead of shielding what lies behind them.
    FloodFill(100, 100, 14);

    for (int y = 70; y <= 130; ++y) {
        for (int x = 70; x <= 130; ++x) {
            const double d = std::hypot(x - 100, y - 100);
            // Distances from 19 to 21 are left unchecked because the outline's own rounded pixels
            // fall there; everything nearer must be filled and everything farther untouched.
            if (d < 19.0) {
                EXPECT_EQ(PixelAt(x, y), 1) << "inside at " << x << "," << y;
            }
            if (d > 21.0) {
                const int expected = (y == 100) ? 7 : 0;
                EXPECT_EQ(PixelAt(x, y), expected) << "outside at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(PixelAt(120, 100), 14); // the outline stays
    EXPECT_EQ(PixelAt(40, 100), 7);
}

TEST_F(GraphicsTest, FloodFillEdgeCases) {
    // The whole empty screen, without recursion.
    SetFillStyle(1, 2);
    // No pixel has the border colour 15, so the screen edges are all that bounds the fill.
    FloodFill(320, 240, 15);
    EXPECT_EQ(PixelsOf(2).size(), std::size_t{ScreenWidth * ScreenHeight});

    // Starting on the border colour, or off the screen, changes nothing.
    FillScreen(0);
    SetColor(4);
    Circle(100, 100, 20);
    SetFillStyle(1, 9);
    FloodFill(120, 100, 4);
    FloodFill(-1, 100, 4);
    FloodFill(640, 480, 4);
    EXPECT_TRUE(PixelsOf(9).empty());

    // The border colour is taken modulo 16 too: 20 is 4.
    FloodFill(100, 100, 20);
    EXPECT_EQ(PixelAt(100, 100), 9);
    // A point outside the circle: had 20 not matched the outline's 4, the fill would have run
    // through and reached it.
    EXPECT_EQ(PixelAt(200, 200), 0);

    // Fill colour equal to a colour inside the region still spreads through it.
    FillScreen(0);
    SetFillStyle(1, 3);
    Bar(0, 0, 639, 10);
    SetFillStyle(1, 3);
    FloodFill(5, 300, 15);
    EXPECT_EQ(PixelsOf(3).size(), std::size_t{ScreenWidth * ScreenHeight});
}

// Reference walk: every step of the line, position i on the major axis and the minor axis
// rounded to the nearest pixel (halves away from the start), with no clipping shortcut.
Points ReferenceLine(long long x1, long long y1, long long x2, long long y2) {
    Points points;
    // Differences are taken in 64 bits, and as magnitudes, so the divisions below work on
    // non-negative numbers.
    const long long dx = std::llabs(x2 - x1);
    const long long dy = std::llabs(y2 - y1);
    const long long steps = std::max(dx, dy);
    for (long long i = 0; i <= steps; ++i) {
        long long x = x1;
        long long y = y1;
        // A line of a single point has no steps, and dividing by them would be a division by zero;
        // the start point is used as it is.
        if (steps > 0) {
            const long long major = steps;
            // Adding major before dividing by 2 * major rounds to the nearest pixel; on the longer
            // axis the result is exactly i. From 100,100 to 10,95, dx is 90 and dy is 5: at i = 9,
            // minorX is 1710 / 180 = 9 and minorY is 180 / 180 = 1, giving pixel 91,99. The half
            // step went away from the start.
            const long long minorX = (2 * i * dx + major) / (2 * major);
            const long long minorY = (2 * i * dy + major) / (2 * major);
            // The sign is applied after rounding, so halves go away from the start in both
            // directions.
            x = x1 + (x2 >= x1 ? minorX : -minorX);
            y = y1 + (y2 >= y1 ? minorY : -minorY);
        }
        // Off-screen pixels are dropped one by one after being computed, so clipping cannot shift
        // the rounding of those that remain.
        if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
            points.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return points;
}

TEST_F(GraphicsTest, LinesMatchAFullWalkInEveryDirectionAndAtEveryEdge) {
    const int cases[][4] = {
        {100, 100, 100, 100},  {100, 100, 200, 100}, {100, 100, 100, 50},   {100, 100, 190, 130},
        {190, 130, 100, 100},  {100, 100, 130, 190}, {100, 100, 70, 190},   {100, 100, 10, 95},
        {0, 0, 639, 479},      {639, 0, 0, 479},     {-50, -40, 700, 500},  {-2000, 240, 3000, 250},
        {320, -900, 330, 900}, {600, 460, 900, 470}, {-100, -100, -10, -5},
    };
    for (const auto& c : cases) {
        FillScreen(0);
        SetColor(12);
        Line(c[0], c[1], c[2], c[3]);
        // Comparing whole sets catches missing pixels as well as extra ones.
        EXPECT_EQ(PixelsOf(12), ReferenceLine(c[0], c[1], c[2], c[3]))
            << c[0] << "," << c[1] << " - " << c[2] << "," << c[3];
    }
}

TEST_F(GraphicsTest, LinesWithExtremeCoordinatesStayOnTheRightRow) {
    SetColor(10);
    // The ends are 4294967294 apart, more than a 32-bit int can hold. The reference walk would
    // take that many steps, so pixels are counted instead.
    Line(-2147483647, 240, 2147483647, 240);
    EXPECT_EQ(PixelsOf(10).size(), std::size_t{ScreenWidth});
    EXPECT_EQ(PixelAt(0, 240), 10);
    EXPECT_EQ(PixelAt(639, 240), 10);
    // Row 240 was drawn in the same colour and would otherwise be counted with the column.
    FillScreen(0);
    SetColor(10);
    Line(320, -2147483647, 320, 2147483647);
    EXPECT_EQ(PixelsOf(10).size(), std::size_t{ScreenHeight});
}

TEST_F(GraphicsTest, ExclusiveOrLineDrawnTwiceRestoresTheScreen) {
    PaintStripes();
    SetColor(7);
    SetWriteMode(1);
    // A copy, since the lines below change the screen itself.
    const Framebuffer before = Screen();
    const int lines[][4] = {{10, 10, 630, 470},
                            {600, 5, 20, 400},
                            {300, 300, 300, 300},
                            {0, 240, 639, 240},
                            {-20, 50, 700, 60}};
    for (const auto& l : lines) {
        Line(l[0], l[1], l[2], l[3]);
        Line(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(Screen().Pixels, before.Pixels)
            << l[0] << "," << l[1] << " - " << l[2] << "," << l[3];
    }
    // Drawn once, each pixel of the line is the old colour exclusive-or 7.
    Line(0, 240, 639, 240);
    // Restoring after two draws would also hold if Line drew nothing, or touched a pixel twice in
    // one pass; a single draw rules out both. At x = 200 the stripe is 5, and 5 ^ 7 is 2.
    for (int x = 0; x < ScreenWidth; ++x) {
        EXPECT_EQ(PixelAt(x, 240), (x / 40) ^ 7) << x;
    }
}

TEST_F(GraphicsTest, WriteModeLeavesEveryOperationButLineAlone) {
    FillScreen(5);
    SetWriteMode(1);
    SetFillStyle(1, 3);
    Bar(10, 10, 20, 20);
    PutPixel(30, 30, 3);
    SetColor(3);
    OutTextXY(40, 40, "#");
    Circle(100, 100, 10);
    SetFillStyle(1, 3);
    FloodFill(100, 100, 3);
    EXPECT_EQ(PixelAt(15, 15), 3);
    EXPECT_EQ(PixelAt(30, 30), 3);
    EXPECT_EQ(PixelAt(100, 100), 3);
    EXPECT_EQ(PixelAt(110, 100), 3);
    EXPECT_TRUE(PixelsOf(5 ^ 3).empty()); // nothing was combined
    Line(200, 200, 210, 200);
    EXPECT_EQ(PixelAt(205, 200), 5 ^ 3);
    // The row now holds 6. Copying puts 3 there, while a mode still at exclusive-or would give 6 ^
    // 3 = 5.
    SetWriteMode(0);
    Line(200, 200, 210, 200);
    EXPECT_EQ(PixelAt(205, 200), 3);
}

TEST_F(GraphicsTest, OutTextXYSetsOnlyGlyphPixels) {
    FillScreen(5);
    SetColor(14);
    const std::string text = "Node 1 ke Node 2: A-z~";
    OutTextXY(8, 100, text);
    for (std::size_t n = 0; n < text.size(); ++n) {
        const Glyph* glyph = GlyphFor(text[n]);
        ASSERT_NE(glyph, nullptr);
        // Rows -1 and GlyphHeight lie just above and below the text, where the background must be
        // untouched.
        for (int row = -1; row <= GlyphHeight; ++row) {
            for (int column = 0; column < GlyphWidth; ++column) {
                const int x = 8 + static_cast<int>(n) * 8 + column;
                const bool set = row >= 0 && row < GlyphHeight && GlyphPixel(*glyph, row, column);
                EXPECT_EQ(PixelAt(x, 100 + row), set ? 14 : 5)
                    << text[n] << " " << row << "," << column;
            }
        }
    }
    EXPECT_EQ(PixelAt(7, 100), 5);
}

TEST_F(GraphicsTest, TextIsClippedAndUnprintableCharactersOnlyAdvance) {
    SetColor(15);
    OutTextXY(-4, -3, "MM");
    OutTextXY(636, 476, "MM");
    EXPECT_FALSE(PixelsOf(15).empty()); // parts of the first M at the top left
    for (const auto& [x, y] : PixelsOf(15)) {
        // Cells are 8 pixels wide. At the top left the two letters cover columns -4 to 11 and rows
        // -3 to 4. At the bottom right only the first has columns on the screen, from 636; the
        // second would start at 644.
        EXPECT_TRUE((x < 12 && y < 5) || (x >= 636 && y >= 476)) << x << "," << y;
    }
    FillScreen(0);
    SetColor(15);
    OutTextXY(100, 100, std::string("\x01\tA\x7f", 4));
    Points expected;
    const Glyph& a = *GlyphFor('A');
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (GlyphPixel(a, row, column)) {
                // The A is the third character, so two unprintable ones have moved it 16 pixels,
                // from 100 to 116.
                expected.insert({116 + column, 100 + row});
            }
        }
    }
    EXPECT_EQ(PixelsOf(15), expected);
}

// TextArea holds every pixel OutTextXY sets: the web page keeps the labels it names clear of its
// overlay.
TEST_F(GraphicsTest, TextAreaHoldsEveryPixelTheTextSets) {
    struct Case {
        int X, Y;
        const char* Text;
        PixelRect Area;
    };
    // The right edge is X + 8 * length - 1: two characters from 145 end at 160. With no text it
    // falls one short of the left edge, 9 against 10, which makes the area empty.
    const Case cases[] = {{145, 100, "10", {145, 100, 160, 107}},
                          {95, 95, "1", {95, 95, 102, 102}},
                          {300, 200, "69 - 70", {300, 200, 355, 207}},
                          {10, 10, "", {10, 10, 9, 9}}};
    for (const Case& c : cases) {
        FillScreen(0);
        SetColor(15);
        OutTextXY(c.X, c.Y, c.Text);
        const PixelRect area = TextArea(c.X, c.Y, c.Text);
        EXPECT_EQ(area, c.Area) << c.Text;
        int set = 0;
        for (const auto& [x, y] : PixelsOf(15)) {
            EXPECT_TRUE(area.Contains(x, y)) << c.Text << ": " << x << "," << y;
            ++set;
        }
        EXPECT_EQ(set == 0, area.Empty()) << c.Text;
    }
}

TEST(Font, EveryPrintableCharacterHasAGlyphAndOnlyTheSpaceIsEmpty) {
    for (int code = 0; code < 256; ++code) {
        // Where char is signed, codes from 128 up arrive as negative values, and the lookup must
        // still answer null for them.
        const Glyph* glyph = GlyphFor(static_cast<char>(code));
        if (code < 32 || code > 126) {
            EXPECT_EQ(glyph, nullptr) << code;
            continue;
        }
        ASSERT_NE(glyph, nullptr) << code;
        int set = 0;
        for (const std::uint8_t row : *glyph) {
            set += __builtin_popcount(row);
            // The lowest bit of a row is its rightmost column; keeping it clear leaves a gap
            // between neighbouring letters.
            EXPECT_EQ(row & 1, 0) << "column 7 is kept clear, character " << code;
        }
        EXPECT_EQ(set == 0, code == ' ') << code;
    }
    // Distinct shapes for the characters the editor writes most.
    EXPECT_NE(*GlyphFor('0'), *GlyphFor('O'));
    EXPECT_NE(*GlyphFor('1'), *GlyphFor('l'));
    EXPECT_NE(*GlyphFor('1'), *GlyphFor('I'));
}

TEST_F(GraphicsTest, ColourArgumentsAreTakenModulo16) {
    // 74 is 4 * 16 + 10, so colour 10 is expected. The 90 used for the circle is 5 * 16 + 10 and
    // comes to the same.
    SetColor(74);
    Line(0, 0, 9, 0);
    SetFillStyle(1, 74);
    Bar(0, 2, 9, 2);
    PutPixel(0, 4, 74);
    PutPixel(1, 4, -6); // low four bits of -6 are 10 too
    SetColor(74);
    OutTextXY(0, 10, "|");
    SetColor(74 + 16);
    Circle(100, 100, 5);
    for (const auto& p : {std::pair{5, 0}, {5, 2}, {0, 4}, {1, 4}, {3, 10}, {105, 100}}) {
        EXPECT_EQ(PixelAt(p.first, p.second), 10) << p.first << "," << p.second;
    }
    // No pixel may keep the unreduced 74.
    EXPECT_TRUE(PixelsOf(74 % 256).empty());
}

TEST_F(GraphicsTest, ScreenVersionGrowsOnlyWhenSomethingChanges) {
    const std::uint64_t start = ScreenVersion();
    // Writing the colour a pixel already has must not count as a change, nor must the bar of 0
    // over 0 below.
    PutPixel(1, 1, 0); // already 0
    SetFillStyle(1, 0);
    Bar(0, 0, 10, 10);
    EXPECT_EQ(ScreenVersion(), start);
    PutPixel(1, 1, 3);
    EXPECT_GT(ScreenVersion(), start);
    const std::uint64_t afterPixel = ScreenVersion();
    // Raises the version although no pixel differs, so a change of colours alone is noticed too.
    MarkColoursChanged();
    EXPECT_GT(ScreenVersion(), afterPixel);
}

// The screen could not be opened: every operation hands the message to the platform's handler
// and, should the handler return, draws and changes nothing.
class RefusingDevice : public DisplayDevice {
public:
    bool Open() override { return false; }
};

// At namespace scope because the handler is a plain function and cannot capture a local list.
std::vector<std::string> HandedMessages;
void RecordMessage(std::string_view message) {
    // The text is copied into a string, since a view does not own its characters.
    HandedMessages.emplace_back(message);
}

TEST(GraphicsNotInitialised, EveryOperationHandsTheMessageToThePlatformAndDoesNothing) {
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"SetColor", [] { SetColor(1); }},          {"SetFillStyle", [] { SetFillStyle(1, 2); }},
        {"Bar", [] { Bar(0, 0, 10, 10); }},         {"Circle", [] { Circle(10, 10, 5); }},
        {"FloodFill", [] { FloodFill(1, 1, 15); }}, {"OutTextXY", [] { OutTextXY(1, 1, "x"); }},
        {"Line", [] { Line(0, 0, 5, 5); }},         {"SetWriteMode", [] { SetWriteMode(1); }},
        {"PutPixel", [] { PutPixel(1, 1, 1); }},
    };
    // First a start without a device, for a cleared screen to compare with; then the refusing
    // device makes the second InitGraph fail.
    SetDisplayDevice(nullptr);
    int driver = 9;
    InitGraph(driver, 2, "");
    const Framebuffer before = Screen();
    RefusingDevice device;
    SetDisplayDevice(&device);
    InitGraph(driver, 2, "");
    SetGraphicsErrorHandler(RecordMessage);
    const std::uint64_t version = ScreenVersion();
    for (const auto& [name, run] : operations) {
        // Cleared before each operation, so the comparison demands exactly one message from each.
        HandedMessages.clear();
        run();
        EXPECT_EQ(HandedMessages,
                  std::vector<std::string>{"BGI Error: Graphics not initialized (use InitGraph)"})
            << name;
    }
    EXPECT_EQ(ScreenVersion(), version);
    EXPECT_EQ(Screen().Pixels, before.Pixels);

    // With no handler, the operations still draw nothing.
    SetGraphicsErrorHandler(nullptr);
    Bar(0, 0, 639, 479);
    EXPECT_EQ(ScreenVersion(), version);
    // The device is a local variable, so its pointer must be withdrawn before the test returns; no
    // fixture does it here.
    SetDisplayDevice(nullptr);
}

} // namespace
