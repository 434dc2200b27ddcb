// Global memory blocks, the way a Windows program hands a block of its own to the system, and the
// clipboard, the one place that takes them. Their handles are numbered apart from a resource's
// HGLOBAL.
#pragma once

#include "base/wintypes.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// dwBytes bytes, always zeroed; null when no layer runs, no handle is left or the system has
// not the memory.
HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes);
// The block made dwBytes long, its bytes kept as far as they go, any after them zeroed; a block
// made much shorter gives its memory back. The same handle, or null (the block as it was) for
// a handle that is no block or when the system has not the memory.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT uFlags);
// The block's bytes, which stay where they are until the block is freed, handed over or made
// another length; null for a handle that is no block.
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
DWORD GlobalSize(HGLOBAL hMem);
// Null when the block was freed, else the handle.
HGLOBAL GlobalFree(HGLOBAL hMem);

// The clipboard. Text on it is UTF-8, as all of the layer's text is; it goes to the
// display's clipboard and to its primary selection as well, the way X programs offer what
// was copied to both kinds of paste.
constexpr UINT CF_TEXT = 1;

// FALSE while it is open already.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL EmptyClipboard();
// With the clipboard open, hMem (a block of GlobalAlloc holding text up to a NUL, or to its end)
// becomes the clipboard's and is no longer the caller's: it is freed here. Gives hMem, or null
// when nothing was set: the clipboard closed, another format, a handle that is no block.
HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem);
BOOL CloseClipboard();
