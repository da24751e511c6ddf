#include "graphpath/window/window_system.h"

#include <SDL_syswm.h>
#include <unistd.h>

#if GRAPHPATH_WINDOW_X11
#include <X11/Xlib.h>
#endif

namespace {

#if GRAPHPATH_WINDOW_X11
Display* XDisplay = nullptr;
Window XWindow = 0;
SDL_Window* SdlWindow = nullptr;

// The server's window behind the SDL window, asked again when an event names another one: SDL
// may make the window anew.
bool IsOurWindow(Window window) {
    if (window == XWindow) {
        return true;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SdlWindow != nullptr && SDL_GetWindowWMInfo(SdlWindow, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        XWindow = info.info.x11.window;
    }
    return window == XWindow;
}

// Xlib calls this when the connection to the X server is lost and ends the program itself if
// it returns, through exit() and whatever runs at exit; here the program ends at once instead.
int LostDisplay(Display*) {
    static constexpr char Message[] = "graphpath: the connection to the display was lost\n";
    const ssize_t written = write(STDERR_FILENO, Message, sizeof Message - 1);
    (void)written;
    _exit(1);
}
#endif

#if GRAPHPATH_WINDOW_X11
// Only the window system's events that are the pointer's are queued. SDL makes one of every event
// the server sends, its own wake-up messages included, and a message queued while SDL waits sends
// a wake-up of its own: queued too, they would wake the program again and again for nothing.
int KeepPointerEvents(void* /*unused*/, SDL_Event* event) {
    return event->type != SDL_SYSWMEVENT || ReadPointerEvent(*event).What != PointerEvent::Nothing
               ? 1
               : 0;
}
#endif

} // namespace

bool UseWindowSystem(SDL_Window* window) {
#if GRAPHPATH_WINDOW_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XDisplay = info.info.x11.display;
    XWindow = info.info.x11.window;
    SdlWindow = window;
    XSetIOErrorHandler(LostDisplay);
    XSetWindowBackground(XDisplay, XWindow, BlackPixel(XDisplay, DefaultScreen(XDisplay)));
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetEventFilter(KeepPointerEvents, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
#else
    (void)window;
    return false;
#endif
}

void ClearOnServer(const SDL_Rect& area) {
#if GRAPHPATH_WINDOW_X11
    if (XDisplay != nullptr && area.w > 0 && area.h > 0) {
        XClearArea(XDisplay, XWindow, area.x, area.y, static_cast<unsigned>(area.w),
                   static_cast<unsigned>(area.h), False);
    }
#else
    (void)area;
#endif
}

PointerEvent ReadPointerEvent(const SDL_Event& event) {
    PointerEvent pointer;
#if GRAPHPATH_WINDOW_X11
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return pointer;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (!IsOurWindow(x.xany.window)) {
        return pointer;
    }
    switch (x.type) {
    case MotionNotify:
        pointer = {PointerEvent::Moved, 0, x.xmotion.x, x.xmotion.y};
        break;
    case ButtonPress:
    case ButtonRelease: {
        // The server's buttons 1, 2 and 3 are left, middle and right; the wheel and the rest are
        // no buttons of the program's.
        constexpr int ProgramButton[] = {-1, 0, 2, 1};
        const unsigned button = x.xbutton.button;
        if (button >= 1 && button <= 3) {
            pointer = {x.type == ButtonPress ? PointerEvent::Pressed : PointerEvent::Released,
                       ProgramButton[button], x.xbutton.x, x.xbutton.y};
        }
        break;
    }
    default:
        break;
    }
#else
    (void)event;
#endif
    return pointer;
}
