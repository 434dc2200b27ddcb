// The Chapters dialog: the lines of the book's chapters, the chapter the top line belongs to
// selected; and the keys that go from one chapter to the next.
#pragma once

#include "platform/win.h"

BOOL CHAPTERSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// After the dialog ended with TRUE: the chapter chosen comes to the top, as the thumb would put
// it there.
void GoToChosenChapter(HWND hwnd);
// Ctrl+Page Down and Up: the first chapter below the top line, or the last above it, to the top;
// the beep when there is none.
void GoToNextChapter(HWND hwnd);
void GoToPreviousChapter(HWND hwnd);
