// Selecting text with the mouse: the left button pressed in the text and dragged marks the
// characters from the press to the pointer, in file order whichever way the drag goes. Held past
// the top or bottom edge, the view scrolls on a line at a time, as a held scroll arrow does, and
// the selection follows. Shift with the press extends the selection from where it began; a press
// alone begins a new one, so a click clears what was marked (a search's match too).
#pragma once

#include "platform/win.h"

// The window's timer that scrolls on while the pointer is held past an edge.
constexpr UINT IDT_SELECTSCROLL = 1;

// The main window's mouse messages and its timer, with the client coordinates of lParam.
void SelectMouseDown(HWND hwnd, WPARAM wKeys, LPARAM lPoint);
void SelectMouseMove(HWND hwnd, LPARAM lPoint);
// The button let go, or the window going: the drag ends, and what it held is let go.
void EndSelection(HWND hwnd);
void SelectScrollTick(HWND hwnd);
// No selection begun or held, as at the program's start, with the window gone already.
void ResetSelection(void);
