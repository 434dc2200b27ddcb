// Getting the layer's pixels onto the screen, through the window's SDL surface.
#pragma once

#include "backend/backend.h"

#include <SDL.h>

namespace platform::sdl {

// Copies `area` of the layer's pixels into the window's surface, each as a `scale` x `scale`
// block, and shows it. Only what lies inside both the pixels and the window counts, so a window
// that has just been resized, whose pixels the layer has not redrawn yet, gets what overlaps.
void presentPixels(SDL_Window* window, PixelView pixels, PixelRect area, int scale);

// Shows again what the window's surface last held, after the display lost it.
void refreshFromSurface(SDL_Window* window);

} // namespace platform::sdl
