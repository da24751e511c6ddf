/*
 * Fits the screen's picture into a window and maps pointer positions back through the same
 * placement, so DrawableToScreen needs the placement made for the current drawable size.
 */
#include "graphpath/window/screen_placement.h"

#include "graphpath/graphics/graphics.h"

#include <algorithm>
#include <cmath>

int WindowScale(int usableWidth, int usableHeight) {
    return std::clamp(std::min(usableWidth / ScreenWidth, usableHeight / ScreenHeight), 1,
                      MaxWindowScale);
}

ScreenPlacement PlaceScreen(int drawableWidth, int drawableHeight) {
    ScreenPlacement placement;
    // Division rounds down: 1500 x 1000 gives scale 2, a 1280 x 960 picture at 110, 20; 320 x 480
    // gives 0 and takes the fraction 0.5 below.
    const int whole =
        std::min({drawableWidth / ScreenWidth, drawableHeight / ScreenHeight, MaxWindowScale});
    if (whole >= 1) {
        placement.Scale = whole;
    } else {
        placement.Scale = std::min(static_cast<double>(drawableWidth) / ScreenWidth,
                                   static_cast<double>(drawableHeight) / ScreenHeight);
    }
    // An empty drawable gives scale 0, by which DrawableToScreen would divide.
    if (placement.Scale <= 0) {
        placement.Scale = 1;
    }
    placement.Width = static_cast<int>(std::lround(ScreenWidth * placement.Scale));
    placement.Height = static_cast<int>(std::lround(ScreenHeight * placement.Scale));
    placement.Left = (drawableWidth - placement.Width) / 2;
    placement.Top = (drawableHeight - placement.Height) / 2;
    return placement;
}

void DrawableToScreen(const ScreenPlacement& placement, double drawableX, double drawableY,
                      int& screenX, int& screenY) {
    // Floor keeps points just outside the picture off the screen: with Left 110 and scale 2, 109.5
    // gives -0.25, so -1, where truncation would give 0.
    const double x = std::floor((drawableX - placement.Left) / placement.Scale);
    const double y = std::floor((drawableY - placement.Top) / placement.Scale);
    constexpr double Lowest = -32768, Highest = 32767; // what a position query can answer
    screenX = static_cast<int>(std::clamp(x, Lowest, Highest));
    screenY = static_cast<int>(std::clamp(y, Lowest, Highest));
}
