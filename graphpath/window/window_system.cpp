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

// Xlib calls this when the connection to the X server is lost and ends the program itself if
// it returns, through exit() and whatever runs at exit; here the program ends at once instead.
int LostDisplay(Display*) {
    static constexpr char Message[] = "graphpath: the connection to the display was lost\n";
    const ssize_t written = write(STDERR_FILENO, Message, sizeof Message - 1);
    (void)written;
    _exit(1);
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
    XSetIOErrorHandler(LostDisplay);
    XSetWindowBackground(XDisplay, XWindow, BlackPixel(XDisplay, DefaultScreen(XDisplay)));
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
