// The clipboard, with Windows' calls. Text on it is UTF-8, as all of the layer's text is; it goes
// to the display's clipboard and to its primary selection as well, the way X programs offer what
// was copied to both kinds of paste.
#pragma once

#include "base/wintypes.h"

constexpr UINT CF_TEXT = 1;

// FALSE while it is open already.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL EmptyClipboard();
// With the clipboard open, hMem (a block of GlobalAlloc holding text up to a NUL, or to its end)
// becomes the clipboard's and is no longer the caller's: it is freed here. Gives hMem, or null
// when nothing was set: the clipboard closed, another format, a handle that is no block.
HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem);
BOOL CloseClipboard();
