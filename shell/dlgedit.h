// The edit of a dialog that its default button acts on (the Open dialog's name, the Find
// dialog's text): the button is enabled exactly while the edit holds something to act on.
#pragma once

#include "platform/win.h"

// On the edit's WM_COMMAND, lParam carrying the edit and its notification code: at EN_CHANGE the
// OK button follows what it holds now. TRUE when the edit changed.
BOOL EnableOkByEdit(HWND hDlg, LPARAM lParam);
