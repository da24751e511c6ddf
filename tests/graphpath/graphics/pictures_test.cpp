// Every picture made at build time loads with ShowBmp, has its intended size, and keeps the
// standard colours.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "screen_support.h"

#include <string>

namespace {

struct Bounds {
    int Width = 0, Height = 0;
};

// The picture's area: drawn over two different backgrounds, its pixels are the same both
// times and everything else differs.
Bounds ShownArea(const std::string& file) {
    FillScreen(0);
    ShowBmp(0, 0, file);
    const Framebuffer overBlack = Screen();
    FillScreen(15);
    ShowBmp(0, 0, file);
    Bounds bounds;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * ScreenWidth + x);
            if (overBlack.Pixels[i] == Screen().Pixels[i]) {
                bounds.Width = std::max(bounds.Width, x + 1);
                bounds.Height = std::max(bounds.Height, y + 1);
            }
        }
    }
    return bounds;
}

std::string PicturePath(const std::string& name) {
    return std::string(PICTURE_DIR) + "/" + name;
}

using PicturesTest = ScreenTest;

TEST_F(PicturesTest, EveryPictureLoadsWithItsSizeAndTheStandardColours) {
    const ColourTables standard = Colours();
    struct Case {
        std::string Name;
        int Width, MaxHeight;
    };
    std::vector<Case> cases = {{"header.bmp", 640, 40}};
    for (int k = 1; k <= 7; ++k) {
        cases.push_back({"icon" + std::to_string(k) + "a.bmp", 25, 21});
        cases.push_back({"icon" + std::to_string(k) + "b.bmp", 25, 21});
    }
    for (const Case& c : cases) {
        const Bounds shown = ShownArea(PicturePath(c.Name));
        EXPECT_EQ(shown.Width, c.Width) << c.Name;
        if (c.Width == 25) {
            EXPECT_EQ(shown.Height, 21) << c.Name;
        } else {
            EXPECT_GT(shown.Height, 20) << c.Name;
            EXPECT_LE(shown.Height, c.MaxHeight) << c.Name;
        }
        EXPECT_EQ(Colours().Dac, standard.Dac) << c.Name;
        EXPECT_EQ(Colours().PaletteRegisters, standard.PaletteRegisters) << c.Name;
    }
    const Bounds about = ShownArea(PicturePath("about.bmp"));
    EXPECT_GT(about.Width, 20);
    EXPECT_LE(about.Width, 31);
    EXPECT_GT(about.Height, 200);
    EXPECT_LE(about.Height, 301);
}

// A highlighted icon differs from its normal one in a large part of its pixels, not in a dot.
TEST_F(PicturesTest, HighlightedIconsAreUnmistakablyDifferent) {
    for (int k = 1; k <= 7; ++k) {
        const std::string number = std::to_string(k);
        ShowBmp(0, 0, PicturePath("icon" + number + "a.bmp"));
        ShowBmp(100, 0, PicturePath("icon" + number + "b.bmp"));
        int different = 0;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 25; ++x) {
                different += PixelAt(x, y) != PixelAt(100 + x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(different, 25 * 21 / 3) << "icon " << k;
    }
}

// Each normal icon has its own symbol.
TEST_F(PicturesTest, TheSevenIconsDifferFromEachOther) {
    std::vector<std::vector<int>> icons;
    for (int k = 1; k <= 7; ++k) {
        ShowBmp(0, 0, PicturePath("icon" + std::to_string(k) + "a.bmp"));
        std::vector<int> pixels;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 25; ++x) {
                pixels.push_back(PixelAt(x, y));
            }
        }
        for (std::size_t other = 0; other < icons.size(); ++other) {
            int different = 0;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                different += pixels[i] != icons[other][i] ? 1 : 0;
            }
            EXPECT_GT(different, 40) << "icons " << other + 1 << " and " << k;
        }
        icons.push_back(pixels);
    }
}

// The close mark sits inside the close area and stands out from the rest of the header.
TEST_F(PicturesTest, TheHeaderShowsACloseMarkInsideTheCloseArea) {
    ShowBmp(0, 0, PicturePath("header.bmp"));
    int closeColour = 0;
    int elsewhere = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            const bool inCloseArea = x >= 600 && y <= 30;
            if (PixelAt(x, y) == 4) {
                (inCloseArea ? closeColour : elsewhere) += 1;
            }
        }
    }
    EXPECT_GT(closeColour, 600); // most of the 40 x 31 area is red
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(PixelAt(620, 15), 15); // the middle of the white cross
}

} // namespace
