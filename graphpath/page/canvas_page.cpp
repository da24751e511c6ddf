// The web platform: the canvas is the display and its pointer events are the mouse. Every query
// takes the input the page has gathered into the driver's queue; when the program has nothing
// left to do (the driver's Idle), the canvas is given what changed, or else the program is
// suspended (Asyncify) until the next input event, so a waiting page neither spins nor wakes.
#include "graphpath/page/canvas_page.h"

#include "graphpath/graphics/graphics_error_exit.h"
#include "graphpath/graphics/mouse.h"
#include "graphpath/graphics/shown_picture.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>
#include <vector>

// The page side lives in the object GraphpathWeb of graphpath/page/graphpath_web.js. Every call
// runs through PageGuard (page_guard.js), which catches and shows what goes wrong in the page's
// code, so that the program never sees a JavaScript exception. The bodies are JavaScript, kept
// out of the C++ formatter's hands.
// clang-format off
// Opens the canvas for a screen of width x height pixels; the kinds of the input events it
// gathers are numbered as given.
EM_JS(int, WebOpenCanvas, (int width, int height, int move, int buttons, int resized), {
    return PageGuard.run('canvas', () => GraphpathWeb.open(width, height, { move, buttons, resized }))
        ? 1 : 0;
});
// Copies the oldest gathered input event into event[0..3] (kind, x, y, buttons); 0 when none.
EM_JS(int, WebTakeEvent, (std::int32_t * event), {
    return PageGuard.run('canvas', () => {
        const e = GraphpathWeb.takeEvent();
        if (!e) {
            return 0;
        }
        HEAP32.set(e, event >> 2);
        return 1;
    }, () => 0);
});
// Resolves at the next input event (or a change of the canvas's size); there is no time-out.
// Should the page fail to wait, it waits a tenth of a second rather than let the program spin.
EM_ASYNC_JS(int, WebWaitForInput, (), {
    await PageGuard.run('canvas', () => GraphpathWeb.nextInput(),
                        () => new Promise((resolve) => setTimeout(resolve, 100)));
    return 0;
});
// The picture's size in canvas pixels now, into size[0..1].
EM_JS(void, WebPictureSize, (std::int32_t * size), {
    HEAP32.set(PageGuard.run('canvas', () => GraphpathWeb.pictureSize(), () => [0, 0]), size >> 2);
});
// Pixels (red, green, blue, alpha bytes) of the rectangle at (left, top) of the picture.
EM_JS(void, WebPresent, (const std::uint8_t* rgba, int left, int top, int width, int height), {
    PageGuard.run('canvas', () => GraphpathWeb.present(
        HEAPU8.subarray(rgba, rgba + width * height * 4), left, top, width, height));
});
EM_JS(void, WebShowCursor, (int visible), {
    PageGuard.run('canvas', () => GraphpathWeb.showCursor(visible !== 0));
});
EM_JS(void, WebProgramEnded, (int exitCode), {
    PageGuard.run('canvas', () => GraphpathWeb.ended(exitCode));
});
// clang-format on

namespace {

// Kinds of the events the page gathers, handed to the page when it opens the canvas.
enum : std::int32_t {
    EventMove = 1,    // x, y: the cursor's new screen pixel (may lie off the screen)
    EventButtons = 2, // x, y as for a move; buttons: the buttons now down, bit 0 left, 1 right,
                      // 2 middle, as in the driver's status word
    EventResized = 3, // the picture's size on the page changed: show all of it again
};

class WebPlatform final : public DisplayDevice, public CountingMouseDriver {
public:
    bool Open() override;
    bool IsOpen() const { return Opened; }
    void Present();
    void SetHooks(PageHooks hooks) { Hooks = hooks; }

protected:
    void Pump() override;
    void Idle() override;
    void CursorVisibilityChanged(bool visible) override;

private:
    bool FramePending() const { return RepaintNeeded || ScreenVersion() != ShownVersion; }

    bool Opened = false;
    bool RepaintNeeded = true;
    std::uint64_t ShownVersion = 0;
    PageHooks Hooks;
};

WebPlatform& Platform() {
    static WebPlatform platform;
    return platform;
}

bool WebPlatform::Open() {
    if (!Opened) {
        Opened =
            WebOpenCanvas(ScreenWidth, ScreenHeight, EventMove, EventButtons, EventResized) != 0;
        if (Opened) {
            WebShowCursor(CursorVisible() ? 1 : 0);
        }
    }
    return Opened;
}

void WebPlatform::CursorVisibilityChanged(bool visible) {
    if (Opened) {
        WebShowCursor(visible ? 1 : 0);
    }
}

void WebPlatform::Pump() {
    if (!Opened) {
        return;
    }
    // Events wait in the page's own list while the driver's queue is full, in order, so that a
    // burst loses nothing (the page merges consecutive moves, so the list grows only by clicks).
    std::array<std::int32_t, 4> event{};
    while (QueueHasRoom() && WebTakeEvent(event.data()) != 0) {
        switch (event[0]) {
        case EventMove:
            QueueMove(event[1], event[2]);
            break;
        case EventButtons:
            QueueButtons(event[3], event[1], event[2]);
            break;
        case EventResized:
            RepaintNeeded = true;
            break;
        default:
            break;
        }
    }
}

// Only what changed is turned into pixels and handed to the canvas.
void WebPlatform::Present() {
    std::array<std::int32_t, 2> picture{};
    WebPictureSize(picture.data());
    const PictureSize size{picture[0], picture[1]};
    PixelRect changed = TakeChangedArea();
    if (RepaintNeeded) {
        changed = ScreenArea;
        RepaintNeeded = false;
    }
    ShownVersion = ScreenVersion();
    const PixelRect area = PictureAreaShowing(changed, size);
    if (area.Width() <= 0) {
        return;
    }
    WebPresent(ShownScreenPixels(changed, size.Width, size.Height), area.Left, area.Top,
               area.Width(), area.Height());
    if (Hooks.AfterPresent != nullptr) {
        Hooks.AfterPresent(changed);
    }
}

// Nothing left to do for the program: give the canvas what changed, or else give the page back
// to the browser, which paints and delivers input, until the next input event.
void WebPlatform::Idle() {
    if (!Opened) {
        return;
    }
    if (FramePending()) {
        Present();
        return;
    }
    if (Hooks.BeforeSleep != nullptr) {
        Hooks.BeforeSleep();
    }
    WebWaitForInput();
    Pump();
}

} // namespace

void InstallWebPlatform(PageHooks hooks) {
    SetGraphicsErrorHandler(EndWithGraphicsError);
    Platform().SetHooks(hooks);
    SetDisplayDevice(&Platform());
    SetMouseDriver(&Platform());
}

void ReportProgramEnd(int exitCode) {
    std::fflush(stdout);
    if (Platform().IsOpen()) {
        Platform().Present();
    }
    WebProgramEnded(exitCode);
}

const std::uint8_t* ShownScreenPixels(const PixelRect& area, int width, int height) {
    static std::vector<std::uint32_t> pixels;
    const PictureSize size{width, height};
    const PixelRect shown = PictureAreaShowing(area, size);
    pixels.resize(static_cast<std::size_t>(shown.Width()) *
                  static_cast<std::size_t>(shown.Height()));
    DrawShownPicture(area, size, RgbaBytesLayout, reinterpret_cast<std::uint8_t*>(pixels.data()),
                     shown.Width() * 4);
    return reinterpret_cast<const std::uint8_t*>(pixels.data());
}

// For the page's "Simpan gambar": the whole screen at width x height, whatever the canvas shows
// now. Called from JavaScript while the program waits; it draws and returns, and never waits.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* GraphpathShownScreen(int width, int height) {
    return ShownScreenPixels(ScreenArea, width, height);
}
