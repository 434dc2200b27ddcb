// X errors about the backend's own windows. Xlib's default answer to any error is to print it
// and end the program, and an error about a window that is gone can come from requests the
// program never made itself (SDL sends to its windows from inside its waits, on a connection of
// its own), so that one answer is no answer for a window of ours.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// From now on an X error about a window of ours that is gone is told once on stderr and passed
// over; any other X error keeps the answer it had. Called before SDL opens its display: SDL puts
// a handler of its own in front of the one it finds and puts that one back before it closes the
// display, so this one stays in the chain to the very end, when the last errors come in.
void GuardAgainstErrorsAboutOurWindows();

// The X window that shows `window`, when SDL shows it through X11, counts as ours from now on,
// even once it is gone.
void CountAsOurs(SDL_Window* window);

} // namespace platform::sdl
