// The web platform: the canvas is the display and its pointer events are the mouse. On every
// query the driver takes in the events the page has queued, pushes the framebuffer through the
// palette to the canvas when it has changed, and, when a press or release query finds nothing
// new, suspends the program (Asyncify) until the next input event or a short time-out, so the
// editor's busy-polling loop neither spins in the page nor keeps the browser from painting.
#include "graphpath/page/canvas_page.h"

#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <emscripten.h>

// The page side lives in the object GraphpathWeb of graphpath/page/graphpath_web.js. The bodies are
// JavaScript, kept out of the C++ formatter's hands.
// clang-format off
EM_JS(int, WebOpenCanvas, (int width, int height),
      { return GraphpathWeb.open(width, height) ? 1 : 0; });
// Copies the oldest queued input event into event[0..3] (kind, x, y, buttons); 0 when none.
EM_JS(int, WebTakeEvent, (std::int32_t * event), {
    const e = GraphpathWeb.takeEvent();
    if (!e) {
        return 0;
    }
    HEAP32.set(e, event >> 2);
    return 1;
});
EM_ASYNC_JS(int, WebWaitForInput, (int timeoutMs), {
    await GraphpathWeb.nextInput(timeoutMs);
    return 0;
});
EM_JS(void, WebPresent, (const std::uint8_t* rgba, int size),
      { GraphpathWeb.present(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(void, WebShowCursor, (int visible), { GraphpathWeb.showCursor(visible !== 0); });
EM_JS(void, WebProgramEnded, (int exitCode), { GraphpathWeb.ended(exitCode); });
// clang-format on

namespace {

// Longest wait of a press or release query that finds nothing new; input events end a wait at
// once. While a button is held the time-out lets the program see that the cursor has come to
// rest (the rubber band of a connection is drawn when two polls in a row find the same
// position), within about one display frame. With no button held nothing the program does
// depends on time passing, so the wait is longer and a waiting page wakes seldom.
constexpr int HeldWaitMs = 16;
constexpr int IdleWaitMs = 100;

// Kinds of the events the page queues; the same numbers as in graphpath/page/graphpath_web.js.
enum : std::int32_t {
    EventMove = 1,   // x, y: the cursor's new screen pixel (may lie off the screen)
    EventButtons = 2 // x, y as for a move; buttons: the buttons now down, bit 0 left, 1 right,
                     // 2 middle, as in the driver's status word
};
constexpr int ButtonCount = 3;

class WebPlatform final : public DisplayDevice, public CountingMouseDriver {
public:
    bool Open() override;
    bool IsOpen() const { return Opened; }
    void Present();

protected:
    void Pump() override;
    void CursorVisibilityChanged(bool visible) override;

private:
    bool TakeEvents();
    void PresentIfChanged();

    bool Opened = false;
    bool Shown = false;
    std::uint64_t ShownVersion = 0;
    int ButtonsDown = 0;
    std::array<std::uint32_t, ScreenWidth * ScreenHeight> Rgba{};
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

// True when an event was taken. Button changes become presses and releases in the order they
// happened, each at the position that came with it, so none is lost between two queries. At
// most one event that changes the buttons is taken per query, the rest waiting for the next
// ones: the program's loops expect a quick click's press and release a poll or more apart, as
// they happen in time, and counted in one pass the release would be swallowed by the press wait.
bool WebPlatform::TakeEvents() {
    bool news = false;
    std::array<std::int32_t, 4> event{};
    while (WebTakeEvent(event.data()) != 0) {
        news = true;
        MoveTo(event[1], event[2]);
        if (event[0] != EventButtons) {
            continue;
        }
        const int now = event[3] & ((1 << ButtonCount) - 1);
        for (int button = 0; button < ButtonCount; ++button) {
            const int bit = 1 << button;
            if ((now & bit) != 0 && (ButtonsDown & bit) == 0) {
                Press(button);
            } else if ((now & bit) == 0 && (ButtonsDown & bit) != 0) {
                Release(button);
            }
        }
        const bool changed = now != ButtonsDown;
        ButtonsDown = now;
        if (changed) {
            break;
        }
    }
    return news;
}

// Each colour number in the byte order of the canvas's image data (red first, then green, blue
// and an opaque alpha).
void WebPlatform::Present() {
    const std::array<ShownColour, 16> shown = ShownColours();
    std::array<std::uint32_t, 16> lookup{};
    for (std::size_t k = 0; k < lookup.size(); ++k) {
        lookup[k] = 0xFF000000u | std::uint32_t{shown[k].Blue} << 16 |
                    std::uint32_t{shown[k].Green} << 8 | shown[k].Red;
    }
    const Framebuffer& screen = Screen();
    for (std::size_t i = 0; i < Rgba.size(); ++i) {
        Rgba[i] = lookup[screen.Pixels[i] & 15];
    }
    WebPresent(reinterpret_cast<const std::uint8_t*>(Rgba.data()),
               static_cast<int>(Rgba.size() * sizeof(std::uint32_t)));
    ShownVersion = ScreenVersion();
    Shown = true;
}

void WebPlatform::PresentIfChanged() {
    if (!Shown || ScreenVersion() != ShownVersion) {
        Present();
    }
}

void WebPlatform::Pump() {
    if (!Opened) {
        return;
    }
    const bool news = TakeEvents();
    PresentIfChanged();
    if (news || !PollingQuery()) {
        return;
    }
    // Nothing new for a query the program repeats: give the page back to the browser, which
    // paints the canvas and delivers input, until the next event or the time-out.
    WebWaitForInput(ButtonsDown != 0 ? HeldWaitMs : IdleWaitMs);
    TakeEvents();
}

} // namespace

void InstallWebPlatform() {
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
