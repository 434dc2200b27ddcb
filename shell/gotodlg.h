// The Go To dialog: a percentage of the book's screen lines ("50%") or a text line number.
#pragma once

#include "platform/win.h"

BOOL GOTODLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// After the dialog ended with TRUE: the screen line that holds the place typed comes to the
// top, as the thumb would put it there.
void GoToChosenLine(HWND hwnd);
