// graphpath: the graphical shortest-route editor in an SDL window.
#include "graphpath/editor/event_loop.h"
#include "graphpath/window/sdl_window.h"

int main() {
    InstallSdlPlatform();
    return RunEditor();
}
