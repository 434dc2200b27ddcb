#include "platform/sdl/sdl_framebuffer.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {

void presentPixels(SDL_Window* window, PixelView pixels, PixelRect area) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !pixels.pixels)
        return;
    const PixelRect part{std::max(area.left, 0), std::max(area.top, 0),
                         std::min({area.right, pixels.width, surface->w}),
                         std::min({area.bottom, pixels.height, surface->h})};
    if (part.empty())
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    const std::uint32_t* source =
        pixels.pixels + static_cast<std::ptrdiff_t>(part.top) * pixels.width + part.left;
    auto* target = static_cast<Uint8*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(part.top) * surface->pitch +
                   static_cast<std::ptrdiff_t>(part.left) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(part.width(), part.height(), SDL_PIXELFORMAT_XRGB8888, source,
                      pixels.width * 4, surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const SDL_Rect rect{part.left, part.top, part.width(), part.height()};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void refreshFromSurface(SDL_Window* window) {
    // Fails harmlessly when the window has no surface yet or its size has changed since; the
    // layer presents anew on the Exposed event in any case.
    SDL_UpdateWindowSurface(window);
}

} // namespace platform::sdl
