// The smallest SDL program that shows a picture the way graphpath's window does, the baseline
// beside it in the window measurements: a 640 x 480 window drawn through its window surface (no
// renderer, no GL), sleeping in SDL_WaitEvent. It fills its window grey at start; every left
// press fills it black or white by turns, so that a press has an effect that can be seen from
// outside; an exposed window is sent again. It ends on SDL_QUIT: closing the window, or SIGINT /
// SIGTERM, which SDL turns into that event.
#include <SDL.h>
#include <cstdio>

namespace {

void Fill(SDL_Window* window, Uint8 level) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, level, level, level));
        SDL_UpdateWindowSurface(window);
    }
}

} // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "graphpath_bare_surface: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("graphpath_bare_surface", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
        std::fprintf(stderr, "graphpath_bare_surface: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Uint8 level = 170;
    Fill(window, level);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            level = level == 255 ? 0 : 255;
            Fill(window, level);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Fill(window, level);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
