// The window system under SDL, for the two things SDL does not offer. Kept apart from the rest of
// the window so that the system's headers meet nothing else of the program.
#pragma once

#include <SDL.h>

// Called once the window exists. On an X server: a lost connection to the server ends the
// program at once with exit code 1 (nothing may talk to the dead connection, SDL's teardown
// included), and the server paints the window's background black. True on an X server.
bool UseWindowSystem(SDL_Window* window);

// Paints a rectangle of the window black on the server, with no pixels of the program's; only
// after UseWindowSystem has answered true.
void ClearOnServer(const SDL_Rect& area);
