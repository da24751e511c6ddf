// Where the screen goes in the window, and where a pointer in the window lands on the screen;
// no window needed.
#include "graphpath/window/screen_placement.h"

#include <gtest/gtest.h>

namespace {

// The spare room is halved and rounded down: 1279 x 959 fits scale 1 only, leaving 639 and 479, so
// the corner is 319, 239. The scale stops at 2 however large the window, and drops to 0.5 once
// either side is too small for 640 x 480.
TEST(ScreenPlacementInTheWindow, LargestWholeScaleCentred) {
    struct Case {
        int Width, Height;
        double Scale;
        int Left, Top;
    } const cases[] = {
        {640, 480, 1, 0, 0},        {1280, 960, 2, 0, 0},
        {1920, 1080, 2, 320, 60},   {800, 600, 1, 80, 60},
        {1279, 959, 1, 319, 239},   {1920, 1440, 2, 320, 240},
        {3840, 2160, 2, 1280, 600}, {32767, 32767, 2, 15743, 15903},
        {320, 240, 0.5, 0, 0},      {640, 240, 0.5, 160, 0},
    };
    for (const Case& c : cases) {
        const ScreenPlacement p = PlaceScreen(c.Width, c.Height);
        EXPECT_DOUBLE_EQ(p.Scale, c.Scale) << c.Width << "x" << c.Height;
        EXPECT_EQ(p.Left, c.Left) << c.Width << "x" << c.Height;
        EXPECT_EQ(p.Top, c.Top) << c.Width << "x" << c.Height;
        EXPECT_EQ(p.Width, static_cast<int>(640 * c.Scale));
        EXPECT_EQ(p.Height, static_cast<int>(480 * c.Scale));
    }
}

// The tighter side decides: 1920 x 1050 holds three widths but only two heights, giving 2. Unlike
// PlaceScreen, the result never drops below 1 here, even for an empty area.
TEST(ScreenPlacementInTheWindow, WindowOpensAtTheLargestMultipleThatFits) {
    EXPECT_EQ(WindowScale(1024, 768), 1);
    EXPECT_EQ(WindowScale(1920, 1050), 2);
    EXPECT_EQ(WindowScale(3840, 2100), 2); // at most twice the screen
    EXPECT_EQ(WindowScale(600, 400), 1);
    EXPECT_EQ(WindowScale(0, 0), 1);
}

// The placement's corner is subtracted, the rest divided by the scale and rounded down, not
// towards zero: at 1920 x 1080, 319.5 gives (319.5 - 320) / 2 = -0.25, so -1, just left of the
// screen rather than on column 0. Points beside the screen keep their true position, as 1900 gives
// 790; only values outside 16 bits are cut to -32768 or 32767.
TEST(ScreenPlacementInTheWindow, DrawablePixelsMapBackToScreenPixels) {
    struct Case {
        int Width, Height;
        double X, Y;
        int ScreenX, ScreenY;
    } const cases[] = {
        {1280, 960, 0.5, 0.5, 0, 0},
        {1280, 960, 1279.5, 959.5, 639, 479},
        {1280, 960, 201.5, 101.5, 100, 50},
        {1920, 1080, 320.5, 60.5, 0, 0},
        {1920, 1080, 319.5, 59.5, -1, -1},
        {1920, 1080, 1900, 1070, 790, 505},
        {320, 240, 160.5, 120.5, 321, 241},
        {1000, 800, 999.5, 0.5, 819, -160},
        {640, 480, -5000.5, 2e6, -5001, 32767},
        {640, 480, -1e9, -1e9, -32768, -32768},
    };
    for (const Case& c : cases) {
        int x = 0;
        int y = 0;
        DrawableToScreen(PlaceScreen(c.Width, c.Height), c.X, c.Y, x, y);
        EXPECT_EQ(x, c.ScreenX) << c.Width << "x" << c.Height << " at " << c.X << "," << c.Y;
        EXPECT_EQ(y, c.ScreenY) << c.Width << "x" << c.Height << " at " << c.X << "," << c.Y;
    }
}

} // namespace
