#include "shell/find.h"

#include "glyphs/charcode.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "shell/dlgedit.h"
#include "shell/resource.h"
#include "shell/winmain.h"
#include "text/textreading.h"

#include <algorithm>

// The text as the reader last gave it (UTF-8, as the edit holds it), and made ready to look for.
static char szFindText[cbMaxFindText + 1];
static BOOL bMatchCase;
static FINDTEXT Find;
static BOOL bFindGiven;
// The code pair each single byte is drawn with, as the paint draws it.
static std::uint16_t wDrawnCode[256];
// A search asked for while the index pass ran.
static BOOL bFindWaiting;
// The search asked for: its direction; under way, where it started and whether it has gone on
// from the other end of the text.
static BOOL bFindUp;
static std::int32_t fpFindStart;
static BOOL bFindWrapped;
// What the reader is told when the text is nowhere.
static const char szCannotFind[] = "Cannot find \"";
static char szNotFound[sizeof szCannotFind + cbMaxFindText + 1];

// The edit's text as characters, made ready: FALSE for one that is not whole UTF-8, or that no
// reading can hold. The edit takes at most cbMaxFindText bytes, and so no more characters.
static BOOL TakeFindText(HWND hDlg) {
    char szText[cbMaxFindText + 1];
    GetDlgItemText(hDlg, IDD_FINDTEXT, szText, sizeof szText);
    const int cbText = lstrlen(szText);
    char32_t chText[cbMaxFindText];
    int cchText = 0;
    for (int i = 0; i < cbText; cchText++) {
        const int cbChar = Utf8Sequence(reinterpret_cast<const unsigned char*>(szText + i),
                                        cbText - i, &chText[cchText]);
        if (cbChar <= 0)
            return FALSE;
        i += cbChar;
    }
    const bool bCase = SendDlgItemMessage(hDlg, IDD_MATCHCASE, BM_GETCHECK, 0, 0L) == BST_CHECKED;
    if (wDrawnCode[0] == 0)
        MakeDrawnCodes(wDrawnCode);
    if (!MakeFindText(&Find, chText, cchText, bCase, wDrawnCode))
        return FALSE;
    lstrcpy(szFindText, szText);
    bMatchCase = bCase ? TRUE : FALSE;
    bFindGiven = TRUE;
    return TRUE;
}

BOOL FINDDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(hDlg, IDD_FINDTEXT, EM_LIMITTEXT, cbMaxFindText, 0L);
        SetDlgItemText(hDlg, IDD_FINDTEXT, szFindText);
        SendDlgItemMessage(hDlg, IDD_MATCHCASE, BM_SETCHECK, bMatchCase ? BST_CHECKED : 0, 0L);
        EnableWindow(GetDlgItem(hDlg, IDOK), szFindText[0] != '\0');
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            // A character that can be in no file: refused, the dialog stays.
            if (!TakeFindText(hDlg)) {
                MessageBeep(0);
                return TRUE;
            }
            EndDialog(hDlg, TRUE);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        case IDD_FINDTEXT:
            // Find Next is enabled exactly while there is text to look for.
            EnableOkByEdit(hDlg, lParam);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// The bytes of the screen lines shown: from the first character on screen to the end of the
// last line drawn (the line table's last entry never is).
static void GetScreenBytes(std::int32_t* lpfpFrom, std::int32_t* lpfpTo) {
    const int nEnd = std::min(nTopLine + nLinePerScreen, nTotalLine - 1);
    *lpfpFrom = nTopLine < nTotalLine ? fpLine[nTopLine] : DocumentEnd();
    *lpfpTo = nEnd > nTopLine ? fpLine[nEnd] : DocumentEnd();
}

// How far a match may reach past a place it begins before.
static std::int64_t FindReach() {
    return static_cast<std::int64_t>(Find.nCode) * cbMostPerChar;
}

static std::int32_t ReachPast(std::int32_t fp) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(fp + FindReach(), DocumentEnd()));
}

// Down from the end of the match (or selection) marked while any of it is on screen, else from
// the first character on screen, to the end of the text; up from before it, else from the end of
// the screen, where a match begun on the screen's last line may run on past it. The search needs
// the whole index, so while the pass runs it waits for WM_DOCINDEX.
static void StartFind(HWND hwnd, BOOL bUp) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    bFindUp = bUp;
    bFindWaiting = DocumentIndexPending();
    if (bFindWaiting)
        return;
    std::int32_t fpScreenFrom, fpScreenTo;
    GetScreenBytes(&fpScreenFrom, &fpScreenTo);
    const BOOL bMarkShown =
        fpMarkFrom != fpMarkTo && fpMarkFrom < fpScreenTo && fpMarkTo > fpScreenFrom;
    bFindWrapped = FALSE;
    if (bUp) {
        fpFindStart = bMarkShown ? fpMarkFrom : fpScreenTo;
        StartDocumentFind(hwnd, &Find, fpLine[0], fpFindStart,
                          bMarkShown ? fpFindStart : ReachPast(fpFindStart), true);
    } else {
        fpFindStart = bMarkShown ? fpMarkTo : fpScreenFrom;
        StartDocumentFind(hwnd, &Find, fpFindStart, DocumentEnd(), DocumentEnd(), false);
    }
}

// Nothing between the start and the end of the text (or its beginning): the search goes on once
// from the other end, up to just past where it started, so that a match across that place is
// found too, and the match it started from when there is no other.
static void WrapFind(HWND hwnd) {
    bFindWrapped = TRUE;
    if (bFindUp) {
        // A search starts where a character does: at a screen line.
        const int k = ScreenLineOf(
            static_cast<std::int32_t>(std::max<std::int64_t>(fpFindStart - FindReach(), 0)));
        StartDocumentFind(hwnd, &Find, fpLine[k], DocumentEnd(), DocumentEnd(), true);
    } else {
        const std::int32_t fpTo = ReachPast(fpFindStart);
        StartDocumentFind(hwnd, &Find, fpLine[0], fpTo, fpTo, false);
    }
}

void FindCommand(HWND hwnd, WORD wCommand) {
    if (!FileOpen)
        return;
    if (wCommand == IDM_FIND || !bFindGiven) {
        static FARPROC lpfnFindDlgProc;
        if (lpfnFindDlgProc == nullptr)
            lpfnFindDlgProc = MakeProcInstance(FINDDLGPROC, hInst);
        if (!DialogBox(hInst, "FIND", hwnd, lpfnFindDlgProc))
            return;
    }
    StartFind(hwnd, wCommand == IDM_FINDPREV);
}

void FindAfterIndex(HWND hwnd) {
    if (bFindWaiting)
        StartFind(hwnd, bFindUp);
}

void ResetFind(void) {
    szFindText[0] = '\0';
    bMatchCase = FALSE;
    Find = FINDTEXT{};
    bFindGiven = FALSE;
    bFindWaiting = FALSE;
    bFindUp = FALSE;
    fpFindStart = 0;
    bFindWrapped = FALSE;
}

BOOL StopFind(void) {
    if (!bFindWaiting && !DocumentFindPending())
        return FALSE;
    bFindWaiting = FALSE;
    StopDocumentFind();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// A match off the screen comes to the top, or as near it as the thumb goes, through the scroll
// code the thumb sends, so the bar's rules hold.
static void ShowMatch(HWND hwnd) {
    const int k = ScreenLineOf(fpMarkFrom);
    if (k < nTopLine || k >= nTopLine + nLinePerScreen) {
        int nTop = k < nTotalLine - nLinePerScreen ? k : nTotalLine - nLinePerScreen;
        ScrollView(hwnd, SB_THUMBPOSITION, nTop > 0 ? nTop : 0);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Found nowhere: the view and the mark stay as they were, and the reader is told what was
// looked for, as it was typed.
static void TellNotFound(HWND hwnd) {
    lstrcpy(szNotFound, szCannotFind);
    lstrcat(szNotFound, szFindText);
    lstrcat(szNotFound, "\"");
    MessageBox(hwnd, szNotFound, "Vantrel", MB_ICONEXCLAMATION);
}

void FindEnded(HWND hwnd, LPARAM lFind) {
    BOOL bFound;
    std::int32_t fpFound, fpEnd;
    if (!TakeDocumentFind(lFind, &bFound, &fpFound, &fpEnd))
        return;
    if (!bFound && !bFindWrapped) {
        WrapFind(hwnd);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!bFound) {
        TellNotFound(hwnd);
        return;
    }
    SetMark(fpFound, fpEnd);
    ShowMatch(hwnd);
}
