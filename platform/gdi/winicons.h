// Icons and cursors.
#pragma once

#include "base/resource_ids.h"

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);

// A named icon of the program's resources (type "ICON"); the layer's own application icon
// when there is no such resource, and for IDI_APPLICATION with no instance; the layer's own
// exclamation mark for IDI_EXCLAMATION.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// The system's cursors, with no instance.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
// The pointer takes the cursor's shape over every window of the program, until the next call
// (a null or unknown cursor changes nothing); returns the one set before.
HCURSOR SetCursor(HCURSOR hCursor);
// Draws the 32 x 32 icon with its top-left corner at (x, y), leaving its transparent pixels.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);
