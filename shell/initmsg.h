// The startup box: a picture, the icon and "Continue", shown before the main window appears and
// again for About.
#pragma once

#include "platform/win.h"

BOOL INITMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
