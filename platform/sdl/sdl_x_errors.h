// The backend's answers to X: to its errors, and to the loss of the display.
// Xlib's default answer to any error is to print it and end the program by exit(), whose
// destructors then ask the connection again and wait for ever. Some errors do no harm (one about
// a window of ours that is gone can come from requests the program never made itself: SDL sends
// to its windows from inside its waits, on a connection of its own); every other ends the
// program at once, as the display's loss does.
#pragma once

#include <SDL.h>

// Xlib's connection, named without Xlib's header.
struct _XDisplay;

namespace platform::sdl {

// From now on an X error that does no harm is passed over: one about a window of ours that is
// gone, and a message or property that went to another program's window that is not there,
// since nobody waits for an answer to it; with VANTREL_DEBUG set in the environment, the first of
// each kind is told on stderr. Any other X error writes one line on stderr (the error's text, the
// request, the resource) and ends the process with exit code 1 at once, without running a
// destructor, on whichever thread meets it first. Called before SDL opens its display: SDL puts a
// handler of its own in front of this one and hands every error on to it, and puts this one back
// before it closes the display, so this one stays in the chain to the very end, when the last
// errors come in.
void AnswerXErrors();

// From now on the loss of the connection to the X server (the server ends, a remote display
// drops), on whichever connection and thread meets it first, writes "vantrel: the display has
// gone" on stderr and ends the process with exit code 1 at once, without running a destructor:
// every one that would undo something of ours on the display would talk to the dead connection.
// SDL 2.26 leaves Xlib's handler for that to the program; this is called both before SDL opens
// its display, which may go while SDL starts, and after, so that the answer is ours even if SDL
// put one of its own in.
void EndAtOnceWhenTheDisplayGoes();

// Errors on `display`, a connection of the backend's own beside SDL's that copes with them
// itself (a window of another program that it writes to may be gone at any moment), are passed
// over from now on, until the connection is given up by the second call; each one passed over
// is counted, for its owner to see with ErrorsPassedOverOn.
void PassOverErrorsOn(_XDisplay* display);
void StopPassingOverErrorsOn(_XDisplay* display);
unsigned long ErrorsPassedOverOn(_XDisplay* display);

// The X window that shows `window`, when SDL shows it through X11, counts as ours from now on,
// even once it is gone.
void CountAsOurs(SDL_Window* window);

} // namespace platform::sdl
