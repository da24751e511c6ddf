// graphpath: the graphical shortest-route editor in an SDL window.
#include "graphpath/event_loop.h"
#include "graphpath/platform_sdl.h"

int main() {
    InstallSdlPlatform();
    return RunEditor();
}
