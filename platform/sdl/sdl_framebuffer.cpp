#include "sdl/sdl_framebuffer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::sdl {

namespace {

// Screen pixels [first, last) along one axis.
struct Span {
    int first, last;
};

// Where a run of layer pixels [first, last) lands on the screen, one axis at a time: `scale`
// screen pixels each. When the run ends the layer's window and the native window is a few screen
// pixels larger than that (a host size that is no multiple of the scale), the last pixel covers
// those too.
Span screenSpan(int first, int last, int layerEnd, int screenEnd, int scale) {
    Span span{first * scale, last * scale};
    if (last == layerEnd && screenEnd > span.last && screenEnd - span.last < scale)
        span.last = screenEnd;
    return span;
}

// The layer's pixels of `part` enlarged by whole pixels, without smoothing, to the screen's
// `across` x `down`, rows top-down.
std::vector<std::uint32_t> enlarged(PixelView pixels, PixelRect part, Span across, Span down,
                                    int scale) {
    const int width = across.last - across.first;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(down.last - down.first));
    std::uint32_t* row = screen.data();
    for (int y = down.first; y < down.last; ++y, row += width) {
        const int layerY = std::min(y / scale, part.bottom - 1);
        const std::uint32_t* source =
            pixels.pixels + static_cast<std::ptrdiff_t>(layerY) * pixels.width;
        for (int x = across.first; x < across.last; ++x)
            row[x - across.first] = source[std::min(x / scale, part.right - 1)];
    }
    return screen;
}

} // namespace

void presentPixels(SDL_Window* window, PixelView pixels, PixelRect area, int scale) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !pixels.pixels)
        return;
    const PixelRect part{std::max(area.left, 0), std::max(area.top, 0),
                         std::min({area.right, pixels.width, surface->w / scale}),
                         std::min({area.bottom, pixels.height, surface->h / scale})};
    if (part.empty())
        return;
    const Span across = screenSpan(part.left, part.right, pixels.width, surface->w, scale);
    const Span down = screenSpan(part.top, part.bottom, pixels.height, surface->h, scale);
    // At scale 1 the layer's own rows are the source; otherwise an enlarged copy of the part.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* source =
        pixels.pixels + static_cast<std::ptrdiff_t>(part.top) * pixels.width + part.left;
    int sourcePitch = pixels.width * 4;
    if (scale > 1) {
        copy = enlarged(pixels, part, across, down, scale);
        source = copy.data();
        sourcePitch = (across.last - across.first) * 4;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    auto* target = static_cast<Uint8*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(down.first) * surface->pitch +
                   static_cast<std::ptrdiff_t>(across.first) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(across.last - across.first, down.last - down.first, SDL_PIXELFORMAT_XRGB8888,
                      source, sourcePitch, surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const SDL_Rect rect{across.first, down.first, across.last - across.first,
                        down.last - down.first};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void refreshFromSurface(SDL_Window* window) {
    // Fails harmlessly when the window has no surface yet or its size has changed since; the
    // layer presents anew on the Exposed event in any case.
    SDL_UpdateWindowSurface(window);
}

} // namespace platform::sdl
