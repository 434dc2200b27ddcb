// A file dropped on the main window from another program.
#pragma once

#include "platform/win.h"

// On WM_DROPFILES: the first file named opens as if chosen in the Open dialog, the file open
// before it closed; a name that is no readable file (a folder, say) is refused with the beep and
// the open file stays. The drop is let go either way.
void OpenDroppedFile(HWND hwnd, HDROP hDrop);
