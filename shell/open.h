// The Open dialog: a name, pattern, directory or drive typed or picked from the list.
#pragma once

#include "platform/win.h"

BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The first character of str whose first byte is ch, stepping whole characters; null if none.
LPSTR lstrchr(LPSTR str, char ch);
