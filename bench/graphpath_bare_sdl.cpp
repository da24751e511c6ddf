// The smallest SDL window program, the baseline beside graphpath in the window measurements: it
// opens a 640 x 480 window with the same kind of renderer and sleeps in SDL_WaitEvent. Every
// left press fills the window with the other of two colours (black and white by turns) and
// presents it, so that a press has an effect that can be seen from outside; an exposed window
// is filled again. It ends on SDL_QUIT: closing the window, or SIGINT / SIGTERM, which SDL turns
// into that event.
#include <SDL.h>
#include <cstdio>

namespace {

void Fill(SDL_Renderer* renderer, bool white) {
    const Uint8 level = white ? 255 : 0;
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
    bool white = false;
    Fill(renderer, white);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            white = !white;
            Fill(renderer, white);
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            Fill(renderer, white);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
