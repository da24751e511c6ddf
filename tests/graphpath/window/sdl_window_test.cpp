// The window platform under SDL's dummy video driver: what the window surface shows at each
// size, how events become mouse answers, and how the program ends.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"
#include "graphpath/graphics/palette.h"
#include "graphpath/window/sdl_window.h"
#include "screen_support.h"
#include "window_readback.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>

namespace {

std::uint32_t Widen(std::uint8_t six) {
    return static_cast<std::uint32_t>(six << 2 | six >> 4);
}
std::uint32_t Rgb(const DacEntry& dac) {
    return Widen(dac.Red) << 16 | Widen(dac.Green) << 8 | Widen(dac.Blue);
}

// The standard colours as the window shows them.
constexpr std::uint32_t StandardRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void DrawStripes() {
    for (int k = 0; k < 16; ++k) {
        SetFillStyle(1, k);
        Bar(k * 40, 0, k * 40 + 39, 479);
    }
}

// Polls as a waiting program does until the window has shown a new frame.
bool WaitForFrame() {
    const std::uint64_t before = PresentedFrameCount();
    MouseButtonInfo info;
    for (int i = 0; i < 1000 && PresentedFrameCount() == before; ++i) {
        MousePressInfo(2, info);
    }
    return PresentedFrameCount() != before;
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

class SdlWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        InstallSdlPlatform();
        OpenGraphics();
    }
    void SetUp() override {
        int driver = 9;
        InitGraph(driver, 2, ""); // fresh screen and colours; the window stays open
    }
    // The window's pixel at a screen position (the dummy display opens the window at scale 1).
    static std::uint32_t WindowPixel(const WindowPicture& picture, int x, int y) {
        return picture.Pixels[static_cast<std::size_t>(y * picture.Width + x)];
    }
};

TEST_F(SdlWindowTest, TheWindowShowsTheFramebufferThroughThePalette) {
    DrawStripes();
    ASSERT_TRUE(WaitForFrame());
    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(picture));
    ASSERT_EQ(picture.Width, ScreenWidth);
    ASSERT_EQ(picture.Height, ScreenHeight);
    for (int y = 0; y < ScreenHeight; y += 7) {
        for (int x = 0; x < ScreenWidth; ++x) {
            ASSERT_EQ(WindowPixel(picture, x, y), StandardRgb[x / 40]) << x << "," << y;
        }
    }
}

TEST_F(SdlWindowTest, APaletteChangeRecoloursWhatIsAlreadyDrawn) {
    DrawStripes();
    ASSERT_TRUE(WaitForFrame());
    const std::uint8_t red[] = {63, 0, 0};
    SetDacBlock(red, 1, 1);   // colour 1 becomes bright red
    SetPaletteRegister(2, 4); // colour 2 shows DAC register 4
    ASSERT_TRUE(WaitForFrame());
    WindowPicture picture;
    ASSERT_TRUE(ReadWindowPicture(picture));
    EXPECT_EQ(WindowPixel(picture, 60, 100), 0xFF0000u);
    EXPECT_EQ(WindowPixel(picture, 100, 100), StandardRgb[4]);
    EXPECT_EQ(WindowPixel(picture, 140, 100), StandardRgb[3]);

    // Drawn after the change, colour 1 shows the new colour as well.
    SetFillStyle(1, 1);
    Bar(600, 400, 639, 479);
    ASSERT_TRUE(WaitForFrame());
    ASSERT_TRUE(ReadWindowPicture(picture));
    EXPECT_EQ(WindowPixel(picture, 620, 450), Rgb(Colours().Dac[1]));
    EXPECT_EQ(WindowPixel(picture, 620, 450), 0xFF0000u);
}

// SDL's button events reach the driver with the positions they came with; buttons the program
// does not know are dropped.
TEST_F(SdlWindowTest, ButtonEventsReachTheCountersWithTheirPositions) {
    MouseButtonInfo info;
    MousePressInfo(0, info);
    MouseReleaseInfo(0, info); // start from no counts
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 7, 7);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 101, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 300, 50);
    const struct {
        bool press;
        std::uint16_t button;
        std::int16_t x, y;
    } expected[] = {{true, 0, 100, 200}, {true, 1, 5, 6}, {false, 0, 101, 200}, {true, 2, 300, 50}};
    for (const auto& e : expected) {
        if (e.press) {
            MousePressInfo(e.button, info);
        } else {
            MouseReleaseInfo(e.button, info);
        }
        EXPECT_EQ(info.Count, 1) << e.button;
        EXPECT_EQ(info.X, e.x) << e.button;
        EXPECT_EQ(info.Y, e.y) << e.button;
    }
    EXPECT_EQ(info.Status, 6);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5);
    MouseReleaseInfo(1, info);
    MouseReleaseInfo(2, info);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.Status, 0);
}

// Off the picture the position follows the pointer (the dummy window shows the screen at scale
// 1 from its top left).
TEST_F(SdlWindowTest, MotionOffThePictureKeepsItsPosition) {
    const int cases[][2] = {{700, -3}, {-50, 900}, {640, 0}, {320, 240}};
    for (const auto& c : cases) {
        PushMotion(c[0], c[1]);
        MouseButtonInfo info;
        MouseReleaseInfo(0, info); // takes the motion in
        std::int16_t x = -1;
        std::int16_t y = -1;
        MousePosition(x, y);
        EXPECT_EQ(x, c[0]);
        EXPECT_EQ(y, c[1]);
    }
}

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = 1;
    SDL_PushEvent(&event);
}

// Each way the window can lose the pointer in the middle of a drag ends it at once, where the
// pointer was last seen; the release the window sees later, if any, counts for nothing.
TEST_F(SdlWindowTest, LosingThePointerEndsADragWhereThePointerWasLastSeen) {
    const Uint8 ways[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                          SDL_WINDOWEVENT_HIDDEN};
    for (const Uint8 way : ways) {
        MouseButtonInfo info;
        MousePressInfo(0, info);
        MouseReleaseInfo(0, info); // start from no counts
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
        PushMotion(150, 120);
        PushWindowEvent(way);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 400);
        MousePressInfo(0, info);
        ASSERT_EQ(info.Count, 1) << int{way};
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, 1) << int{way};
        EXPECT_EQ(info.X, 150) << int{way};
        EXPECT_EQ(info.Y, 120) << int{way};
        EXPECT_EQ(info.Status, 0) << int{way};
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, 0) << int{way} << ": the late release counts for nothing";
    }
}

// Coming back (focus, pointer, shown), the window asks which buttons are really down once the
// program has taken in everything before, and releases the others where the pointer was last
// seen. None is down here: these pushed events never reached SDL's own button state.
TEST_F(SdlWindowTest, ComingBackTheWindowReleasesWhatTheWindowSystemHasUp) {
    const Uint8 ways[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN,
                          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_ENTER};
    for (const Uint8 way : ways) {
        MouseButtonInfo info;
        MousePressInfo(0, info);
        MouseReleaseInfo(0, info);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
        PushWindowEvent(way);
        PushMotion(150, 120);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 100); // seen: a release as usual
        MousePressInfo(0, info);
        ASSERT_EQ(info.Count, 1) << int{way};
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, 1) << int{way};
        EXPECT_EQ(info.X, 300) << int{way};

        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200);
        PushMotion(250, 220);
        PushWindowEvent(way); // and the release never comes
        MousePressInfo(0, info);
        ASSERT_EQ(info.Count, 1) << int{way};
        info.Count = 0;
        for (int i = 0; i < 10 && info.Count == 0; ++i) {
            MouseReleaseInfo(0, info); // quiet twice: the program is idle
        }
        EXPECT_EQ(info.Count, 1) << int{way};
        EXPECT_EQ(info.X, 250) << int{way};
        EXPECT_EQ(info.Y, 220) << int{way};
    }
}

// A burst far larger than the driver's queue, all waiting in SDL's queue: every click comes
// through, in order, each press with its own release.
TEST_F(SdlWindowTest, ABurstLargerThanTheQueueLosesNothing) {
    MouseButtonInfo info;
    MousePressInfo(0, info);
    MouseReleaseInfo(0, info);
    constexpr int Clicks = 1000;
    for (int i = 0; i < Clicks; ++i) {
        PushMotion(i % 600, 10);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, i % 600, 100 + i % 300);
        PushMotion(i % 600, 50);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, i % 600, 101 + i % 300);
    }
    int clicks = 0;
    for (; clicks < Clicks; ++clicks) {
        MousePressInfo(0, info);
        if (info.Count != 1 || info.Y != 100 + clicks % 300) {
            break;
        }
        MouseReleaseInfo(0, info);
        if (info.Count != 1 || info.Y != 101 + clicks % 300) {
            break;
        }
    }
    EXPECT_EQ(clicks, Clicks);
}

TEST_F(SdlWindowTest, TheSystemCursorFollowsTheHideShowCounter) {
    // The cursor was hidden at start; bring the counter to visible.
    for (int i = 0; i < 8 && SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE; ++i) {
        MouseShow();
    }
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    MouseHide();
    MouseHide();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    MouseShow();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    MouseShow();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// A program that draws between its waits: every change is shown, at most once per refresh.
TEST_F(SdlWindowTest, FramesAreShownAtMostOncePerRefreshAndNoneIsLost) {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(0, &mode);
    const int interval = 1000 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60);
    ASSERT_TRUE(WaitForFrame());
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t framesBefore = PresentedFrameCount();
    constexpr int Changes = 20;
    WindowPicture picture;
    for (int i = 0; i < Changes; ++i) {
        PutPixel(0, 0, 1 + i % 15);
        ASSERT_TRUE(WaitForFrame());
        ASSERT_TRUE(ReadWindowPicture(picture));
        ASSERT_EQ(WindowPixel(picture, 0, 0), StandardRgb[1 + i % 15]) << i;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    EXPECT_EQ(PresentedFrameCount() - framesBefore, std::uint64_t{Changes});
    EXPECT_GE(elapsed, (Changes - 1) * (interval - 1)) << "frames came faster than the display";
}

// Below 640 x 480 the window shows area averages: a one-pixel line fades instead of vanishing.
// Larger than twice the screen, the picture stays at twice its size, centred, with black around.
TEST_F(SdlWindowTest, TheWindowShowsThePictureShrunkenOrLetterboxed) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SetFillStyle(1, 0);
    Bar(0, 0, 639, 479);
    SetColor(15);
    Line(100, 0, 100, 479);
    WindowPicture picture;

    SDL_SetWindowSize(window, 416, 312);
    ASSERT_TRUE(WaitForFrame());
    ASSERT_TRUE(ReadWindowPicture(picture));
    ASSERT_EQ(picture.Width, 416);
    for (int y = 0; y < 312; y += 5) {
        ASSERT_EQ(WindowPixel(picture, 65, y), 0xA6A6A6u) << y; // 65 % of white
    }

    SDL_SetWindowSize(window, 2000, 1100);
    ASSERT_TRUE(WaitForFrame());
    ASSERT_TRUE(ReadWindowPicture(picture));
    ASSERT_EQ(picture.Width, 2000);
    // 1280 x 960 at (360, 70): the line's two window columns, and black all around.
    EXPECT_EQ(WindowPixel(picture, 360 + 200, 70), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(picture, 360 + 201, 1029), 0xFFFFFFu);
    EXPECT_EQ(WindowPixel(picture, 360 + 202, 500), 0x000000u);
    EXPECT_EQ(WindowPixel(picture, 1999, 1099), 0x000000u);
    EXPECT_EQ(WindowPixel(picture, 5, 500), 0x000000u);
    PushMotion(360 + 201, 70 + 10);
    std::int16_t sx = -1;
    std::int16_t sy = -1;
    MouseButtonInfo info;
    MousePressInfo(0, info); // takes the move in
    MousePosition(sx, sy);
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, 5);
    SDL_SetWindowSize(window, 640, 480);
    ASSERT_TRUE(WaitForFrame());
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheProgramWithExitCode0) {
    const Uint8 ways[] = {0, SDL_WINDOWEVENT_CLOSE};
    for (const Uint8 way : ways) {
        const ChildOutcome outcome = RunInChild([way] {
            SDL_Event event{};
            if (way == 0) {
                event.type = SDL_QUIT;
            } else {
                event.type = SDL_WINDOWEVENT;
                event.window.event = way;
            }
            SDL_PushEvent(&event);
            MouseButtonInfo info;
            MousePressInfo(0, info);
            std::fputs("still running\n", stdout);
            std::exit(3);
        });
        EXPECT_TRUE(outcome.Exited);
        EXPECT_EQ(outcome.ExitCode, 0) << int{way};
        EXPECT_EQ(outcome.Output, "");
    }
}

// A machine without a display: SDL would fall back to an invisible driver on its own, which
// must count as a screen that cannot be opened.
TEST(SdlWithoutDisplay, TheProgramGoesOnAndEndsAtTheFirstDrawingWithTheMessage) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + WINDOW_PROBE +
        " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, "started\nBGI Error: Graphics not initialized (use InitGraph)\n");
}

} // namespace
