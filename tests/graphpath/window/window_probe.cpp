// A small program on the window platform, for the tests and measurements in a real X server:
// it opens the screen, draws sixteen colour stripes, shows the cursor, and answers every press
// of the left button with a line on standard output and a mark at the press position.
// A press in the top-right corner (600, 0)-(640, 30) ends it, as does closing the window.
//
// Lines written: "started" before the screen opens; "shown T" when the first frame is on
// screen; "press X Y T" for each press; "shown T" when the frame answering it is on screen. T is
// CLOCK_MONOTONIC in microseconds.
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"
#include "graphpath/window/sdl_window.h"
#include "window_readback.h"

#include <cstdio>
#include <ctime>

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void DrawStripes() {
    for (int k = 0; k < 16; ++k) {
        SetFillStyle(1, k);
        Bar(k * 40, 0, k * 40 + 39, 479);
    }
    SetColor(15);
    OutTextXY(8, 464, "graphpath window probe");
}

// Waits for the frame that shows the latest drawing and reports it.
void ReportShown(std::uint64_t framesBefore) {
    MouseButtonInfo info;
    while (PresentedFrameCount() == framesBefore) {
        MousePressInfo(2, info); // the middle button is never used here
    }
    std::printf("shown %lld\n", Now());
    std::fflush(stdout);
}

} // namespace

int main() {
    InstallSdlPlatform();
    std::puts("started");
    std::fflush(stdout);
    OpenGraphics();
    DrawStripes();
    MouseShow();
    ReportShown(0);
    MouseButtonInfo info;
    int mark = 14;
    for (;;) {
        MouseReleaseInfo(0, info);
        MousePressInfo(0, info);
        if (info.Count == 0) {
            continue;
        }
        std::int16_t x = 0;
        std::int16_t y = 0;
        MousePosition(x, y);
        std::printf("press %d %d %lld\n", x, y, Now());
        std::fflush(stdout);
        if (MouseIn(600, 0, 640, 30)) {
            return 0;
        }
        const std::uint64_t frames = PresentedFrameCount();
        // White and yellow by turns, so that every press changes the screen, even in one spot.
        mark = mark == 15 ? 14 : 15;
        MouseHide();
        SetFillStyle(1, mark);
        Bar(x - 1, y - 1, x + 1, y + 1);
        MouseShow();
        ReportShown(frames);
    }
}
