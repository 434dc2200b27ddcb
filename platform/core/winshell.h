// Files dropped on a window from another program, as the shell's drag and drop gives them.
#pragma once

#include "base/wintypes.h"

constexpr UINT WM_DROPFILES = 0x0233;

// fAccept: files let go over the window, or over a child of it that does not take them itself,
// are posted to it as WM_DROPFILES, the drop's HDROP in wParam. Without it a drop does nothing.
void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: how many files the drop names. Otherwise the iFile-th name's length
// without its terminating zero; with lpszFile, it is copied there too, cut to cch - 1 bytes
// and terminated. 0 for a stale drop or no such file.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop's names are let go; its handle is stale from then on.
void DragFinish(HDROP hDrop);
