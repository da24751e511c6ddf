// The smallest SDL window program with SDL's default renderer (OpenGL where there is one), a
// baseline beside graphpath in the window measurements: it opens a 640 x 480 window, fills it
// grey, and sleeps in SDL_WaitEvent. Every left press fills the window black or white by turns
// and presents it, so that a press has an effect that can be seen from outside; an exposed window
// is filled again. It ends on SDL_QUIT: closing the window, or SIGINT / SIGTERM, which SDL turns
// into that event.
#include <SDL.h>
#include <cstdio>

namespace {

void Fill(SDL_Renderer* renderer, Uint8 level) {
    SDL_SetRenderDrawColor(renderer, level, level, level, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "graphpath_bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("graphpath_bare_sdl", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "graphpath_bare_sdl: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Uint8 level = 170;
    Fill(renderer, level);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            level = level == 255 ? 0 : 255;
            Fill(renderer, level);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Fill(renderer, level);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
