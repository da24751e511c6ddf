// The SDL window behind the graphics and the mouse interface: a display device that opens the
// window, and a counting mouse driver that takes in SDL's events on every query, shows the
// framebuffer through the palette when it has changed (at most once per display refresh),
// follows the cursor's show/hide counter with the system cursor, and ends the program with exit
// code 0 when the window is closed.
#include "graphpath/window/sdl_window.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Longest wait of a press or release query that finds nothing new. An event ends the wait at
// once, so these bound only how often an idle program turns its loop: a few ms while the user
// is at work, a little longer once nothing has happened for a second, which keeps a waiting
// program well below 1 % of a core (every turn costs SDL a look at the display connection).
constexpr Uint64 ActiveWaitMs = 4;
constexpr Uint64 QuietWaitMs = 10;
constexpr Uint64 QuietAfterMs = 1000;

class SdlPlatform final : public DisplayDevice, public CountingMouseDriver {
public:
    bool Open() override;
    bool ReadPicture(WindowPicture& picture);
    std::uint64_t Frames() const { return FrameCount; }
    static void Shutdown();

protected:
    void Pump() override;
    void CursorVisibilityChanged(bool visible) override;

private:
    bool TakeEvent(const SDL_Event& event);
    bool DrainEvents();
    bool PresentIfDue();
    void Present();
    void MoveToWindowPoint(int x, int y);
    Uint64 MsUntilPresentAllowed() const;

    static SDL_Window* Window;
    static SDL_Renderer* Renderer;
    static SDL_Texture* Texture;
    std::uint64_t ShownVersion = 0;
    bool RepaintNeeded = true;
    Uint64 LastPresentMs = 0;
    Uint64 LastNewsMs = 0;
    Uint64 FrameIntervalMs = 17; // 60 Hz, when the display does not tell
    std::uint64_t FrameCount = 0;
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> Rgb{};
};

SDL_Window* SdlPlatform::Window = nullptr;
SDL_Renderer* SdlPlatform::Renderer = nullptr;
SDL_Texture* SdlPlatform::Texture = nullptr;

SdlPlatform& Platform() {
    static SdlPlatform platform;
    return platform;
}

// The drivers SDL falls back to on its own when there is no display: nothing would be seen.
bool IsInvisibleDriver(const char* name) {
    return name != nullptr &&
           (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool SdlPlatform::Open() {
    if (Window != nullptr) {
        return true;
    }
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverRequested = requested != nullptr && *requested != '\0';
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (!driverRequested && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    // The largest whole multiple of 640 x 480 that fits the display, centred on it; checked
    // again once the window exists, because its frame takes room on the display too.
    SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = WindowScale(usable.w, usable.h);
    Window = SDL_CreateWindow("graphpath", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              ScreenWidth * scale, ScreenHeight * scale,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(Window, &top, &left, &bottom, &right) == 0) {
        const int framed = WindowScale(usable.w - left - right, usable.h - top - bottom);
        if (framed < scale) {
            scale = framed;
            const int width = ScreenWidth * scale;
            const int height = ScreenHeight * scale;
            SDL_SetWindowSize(Window, width, height);
            SDL_SetWindowPosition(Window, usable.x + left + (usable.w - left - right - width) / 2,
                                  usable.y + top + (usable.h - top - bottom - height) / 2);
        }
    }
    SDL_SetWindowMinimumSize(Window, ScreenWidth / 4, ScreenHeight / 4);

    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer != nullptr) {
        Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    ScreenWidth, ScreenHeight);
    }
    if (Texture == nullptr) {
        Shutdown();
        return false;
    }
    SDL_SetTextureScaleMode(Texture, SDL_ScaleModeNearest);

    // One frame per refresh of the window's display, the interval rounded up.
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Window));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        FrameIntervalMs = static_cast<Uint64>((1000 + mode.refresh_rate - 1) / mode.refresh_rate);
    }
    SDL_ShowCursor(CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_ShowWindow(Window);
    static bool shutdownRegistered = false;
    if (!shutdownRegistered) {
        std::atexit(Shutdown);
        shutdownRegistered = true;
    }
    RepaintNeeded = true;
    LastPresentMs = 0;
    return true;
}

void SdlPlatform::Shutdown() {
    if (Texture != nullptr) {
        SDL_DestroyTexture(Texture);
        Texture = nullptr;
    }
    if (Renderer != nullptr) {
        SDL_DestroyRenderer(Renderer);
        Renderer = nullptr;
    }
    if (Window != nullptr) {
        SDL_DestroyWindow(Window);
        Window = nullptr;
    }
    SDL_Quit();
}

void SdlPlatform::CursorVisibilityChanged(bool visible) {
    if (Window != nullptr) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlPlatform::MoveToWindowPoint(int x, int y) {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(Window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(Renderer, &drawableWidth, &drawableHeight);
    // Events come in window points; on a HiDPI display a point covers several drawable pixels.
    const double toPixelsX = windowWidth > 0 ? static_cast<double>(drawableWidth) / windowWidth : 1;
    const double toPixelsY =
        windowHeight > 0 ? static_cast<double>(drawableHeight) / windowHeight : 1;
    int screenX = 0, screenY = 0;
    DrawableToScreen(PlaceScreen(drawableWidth, drawableHeight), (x + 0.5) * toPixelsX,
                     (y + 0.5) * toPixelsY, screenX, screenY);
    MoveTo(screenX, screenY);
}

// True when the event is news for the program: a mouse event or a change of the window.
bool SdlPlatform::TakeEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        std::exit(0); // closing the window ends the program, as the close area does
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            std::exit(0);
        }
        RepaintNeeded = true;
        return true;
    case SDL_MOUSEMOTION:
        MoveToWindowPoint(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MoveToWindowPoint(event.button.x, event.button.y);
        int button = -1;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            button = 0;
            break;
        case SDL_BUTTON_RIGHT:
            button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 2;
            break;
        default:
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            Press(button);
        } else {
            Release(button);
        }
        return true;
    }
    default:
        return false;
    }
}

bool IsButtonEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

// Takes in the waiting events, but at most one button change per query: the rest stay queued
// for the next queries. SDL hands over a quick click's press and release together, while the
// program's loops expect them a poll or more apart, as they happen in time; a press and its
// release counted in one pass would let the wait for a press swallow that release.
bool SdlPlatform::DrainEvents() {
    bool news = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        news = TakeEvent(event) || news;
        if (IsButtonEvent(event)) {
            break;
        }
    }
    if (news) {
        LastNewsMs = SDL_GetTicks64();
    }
    return news;
}

Uint64 SdlPlatform::MsUntilPresentAllowed() const {
    const Uint64 now = SDL_GetTicks64();
    const Uint64 next = LastPresentMs + FrameIntervalMs;
    return LastPresentMs == 0 || now >= next ? 0 : next - now;
}

bool SdlPlatform::PresentIfDue() {
    if (!RepaintNeeded && ScreenVersion() == ShownVersion) {
        return false;
    }
    if (MsUntilPresentAllowed() > 0) {
        return false; // shown by a later query, once the display has refreshed
    }
    Present();
    return true;
}

// Each colour number as the texture's ARGB.
void SdlPlatform::Present() {
    const std::array<ShownColour, 16> shown = ShownColours();
    std::array<std::uint32_t, 16> lookup{};
    for (std::size_t k = 0; k < lookup.size(); ++k) {
        lookup[k] = 0xFF000000u | std::uint32_t{shown[k].Red} << 16 |
                    std::uint32_t{shown[k].Green} << 8 | shown[k].Blue;
    }
    const Framebuffer& screen = Screen();
    for (std::size_t i = 0; i < Rgb.size(); ++i) {
        Rgb[i] = lookup[screen.Pixels[i] & 15];
    }
    SDL_UpdateTexture(Texture, nullptr, Rgb.data(), ScreenWidth * 4);

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GetRendererOutputSize(Renderer, &drawableWidth, &drawableHeight);
    const ScreenPlacement placement = PlaceScreen(drawableWidth, drawableHeight);
    const SDL_Rect target{placement.Left, placement.Top, placement.Width, placement.Height};
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    SDL_RenderCopy(Renderer, Texture, nullptr, &target);
    SDL_RenderPresent(Renderer);

    ShownVersion = ScreenVersion();
    RepaintNeeded = false;
    LastPresentMs = std::max<Uint64>(SDL_GetTicks64(), 1);
    LastNewsMs = LastPresentMs;
    ++FrameCount;
}

void SdlPlatform::Pump() {
    if (Window == nullptr) {
        return;
    }
    if (!PollingQuery()) {
        DrainEvents();
        PresentIfDue();
        return;
    }
    // A press or release query: show what has changed, then take the next event, sleeping for
    // it when none is waiting, until a frame becomes due or a few ms at most. The one wait both
    // looks for queued events and sleeps, so an idle poll costs a single look at the queue.
    Uint64 wait = 0;
    if (!PresentIfDue()) {
        const bool quiet = SDL_GetTicks64() - LastNewsMs >= QuietAfterMs;
        wait = quiet ? QuietWaitMs : ActiveWaitMs;
        if (RepaintNeeded || ScreenVersion() != ShownVersion) {
            wait = std::min(wait, MsUntilPresentAllowed()); // a frame is waiting to be shown
        }
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0) {
        if (TakeEvent(event)) {
            LastNewsMs = SDL_GetTicks64();
        }
        if (!IsButtonEvent(event)) {
            DrainEvents();
        }
    }
    PresentIfDue();
}

bool SdlPlatform::ReadPicture(WindowPicture& picture) {
    if (Renderer == nullptr) {
        return false;
    }
    SDL_GetRendererOutputSize(Renderer, &picture.Width, &picture.Height);
    picture.Pixels.assign(
        static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height), 0);
    if (SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_RGB888, picture.Pixels.data(),
                             picture.Width * 4) != 0) {
        return false;
    }
    for (std::uint32_t& pixel : picture.Pixels) {
        pixel &= 0xFFFFFFu;
    }
    return true;
}

} // namespace

void InstallSdlPlatform() {
    SetDisplayDevice(&Platform());
    SetMouseDriver(&Platform());
}

int WindowScale(int usableWidth, int usableHeight) {
    return std::max(1, std::min(usableWidth / ScreenWidth, usableHeight / ScreenHeight));
}

ScreenPlacement PlaceScreen(int drawableWidth, int drawableHeight) {
    ScreenPlacement placement;
    const int whole = std::min(drawableWidth / ScreenWidth, drawableHeight / ScreenHeight);
    if (whole >= 1) {
        placement.Scale = whole;
    } else {
        placement.Scale = std::min(static_cast<double>(drawableWidth) / ScreenWidth,
                                   static_cast<double>(drawableHeight) / ScreenHeight);
    }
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
    const double x = std::floor((drawableX - placement.Left) / placement.Scale);
    const double y = std::floor((drawableY - placement.Top) / placement.Scale);
    // Far outside the picture is as good as just outside it; keeps the conversion in range.
    screenX = static_cast<int>(std::clamp(x, -1.0, static_cast<double>(ScreenWidth)));
    screenY = static_cast<int>(std::clamp(y, -1.0, static_cast<double>(ScreenHeight)));
}

bool ReadWindowPicture(WindowPicture& picture) {
    return Platform().ReadPicture(picture);
}

std::uint64_t PresentedFrameCount() {
    return Platform().Frames();
}
