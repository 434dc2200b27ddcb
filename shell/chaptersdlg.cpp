#include "shell/chaptersdlg.h"

#include "document/textline.h"
#include "layout/chapters.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/core/pointer_param.h"
#include "shell/keys.h"
#include "shell/resource.h"

static int iChosenChapter; // the chapter selected when the dialog ended with TRUE

// Where the top screen line begins: before any chapter of a book that has no lines yet.
static std::int32_t TopLineStart(void) {
    return nTotalLine > 0 ? fpLine[nTopLine] : -1;
}

static void AddTitle(LPCSTR lpszTitle, LPARAM lParam) {
    // The title's address goes in lParam as the layer's token for it.
    const platform::PointerParam lpTitle(lpszTitle);
    SendDlgItemMessage(HWND((WORD)lParam), IDD_CHAPTERLIST, LB_ADDSTRING, 0, lpTitle.value());
}

// The list holds the chapters in order, so an item's index is its chapter. Above the first
// chapter the first is selected, where Enter goes on reading.
static void ListChapters(HWND hDlg) {
    EnumChapterTitles(AddTitle, (LPARAM)(WORD)hDlg);
    const int iTop = ChapterAtOrBefore(TopLineStart());
    SendDlgItemMessage(hDlg, IDD_CHAPTERLIST, LB_SETCURSEL, (WPARAM)(iTop >= 0 ? iTop : 0), 0L);
}

// With nothing selected there is no chapter to go to: the dialog stays, with the beep.
static void TakeChapter(HWND hDlg) {
    const LRESULT lIndex = SendDlgItemMessage(hDlg, IDD_CHAPTERLIST, LB_GETCURSEL, 0, 0L);
    if (lIndex < 0 || lIndex >= ChapterCount()) {
        MessageBeep(0);
        return;
    }
    iChosenChapter = (int)lIndex;
    EndDialog(hDlg, TRUE);
}

static void GoToChapter(HWND hwnd, int iChapter) {
    SendThumbTo(hwnd, ScreenLineOf(ChapterStart(iChapter)));
}

void GoToChosenChapter(HWND hwnd) {
    GoToChapter(hwnd, iChosenChapter);
}

void GoToNextChapter(HWND hwnd) {
    const int iNext = ChapterAfter(TopLineStart());
    if (iNext >= ChapterCount()) {
        MessageBeep(0);
        return;
    }
    GoToChapter(hwnd, iNext);
}

void GoToPreviousChapter(HWND hwnd) {
    const int iPrevious = ChapterAtOrBefore(TopLineStart() - 1);
    if (iPrevious < 0) {
        MessageBeep(0);
        return;
    }
    GoToChapter(hwnd, iPrevious);
}

BOOL CHAPTERSDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ListChapters(hDlg);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            TakeChapter(hDlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        case IDD_CHAPTERLIST:
            // A double click on a chapter is OK on it.
            if (HIWORD(lParam) != LBN_DBLCLK)
                return FALSE;
            TakeChapter(hDlg);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
