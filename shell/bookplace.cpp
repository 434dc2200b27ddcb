#include "shell/bookplace.h"

#include "layout/document.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "shell/close.h"
#include "shell/open.h"
#include "shell/places.h"
#include "shell/resource.h"
#include "shell/scale.h"

#include <cstdio>

constexpr int nLastBooks = 4;
// The most characters of a path a popup item shows; a longer one loses its start.
constexpr int cchLastBookShown = 40;
static const char szEllipsis[] = "\xE2\x80\xA6";

// The book shown, as it was opened: its place is kept under this path even when FileName has
// already become the next book's.
static char szShownBook[cbFileName];
// The books the popup lists, as they were when it opened.
static char szLastBooks[nLastBooks][cbFileName];
static int nLastBooksListed;
// An item's text: "&N ", the path with each '&' doubled and its start cut off.
static char szItem[8 + 2 * cbFileName];

static long long SizeOfNamedFile(LPCSTR lpszName) {
    HBOOKFILE hFile = OpenBookFile(lpszName);
    const long long cbSize = BookFileSize(hFile);
    CloseBookFile(hFile);
    return cbSize;
}

void ShowBookAtPlace(HWND hwnd) {
    PLACE place;
    const BOOL bKept = FileOpen && FindPlace(FileName, SizeOfNamedFile(FileName), &place);
    // A reading asked for on the command line holds over the one kept.
    if (bKept && FileReadChoice == CHOOSE_AUTOMATIC)
        SetReadChoice(place.nReadChoice);
    ResetView(hwnd);
    szShownBook[0] = '\0';
    if (!FileOpen)
        return;
    lstrcpy(szShownBook, FileName);
    if (!bKept)
        return;
    // At the scale it was read at, laid out again for the width that gives, then at its place.
    if (place.nScale > 0)
        SetKeptScale(place.nScale);
    ReturnToTextLine(hwnd, place.nTextLine);
}

void KeepBookPlace(void) {
    if (!szShownBook[0] || !hBookFile)
        return;
    const PLACE place = {TopTextLine(), FileReadChoice, GetDisplayScale()};
    KeepPlace(szShownBook, BookFileSize(hBookFile), &place);
    szShownBook[0] = '\0';
}

// The number of whole characters in lpsz.
static int CharCount(LPCSTR lpsz) {
    int cch = 0;
    for (LPSTR lp = (LPSTR)lpsz; *lp; lp = AnsiNext(lp))
        cch++;
    return cch;
}

// A control character would end the text or start its key column: it shows as '?'.
static void MakeItemText(int nBook, LPCSTR lpszPath) {
    LPSTR lpShown = (LPSTR)lpszPath;
    int cbItem = std::snprintf(szItem, sizeof szItem, "&%d ", nBook + 1);
    const int cchPath = CharCount(lpszPath);
    if (cchPath > cchLastBookShown) {
        for (int n = 0; n < cchPath - (cchLastBookShown - 1); n++)
            lpShown = AnsiNext(lpShown);
        lstrcpy(szItem + cbItem, szEllipsis);
        cbItem += lstrlen(szEllipsis);
    }
    for (LPCSTR lp = lpShown; *lp; lp++) {
        if (*lp == '&')
            szItem[cbItem++] = '&';
        szItem[cbItem++] = (BYTE)*lp < 0x20 || *lp == 0x7F ? '?' : *lp;
    }
    szItem[cbItem] = '\0';
}

// The popup's own items end with Read As; whatever follows was listed when it last opened.
static int OwnItemCount(HMENU hMenu) {
    const int nItems = GetMenuItemCount(hMenu);
    for (int n = 0; n < nItems; n++)
        if (GetMenuItemID(hMenu, n) == IDM_READAS)
            return n + 1;
    return nItems;
}

// The book open now comes first, then those kept last.
void ListLastBooksIn(HMENU hMenu) {
    const int nOwn = OwnItemCount(hMenu);
    while (GetMenuItemCount(hMenu) > nOwn)
        DeleteMenu(hMenu, nOwn, MF_BYPOSITION);
    nLastBooksListed = 0;
    if (FileOpen && szShownBook[0])
        lstrcpy(szLastBooks[nLastBooksListed++], szShownBook);
    nLastBooksListed += ListLastBooks(szLastBooks + nLastBooksListed, nLastBooks - nLastBooksListed,
                                      nLastBooksListed ? szShownBook : nullptr);
    if (nLastBooksListed > 0)
        AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    for (int n = 0; n < nLastBooksListed; n++) {
        MakeItemText(n, szLastBooks[n]);
        AppendMenu(hMenu, MF_STRING, IDM_RECENT1 + n, szItem);
    }
}

void OpenLastBook(HWND hwnd, WORD wId) {
    const int nBook = wId - IDM_RECENT1;
    if (nBook < 0 || nBook >= nLastBooksListed)
        return;
    LPSTR lpszBook = szLastBooks[nBook];
    if (!OpenNamedFile(lpszBook)) {
        MessageBeep(0);
        ForgetPlace(lpszBook);
        return;
    }
    // The book open before is closed as Close closes it, its place kept.
    CloseDocument();
    ShowBookAtPlace(hwnd);
}

void ResetBookPlace(void) {
    szShownBook[0] = '\0';
    nLastBooksListed = 0;
}
