/*
 * Copies the open window's surface, whatever its pixel format, into 0xRRGGBB values and passes on
 * the frame counter, so that a test can wait for a new frame and then compare colours.
 */
#include "window_readback.h"

#include "graphpath/window/sdl_window_inside.h"

bool ReadWindowPicture(WindowPicture& picture) {
    SDL_Window* window = OpenWindow();
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // Failing here leaves the caller's picture as it was.
    if (surface == nullptr || SDL_LockSurface(surface) != 0) {
        return false;
    }
    picture.Width = surface->w;
    picture.Height = surface->h;
    picture.Pixels.assign(
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h), 0);
    const int status = SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                         surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGB888,
                                         picture.Pixels.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    // RGB888 pixels take four bytes with the top one unused; clearing it lets them compare equal
    // to plain 0xRRGGBB constants.
    for (std::uint32_t& pixel : picture.Pixels) {
        pixel &= 0xFFFFFFu;
    }
    return status == 0;
}

std::uint64_t PresentedFrameCount() {
    return FramesShown();
}
