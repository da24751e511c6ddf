// The window system under SDL, for what SDL does not offer. Kept apart from the rest of the
// window so that the system's headers meet nothing else of the program.
#pragma once

#include <SDL.h>

// Called once the window exists. On an X server: a lost connection to the server ends the
// program at once with exit code 1 (nothing may talk to the dead connection, SDL's teardown
// included), the server paints the window's background black, and the pointer's events come
// from the server itself (ReadPointerEvent). True on an X server.
bool UseWindowSystem(SDL_Window* window);

// Paints a rectangle of the window black on the server, with no pixels of the program's; only
// after UseWindowSystem has answered true.
void ClearOnServer(const SDL_Rect& area);

// A move, press or release of the pointer as the window system reported it, in the window's
// coordinates. On an X server SDL's own mouse events are not used: SDL reports no motion beyond
// the window and places a release there at the last position inside it (which can be the
// close area), and the pointer grab it takes while a button is down, released when SDL gets to
// the button's release, can end the grab of the next press made meanwhile, so that a release
// beyond the window is lost. The server's own events, under the grab it gives the window from a
// press to its release, have none of this: they come in order, with their positions, beyond the
// window too.
struct PointerEvent {
    enum Kind { Nothing, Moved, Pressed, Released } What = Nothing;
    int Button = 0; // 0 left, 1 right, 2 middle
    int X = 0, Y = 0;
};
// The pointer event an SDL_SYSWMEVENT carries for the window, or one of kind Nothing.
PointerEvent ReadPointerEvent(const SDL_Event& event);
