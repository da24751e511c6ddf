// The web platform: the canvas is the display and its pointer events are the mouse. Every query
// takes the input the page has gathered into the driver's queue; when the program has nothing
// left to do (the driver's Idle), the canvas is given what changed, or else the program is
// suspended (Asyncify) until the next input event, so a waiting page neither spins nor wakes.
#include "graphpath/page/canvas_page.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"
#include "graphpath/graphics/shown_picture.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <string_view>
#include <vector>

// The page side lives in the object GraphpathWeb of graphpath/page/graphpath_web.js. The bodies are
// JavaScript, kept out of the C++ formatter's hands.
// clang-format off
EM_JS(int, WebOpenCanvas, (int width, int height),
      { return GraphpathWeb.open(width, height) ? 1 : 0; });
// Copies the oldest gathered input event into event[0..3] (kind, x, y, buttons); 0 when none.
EM_JS(int, WebTakeEvent, (std::int32_t * event), {
    const e = GraphpathWeb.takeEvent();
    if (!e) {
        return 0;
    }
    HEAP32.set(e, event >> 2);
    return 1;
});
// Resolves at the next input event (or a change of the canvas's size); there is no time-out.
EM_ASYNC_JS(int, WebWaitForInput, (), {
    await GraphpathWeb.nextInput();
    return 0;
});
// The picture's size in canvas pixels now, into size[0..1].
EM_JS(void, WebPictureSize, (std::int32_t * size), {
    HEAP32.set(GraphpathWeb.pictureSize(), size >> 2);
});
// Pixels (red, green, blue, alpha bytes) of the rectangle at (left, top) of the picture.
EM_JS(void, WebPresent, (const std::uint8_t* rgba, int left, int top, int width, int height), {
    GraphpathWeb.present(HEAPU8.subarray(rgba, rgba + width * height * 4), left, top, width,
                         height);
});
EM_JS(void, WebShowCursor, (int visible), { GraphpathWeb.showCursor(visible !== 0); });
EM_JS(void, WebProgramEnded, (int exitCode), { GraphpathWeb.ended(exitCode); });
// clang-format on

namespace {

// Kinds of the events the page gathers; the same numbers as in graphpath/page/graphpath_web.js.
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
    void SetBeforeSleep(void (*beforeSleep)()) { BeforeSleep = beforeSleep; }

protected:
    void Pump() override;
    void Idle() override;
    void CursorVisibilityChanged(bool visible) override;

private:
    bool FramePending() const { return RepaintNeeded || ScreenVersion() != ShownVersion; }

    bool Opened = false;
    bool RepaintNeeded = true;
    std::uint64_t ShownVersion = 0;
    void (*BeforeSleep)() = nullptr;
    std::vector<std::uint32_t> Rgba;
};

WebPlatform& Platform() {
    static WebPlatform platform;
    return platform;
}

bool WebPlatform::Open() {
    if (!Opened) {
        Opened = WebOpenCanvas(ScreenWidth, ScreenHeight) != 0;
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
    std::array<std::int32_t, 4> event{};
    while (WebTakeEvent(event.data()) != 0) {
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
        changed = {0, 0, ScreenWidth - 1, ScreenHeight - 1};
        RepaintNeeded = false;
    }
    ShownVersion = ScreenVersion();
    const PixelRect area = PictureAreaShowing(changed, size);
    if (area.Width() <= 0) {
        return;
    }
    Rgba.resize(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
    DrawShownPicture(changed, size, RgbaBytesLayout, reinterpret_cast<std::uint8_t*>(Rgba.data()),
                     area.Width() * 4);
    WebPresent(reinterpret_cast<const std::uint8_t*>(Rgba.data()), area.Left, area.Top,
               area.Width(), area.Height());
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
    if (BeforeSleep != nullptr) {
        BeforeSleep();
    }
    WebWaitForInput();
    Pump();
}

// The graphics used before the canvas opened: the message on standard output, which the page
// shows, and the end.
void EndWithGraphicsError(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    std::exit(1);
}

} // namespace

void InstallWebPlatform(void (*beforeSleep)()) {
    SetGraphicsErrorHandler(EndWithGraphicsError);
    Platform().SetBeforeSleep(beforeSleep);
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
