#include "layout/view.h"

#include "document/textline.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"

#include <algorithm>

int cxClient;
int cyClient;
int nCharPerLine;
int nLinePerScreen;
int nTopLine;
int nVscrollPos;

// After a Reload, an Open at a kept place, a new scale or the whole screen, the text line to
// bring back to the top once the index can find it; 0 when none is waiting.
static long long nReloadLine;
// The text line at the top before a change of scale or of the whole screen, which the WM_SIZE it
// brings keeps at the top; 0 when no such change is under way.
static long long nKeptLine;

// The view and the thumb back at the first screen line. Setting the range can show or hide the
// scroll bar, which changes the client width: a whole ResizeView may run inside that call.
static void ReturnToTop(HWND hwnd) {
    nTopLine = 0;
    SetScrollRange(hwnd, SB_VERT, 0, nTotalLine - nLinePerScreen, FALSE);
    SetScrollPos(hwnd, SB_VERT, 0, TRUE);
    nVscrollPos = 0;
}

static void ReturnToReloadLine(HWND hwnd);

void ResizeView(HWND hwnd, WPARAM wSizeType, int cxNew, int cyNew) {
    if (wSizeType == SIZEICONIC)
        return;
    cxClient = cxNew;
    cyClient = cyNew;
    nLinePerScreen = cyClient / yPixelPerChar;
    nCharPerLine = cxClient / xPixelPerChar;
    if (nCharPerLine > nMaxCharPerLine)
        nCharPerLine = nMaxCharPerLine;
    if (!FileOpen)
        return;
    LayOutLineTable(nCharPerLine, nLinePerScreen); // the file was indexed when it was opened
    ReturnToTop(hwnd);
    // No repaint asked for here: the class styles repaint the whole client on a size change.
    if (nKeptLine > 0) {
        nReloadLine = nKeptLine;
        nKeptLine = 0;
        if (!DocumentIndexPending())
            ReturnToReloadLine(hwnd);
    }
}

void KeepTopTextLine() {
    nKeptLine = FileOpen ? TopTextLine() : 0;
}

void ForgetTopTextLine() {
    nKeptLine = 0;
}

// The first screen is laid out and painted at once; the rest of the document is indexed beside
// the loop, and CompleteView sets the scroll range for all of it. The file found by name is
// opened here, once, for every read until Close; one gone in between is refused with the beep.
void ResetView(HWND hwnd) {
    nReloadLine = 0;
    if (FileOpen) {
        if (!OpenNamedBook()) {
            MessageBeep(0);
            FileOpen = 0;
            FileName[0] = '\0';
        }
    }
    if (FileOpen)
        StartLineTable(hwnd, nCharPerLine, nLinePerScreen);
    ReturnToTop(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The text line waiting since the Reload, or the last the file now has, at the top, as the
// thumb would put it there.
static void ReturnToReloadLine(HWND hwnd) {
    const long long nTextLine = std::min(nReloadLine, TextLineCount(&Index));
    nReloadLine = 0;
    std::int32_t fpText;
    if (!FindTextLine(&Index, hBookFile, FileReading, nTextLine, &fpText))
        return;
    nTopLine = std::min(ScreenLineOf(fpText), std::max(nTotalLine - nLinePerScreen, 0));
    nVscrollPos = nTopLine;
    SetScrollPos(hwnd, SB_VERT, nVscrollPos, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

long long TopTextLine(void) {
    if (nReloadLine > 0)
        return nReloadLine;
    return nTopLine < nTotalLine ? TextLineOf(&Index, hBookFile, FileReading, fpLine[nTopLine]) : 1;
}

void ReturnToTextLine(HWND hwnd, long long nTextLine) {
    nReloadLine = nTextLine;
    if (!DocumentIndexPending())
        ReturnToReloadLine(hwnd);
}

void ReloadView(HWND hwnd, HBOOKFILE hFile) {
    const long long nTextLine = TopTextLine();
    SetBookFile(hFile);
    StartLineTable(hwnd, nCharPerLine, nLinePerScreen);
    ReturnToTop(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    ReturnToTextLine(hwnd, nTextLine);
}

// The entries shown stay as they were: the first screen was laid out exactly as the whole
// table has it. Setting the range can show the scroll bar and so resize the view, as anywhere.
void CompleteView(HWND hwnd, LPARAM lPass) {
    if (!EndLineTable(lPass))
        return;
    SetScrollRange(hwnd, SB_VERT, 0, nTotalLine - nLinePerScreen, FALSE);
    SetScrollPos(hwnd, SB_VERT, nVscrollPos, TRUE);
    if (nReloadLine > 0)
        ReturnToReloadLine(hwnd);
}

void ScrollView(HWND hwnd, WPARAM wScrollCode, int nThumbPos) {
    // While the pass runs the table holds the entries read so far: a screen beyond the one a
    // page down reaches is read first, and the range grows to take it in.
    if (LayOutLineTableTo(nTopLine + 2 * nLinePerScreen + 1))
        SetScrollRange(hwnd, SB_VERT, 0, nTotalLine - nLinePerScreen, TRUE);
    const int nBottom = nTotalLine - nLinePerScreen;
    switch (wScrollCode) {
    case SB_LINEUP:
        nTopLine = nTopLine - 1 > 0 ? nTopLine - 1 : 0;
        break;
    case SB_LINEDOWN:
        nTopLine = nTopLine + 1 < nBottom ? nTopLine + 1 : nBottom;
        break;
    case SB_PAGEUP:
        nTopLine = nTopLine - nLinePerScreen > 0 ? nTopLine - nLinePerScreen : 0;
        break;
    case SB_PAGEDOWN:
        nTopLine = nTopLine + nLinePerScreen < nBottom ? nTopLine + nLinePerScreen : nBottom;
        break;
    case SB_THUMBPOSITION:
        nTopLine = nThumbPos;
        break;
    default: // the thumb being dragged, and the end of an action, move nothing
        break;
    }
    if (nTopLine < 0)
        nTopLine = 0;
    // The reader has moved on from where a Reload left the view.
    if (nTopLine != nVscrollPos)
        nReloadLine = 0;
    nVscrollPos = nTopLine;
    // The repaint follows the thumb, not nTopLine: a command that leaves nTopLine where it is
    // still repaints when the thumb stood elsewhere.
    if (GetScrollPos(hwnd, SB_VERT) != nVscrollPos) {
        SetScrollPos(hwnd, SB_VERT, nVscrollPos, TRUE);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}
