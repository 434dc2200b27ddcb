// Find, Find Next and Find Previous: the Find dialog, and the search of the open file it starts
// beside the message loop.
#pragma once

#include "platform/win.h"

BOOL FINDDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// IDM_FIND asks for the text and searches down; IDM_FINDNEXT and IDM_FINDPREV search down and
// up again for the text last given, asking for one when none was. A search starts where the
// reader is: at the match marked while it is on screen, else at the screen's first (up: last)
// character.
void FindCommand(HWND hwnd, WORD wCommand);
// On WM_DOCFIND: the match marked and brought on screen. Found nowhere to the end (the start),
// the search goes on once from the other end; found nowhere at all, a message box says so.
void FindEnded(HWND hwnd, LPARAM lFind);
// On WM_DOCINDEX: a search asked for while the file was being indexed starts now.
void FindAfterIndex(HWND hwnd);
// Find as at the program's start: no text given, nothing under way or waiting.
void ResetFind(void);
// Escape and Close: the search under way, or waiting for the index, comes to nothing. TRUE when
// there was one.
BOOL StopFind(void);
