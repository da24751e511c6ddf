// The SDL window behind the graphics and the mouse interface (being filled in).
#include "graphpath/platform_sdl.h"

#include <SDL.h>

void InstallSdlPlatform() {}
