// The SDL window behind the graphics and the mouse interface: a display device that opens the
// window, and a counting mouse driver that SDL's events feed.
//
// - The window shows the 640 x 480 colour numbers through its window surface, in memory, with no
//   GPU or GL: only the part of the screen that changed is turned into pixels and sent, at most
//   once per display refresh.
// - Input: every query takes SDL's waiting events into the driver's queue without waiting, as
//   many as the queue has room for; when the program has nothing left to do (the driver's Idle),
//   the window shows what changed, or else sleeps in the kernel until the next event. On an X
//   server the pointer's events are the server's own (window_system.h). Losing the focus, being
//   minimised or hidden ends a drag where the pointer was last seen; coming back, the buttons
//   the window system has down are compared with the program's.
// - The system cursor follows the cursor's show and hide counter.
// - Closing the window ends the program with exit code 0. Losing the display (the X server
//   gone, the connection cut) ends it with exit code 1 at once, with nothing torn down over the
//   dead connection; nothing else tears the window down at exit either, the system does.
#include "graphpath/window/sdl_window.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/graphics_error_exit.h"
#include "graphpath/graphics/mouse.h"
#include "graphpath/graphics/shown_picture.h"
#include "graphpath/window/screen_placement.h"
#include "graphpath/window/sdl_window_inside.h"
#include "graphpath/window/window_system.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr Uint64 DefaultFrameIntervalMs = 17; // 60 Hz, when the display does not tell

class SdlPlatform final : public DisplayDevice, public CountingMouseDriver {
public:
    bool Open() override;
    SDL_Window* Window() const { return Shown; }
    std::uint64_t Frames() const { return FrameCount; }

protected:
    void Pump() override;
    void Idle() override;
    void CursorVisibilityChanged(bool visible) override;

private:
    void TakeEvent(const SDL_Event& event);
    void TakeWindowEvent(const SDL_WindowEvent& event);
    void QueueButton(const SDL_MouseButtonEvent& event);
    void QueuePointer(const PointerEvent& event);
    bool CheckButtons();
    void ToScreen(int windowX, int windowY, int& screenX, int& screenY) const;
    bool FramePending() const { return RepaintNeeded || ScreenVersion() != ShownVersion; }
    Uint64 MsUntilFrameAllowed() const;
    void Present();
    void PaintLetterbox(SDL_Surface* surface, const ScreenPlacement& placement,
                        std::vector<SDL_Rect>& rects);

    SDL_Window* Shown = nullptr;
    std::uint64_t ShownVersion = 0;
    bool RepaintNeeded = true;
    Uint64 LastFrameMs = 0;
    Uint64 FrameIntervalMs = DefaultFrameIntervalMs;
    std::uint64_t FrameCount = 0;
    // For window surfaces whose pixels are not 0x00RRGGBB words: the changed part is drawn here
    // first and converted by SDL.
    std::vector<std::uint32_t> Scratch;
    // On an X server the server paints the letterbox, so the window surface is only ever written
    // where the picture is, and what the window costs does not grow with its size; and the
    // pointer's events are the server's own (window_system.h).
    bool OnWindowSystem = false;
    // The window has come back (focus, pointer, shown): once the program is idle, the buttons
    // the window system has down are compared with those the program has.
    bool ButtonsToCheck = false;
};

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
    if (Shown != nullptr) {
        return true;
    }
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverRequested = requested != nullptr && *requested != '\0';
    // The window surface in memory, never a GL texture standing in for it: a 640 x 480 picture in
    // 16 colours needs no GPU, and a GL driver would cost threads and tens of MiB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    Shown = SDL_CreateWindow("graphpath", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             ScreenWidth * scale, ScreenHeight * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Shown == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(Shown, &top, &left, &bottom, &right) == 0) {
        const int framed = WindowScale(usable.w - left - right, usable.h - top - bottom);
        if (framed < scale) {
            scale = framed;
            const int width = ScreenWidth * scale;
            const int height = ScreenHeight * scale;
            SDL_SetWindowSize(Shown, width, height);
            SDL_SetWindowPosition(Shown, usable.x + left + (usable.w - left - right - width) / 2,
                                  usable.y + top + (usable.h - top - bottom - height) / 2);
        }
    }
    // Below half size the 8 x 8 text could not be read, however it is shrunk.
    SDL_SetWindowMinimumSize(Shown, ScreenWidth / 2, ScreenHeight / 2);
    OnWindowSystem = UseWindowSystem(Shown);
    if (OnWindowSystem) {
        // The pointer comes from the window system's own events: SDL's are not even queued.
        SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
        SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_IGNORE);
        SDL_EventState(SDL_MOUSEBUTTONUP, SDL_IGNORE);
    }

    // One frame per refresh of the window's display, the interval rounded up.
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Shown));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        FrameIntervalMs = static_cast<Uint64>((1000 + mode.refresh_rate - 1) / mode.refresh_rate);
    }
    SDL_ShowCursor(CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_ShowWindow(Shown);
    RepaintNeeded = true;
    LastFrameMs = 0;
    return true;
}

void SdlPlatform::CursorVisibilityChanged(bool visible) {
    if (Shown != nullptr) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Events come in window points; on a HiDPI display a point covers several drawable pixels.
void SdlPlatform::ToScreen(int windowX, int windowY, int& screenX, int& screenY) const {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(Shown, &windowWidth, &windowHeight);
    SDL_GetWindowSizeInPixels(Shown, &pixelWidth, &pixelHeight);
    const double toPixelsX = windowWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1;
    const double toPixelsY = windowHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1;
    DrawableToScreen(PlaceScreen(pixelWidth, pixelHeight), (windowX + 0.5) * toPixelsX,
                     (windowY + 0.5) * toPixelsY, screenX, screenY);
}

// The window system's own idea of the buttons down, in the driver's bits.
int ButtonsReallyDown() {
    const Uint32 state = SDL_GetGlobalMouseState(nullptr, nullptr);
    return ((state & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | ((state & SDL_BUTTON_RMASK) != 0 ? 2 : 0) |
           ((state & SDL_BUTTON_MMASK) != 0 ? 4 : 0);
}

void SdlPlatform::QueueButton(const SDL_MouseButtonEvent& event) {
    int button = -1;
    switch (event.button) {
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
        return; // other buttons do not exist for the program
    }
    QueuePointer(
        {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Pressed : PointerEvent::Released, button,
         event.x, event.y});
}

void SdlPlatform::QueuePointer(const PointerEvent& event) {
    int x = 0, y = 0;
    ToScreen(event.X, event.Y, x, y);
    switch (event.What) {
    case PointerEvent::Moved:
        QueueMove(x, y);
        break;
    case PointerEvent::Pressed:
        QueuePress(event.Button, x, y);
        break;
    case PointerEvent::Released:
        QueueRelease(event.Button, x, y);
        break;
    case PointerEvent::Nothing:
        break;
    }
}

void SdlPlatform::TakeWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        std::exit(0); // closing the window ends the program, as the close area does
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // The window may not see the buttons go up from here on: a drag ends now, where the
        // pointer was last seen.
        QueuePointerLost();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_ENTER:
        // A release the window did not see (the pointer grab broken, the button let go over
        // another window) is looked for once the program has taken in what came before.
        ButtonsToCheck = true;
        break;
    default:
        break;
    }
    RepaintNeeded = true; // resized, exposed, shown: all of the window again
}

void SdlPlatform::TakeEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        std::exit(0); // closing the window ends the program, as the close area does
    case SDL_WINDOWEVENT:
        TakeWindowEvent(event.window);
        break;
    case SDL_SYSWMEVENT:
        QueuePointer(ReadPointerEvent(event));
        break;
    // SDL's own pointer events: on an X server they are ignored and never queued (Open), the
    // server's own come as SDL_SYSWMEVENT instead.
    case SDL_MOUSEMOTION:
        QueuePointer({PointerEvent::Moved, 0, event.motion.x, event.motion.y});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        QueueButton(event.button);
        break;
    default:
        break;
    }
}

// The buttons the window system has down, asked now. Every event it sent before it answered is
// then in SDL's queue or on its way there: only when none is left does a button the program has
// down and the window system does not count as released unseen, where the pointer was last seen.
// True when the program has input to take in.
bool SdlPlatform::CheckButtons() {
    const int down = ButtonsReallyDown();
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Pump(); // what came first; the check is made again once the program is idle again
        return true;
    }
    ButtonsToCheck = false;
    return QueueButtonsUp(down);
}

// Events are taken while the driver's queue has room for them; the rest wait in SDL's queue, in
// order, so that no burst of input loses a press or a release.
void SdlPlatform::Pump() {
    if (Shown == nullptr) {
        return;
    }
    SDL_Event event;
    while (QueueHasRoom() && SDL_PollEvent(&event) != 0) {
        TakeEvent(event);
    }
}

Uint64 SdlPlatform::MsUntilFrameAllowed() const {
    const Uint64 now = SDL_GetTicks64();
    const Uint64 next = LastFrameMs + FrameIntervalMs;
    return LastFrameMs == 0 || now >= next ? 0 : next - now;
}

// A frame that is due is shown; one that comes too soon after the last waits for the display's
// next refresh, or for input, whichever is first. With nothing to show, the wait has no end but
// the next event: SDL sleeps on the display connection, and a waiting program uses no CPU.
void SdlPlatform::Idle() {
    if (Shown == nullptr || (ButtonsToCheck && CheckButtons())) {
        return;
    }
    SDL_Event event;
    if (FramePending()) {
        if (const Uint64 wait = MsUntilFrameAllowed(); wait > 0) {
            if (SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0) {
                TakeEvent(event);
                Pump();
                return; // input first; the frame is shown once the program is idle again
            }
        }
        Present();
        return;
    }
    if (SDL_WaitEvent(&event) != 0) {
        TakeEvent(event);
        Pump();
    }
}

void SdlPlatform::PaintLetterbox(SDL_Surface* surface, const ScreenPlacement& placement,
                                 std::vector<SDL_Rect>& rects) {
    const int right = placement.Left + placement.Width;
    const int bottom = placement.Top + placement.Height;
    const SDL_Rect bands[] = {
        {0, 0, surface->w, placement.Top},
        {0, bottom, surface->w, surface->h - bottom},
        {0, placement.Top, placement.Left, placement.Height},
        {right, placement.Top, surface->w - right, placement.Height},
    };
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) {
            continue;
        }
        if (OnWindowSystem) {
            ClearOnServer(band);
            continue;
        }
        SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, 0, 0, 0));
        rects.push_back(band);
    }
}

// SDL reckons a window surface's bytes in an int; beyond that it cannot give one.
bool SurfaceFits(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return std::int64_t{width} * height * 4 <= std::numeric_limits<int>::max();
}

void SdlPlatform::Present() {
    SDL_Surface* surface = SurfaceFits(Shown) ? SDL_GetWindowSurface(Shown) : nullptr;
    ShownVersion = ScreenVersion();
    LastFrameMs = std::max<Uint64>(SDL_GetTicks64(), 1);
    if (surface == nullptr) {
        // A window too large for SDL to give it pixels: nothing can be shown until it is
        // smaller again, when a new surface comes with the resize.
        TakeChangedArea();
        RepaintNeeded = false;
        return;
    }
    const ScreenPlacement placement = PlaceScreen(surface->w, surface->h);
    const PictureSize size{placement.Width, placement.Height};
    PixelRect changed = TakeChangedArea();
    std::vector<SDL_Rect> rects;
    if (RepaintNeeded) {
        changed = ScreenArea;
        PaintLetterbox(surface, placement, rects);
        RepaintNeeded = false;
    }
    const PixelRect area = PictureAreaShowing(changed, size);
    if (area.Width() > 0 && SDL_LockSurface(surface) == 0) {
        const SDL_PixelFormat& format = *surface->format;
        const int x = placement.Left + area.Left;
        const int y = placement.Top + area.Top;
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        std::uint8_t* at = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                           static_cast<std::ptrdiff_t>(x) * format.BytesPerPixel;
        if (format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u &&
            format.Bmask == 0xFFu) {
            DrawShownPicture(changed, size, XrgbLayout, at, surface->pitch);
        } else {
            Scratch.resize(static_cast<std::size_t>(area.Width()) *
                           static_cast<std::size_t>(area.Height()));
            const int scratchPitch = area.Width() * 4;
            DrawShownPicture(changed, size, XrgbLayout,
                             reinterpret_cast<std::uint8_t*>(Scratch.data()), scratchPitch);
            SDL_ConvertPixels(area.Width(), area.Height(), SDL_PIXELFORMAT_ARGB8888, Scratch.data(),
                              scratchPitch, format.format, at, surface->pitch);
        }
        SDL_UnlockSurface(surface);
        rects.push_back({x, y, area.Width(), area.Height()});
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(Shown, rects.data(), static_cast<int>(rects.size()));
    }
    ++FrameCount;
}

} // namespace

void InstallSdlPlatform() {
    SetGraphicsErrorHandler(EndWithGraphicsError);
    SetDisplayDevice(&Platform());
    SetMouseDriver(&Platform());
}

SDL_Window* OpenWindow() {
    return Platform().Window();
}

std::uint64_t FramesShown() {
    return Platform().Frames();
}
