// Whether a window manager looks after the windows: on a bare X server nobody carries out what a
// program asks of one (the whole screen, raising), so the backend does it itself.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// True on any display but X11, and on an X server where a window manager has said it runs.
bool HasWindowManager(SDL_Window* window);

} // namespace platform::sdl
