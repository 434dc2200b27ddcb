// View geometry and scrolling: how much of the document fits in the window, which screen line
// stands at its top, and the window's vertical scroll bar. The counts and positions are 32-bit so
// that every screen line of a large book is reachable.
#pragma once

#include "document/viewfigures.h"
#include "platform/bytestream.h"
#include "platform/win.h"

extern int cxClient;
extern int cyClient;
extern int nCharPerLine;
extern int nLinePerScreen;
extern int nTopLine;
extern int nVscrollPos;

// On every WM_SIZE of the main window. The view goes back to the first screen line, but after
// KeepTopTextLine.
void ResizeView(HWND hwnd, WPARAM wSizeType, int cxNew, int cyNew);
// Before a change of scale or of the whole screen: the next WM_SIZE keeps the text line now at
// the top at the top (once the index reaches it), laid out for the new width. ForgetTopTextLine
// when the change brought no WM_SIZE after all.
void KeepTopTextLine();
void ForgetTopTextLine();
// After every Open dialog, whatever its outcome.
void ResetView(HWND hwnd);
// Edit / Reload, the book's file opened again by name as hFile: it is read afresh (its reading
// chosen, its index built beside the loop) and the text line at the top before comes back to
// the top, once the new index has found it; in a file that is now shorter, its last.
void ReloadView(HWND hwnd, HBOOKFILE hFile);
// The text line at the top of the window, or the one waiting to come back there: what a resize
// or another width leaves in place, unlike the screen line. 1 with no text.
long long TopTextLine(void);
// The text line brought to the top of the book just opened, at once or once the index has found
// it, as after a Reload; in a book now shorter, its last. The reader's first move forgets it.
void ReturnToTextLine(HWND hwnd, long long nTextLine);
// On WM_DOCINDEX, the end of the pass that ResetView started: the whole document in the scroll
// range, the view where it stands.
void CompleteView(HWND hwnd, LPARAM lPass);
// On every WM_VSCROLL; nThumbPos counts only with SB_THUMBPOSITION.
void ScrollView(HWND hwnd, WPARAM wScrollCode, int nThumbPos);
