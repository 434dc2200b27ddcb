#include "shell/gotodlg.h"

#include "document/textline.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "shell/keys.h"
#include "shell/resource.h"

constexpr int cchGotoLimit = 12; // more digits than any line or percentage has

static int nChosenLine; // the screen line the dialog found

// The digits of szText, and whether a % follows them; FALSE for anything else, or nothing.
static BOOL ReadPlace(LPSTR szText, long long* lpnValue, BOOL* lpbPercent) {
    LPSTR lpsz = szText;
    long long nValue = 0;
    while (*lpsz == ' ')
        lpsz++;
    if (*lpsz < '0' || *lpsz > '9')
        return FALSE;
    while (*lpsz >= '0' && *lpsz <= '9')
        nValue = nValue * 10 + (*lpsz++ - '0');
    *lpbPercent = *lpsz == '%';
    if (*lpbPercent)
        lpsz++;
    while (*lpsz == ' ')
        lpsz++;
    *lpnValue = nValue;
    return *lpsz == '\0';
}

// The place typed, as a screen line; FALSE when it is not a place in the book. Until the pass
// has ended neither the screen lines nor the text lines of the whole book are known, so no
// place is.
static BOOL FindPlace(LPSTR szText, int* lpnLine) {
    long long nValue;
    BOOL bPercent;
    std::int32_t fpText;
    if (DocumentIndexPending() || !ReadPlace(szText, &nValue, &bPercent))
        return FALSE;
    if (bPercent) {
        if (nValue > 100)
            return FALSE;
        *lpnLine = (int)(nTotalLine * nValue / 100);
        return TRUE;
    }
    if (!FindTextLine(&Index, hBookFile, FileReading, nValue, &fpText))
        return FALSE;
    *lpnLine = ScreenLineOf(fpText);
    return TRUE;
}

// A place not in the book is refused with the beep, and the dialog stays for another.
static void GoToTyped(HWND hDlg) {
    char szText[cchGotoLimit + 1];
    GetDlgItemText(hDlg, IDD_GOTOLINE, szText, sizeof szText);
    if (!FindPlace(szText, &nChosenLine)) {
        MessageBeep(0);
        return;
    }
    EndDialog(hDlg, TRUE);
}

void GoToChosenLine(HWND hwnd) {
    SendThumbTo(hwnd, nChosenLine);
}

BOOL GOTODLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    static_cast<void>(lParam);
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(hDlg, IDD_GOTOLINE, EM_LIMITTEXT, cchGotoLimit, 0L);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            GoToTyped(hDlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
