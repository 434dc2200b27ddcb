#include "shell/open.h"

#include "layout/document.h"
#include "shell/dlgedit.h"
#include "shell/resource.h"

constexpr int cchEditLimit = 80;
constexpr int cchFileSpecMax = 15;

static char szFileSpec[cchFileSpecMax + 1] = "*.gb";
static char szDefExt[5] = ".gb";
static WORD wFileAttr = DDL_DRIVES | DDL_DIRECTORY;
// The typed text and the paths built from it: room for whatever the list hands back (a name,
// a directory, the home directory) with the pattern appended.
static char szFileName[cbFileName + cchFileSpecMax + 2];
static OFSTRUCT of;
// The length of the name the list last put into the edit, 0 once the user has changed it. Such
// a name is one as the system has it, which opens as it is, however many backslashes, stars or
// question marks it holds; only what the user types follows the dialog's rules of separators
// and patterns.
static int cchListedName;
// Whether that name is a folder's or a drive's, with the pattern behind it.
static BOOL bListedFolder;

LPSTR lstrchr(LPSTR str, char ch) {
    while (*str) {
        if (ch == *str)
            return str;
        str = AnsiNext(str);
    }
    return nullptr;
}

// What follows the last separator of a path: its pattern or file name. There are no drive
// letters here, so a colon is part of the name, not a separator. In a typed path a backslash
// separates too; in a path the system gave, it is part of a name.
static LPSTR AfterLastSeparator(LPSTR lpPath, BOOL bTyped) {
    LPSTR lpName = lpPath;
    for (LPSTR lp = lpPath; *lp; lp = AnsiNext(lp))
        if (*lp == '/' || (bTyped && *lp == '\\'))
            lpName = lp + 1;
    return lpName;
}

// The pattern of a typed path, which is what DlgDirList leaves of it.
static int PatternLength(LPSTR lpPath) {
    return lstrlen(AfterLastSeparator(lpPath, TRUE));
}

// Lists a pattern; the pattern alone, left in szFileName, becomes the current one. wAttr tells
// whether the folder in front of it was typed or given by the system.
static void ListPattern(HWND hDlg, WORD wAttr) {
    // A pattern longer than szFileSpec holds is refused, not cut.
    if (PatternLength(szFileName) > cchFileSpecMax ||
        !DlgDirList(hDlg, szFileName, IDD_FLIST, IDD_FPATH, wAttr)) {
        MessageBeep(0);
        return;
    }
    lstrcpy(szFileSpec, szFileName);
    SetDlgItemText(hDlg, IDD_FNAME, szFileSpec);
}

// The edit's text into szFileName. The keyboard puts at most 80 characters there, of which 79
// are used; a name the list put there is a name as the system has it (up to 255 bytes) and is
// taken whole, or the file or folder the user picked could never open.
static void ReadNameEdit(HWND hDlg) {
    int cchRead = cchEditLimit;
    if (cchListedName > 0)
        cchRead = cchListedName < cbFileName ? cchListedName + 1 : cbFileName;
    GetDlgItemText(hDlg, IDD_FNAME, szFileName, cchRead);
}

// The name in szFileName tested as given, then with the default extension; the file found
// becomes the open document. wStyle tells whether the name was typed or given by the system.
static BOOL FindFile(UINT wStyle) {
    if (OpenFile(szFileName, &of, wStyle) == -1) {
        lstrcat(szFileName, szDefExt);
        if (OpenFile(szFileName, &of, wStyle) == -1)
            return FALSE;
    }
    lstrcpy(FileName, of.szPathName);
    FileOpen = 1;
    return TRUE;
}

// The typed text, tried as a pattern, a directory, a name as typed and a name with ".gb".
static void OpenTyped(HWND hDlg) {
    ReadNameEdit(hDlg);
    int nEditLen = lstrlen(szFileName);
    char cLastChar = *AnsiPrev(szFileName, szFileName + nEditLen);
    if (cLastChar == '\\' || cLastChar == ':')
        lstrcat(szFileName, szFileSpec);
    if (lstrchr(szFileName, '*') || lstrchr(szFileName, '?')) {
        ListPattern(hDlg, wFileAttr);
        return;
    }
    if (DlgDirList(hDlg, lstrcat(lstrcat(szFileName, "\\"), szFileSpec), IDD_FLIST, IDD_FPATH,
                   wFileAttr)) {
        lstrcpy(szFileSpec, szFileName);
        SetDlgItemText(hDlg, IDD_FNAME, szFileSpec);
        return;
    }
    szFileName[nEditLen] = '\0';
    if (!FindFile(OF_EXIST)) {
        MessageBeep(0);
        return;
    }
    EndDialog(hDlg, TRUE);
}

// The file or folder the list put into the edit, untouched since: that very one, never a
// pattern or a path read in the dialog's manner.
static void OpenListed(HWND hDlg) {
    ReadNameEdit(hDlg);
    if (bListedFolder) {
        ListPattern(hDlg, wFileAttr | DDL_SYSTEMNAME);
        return;
    }
    if (!FindFile(OF_EXIST | OF_SYSTEMNAME)) {
        MessageBeep(0);
        return;
    }
    EndDialog(hDlg, TRUE);
}

// A list entry: a directory or drive comes with the pattern appended, ready to be listed.
static BOOL SelectListed(HWND hDlg) {
    BOOL bDirectory =
        DlgDirSelectEx(hDlg, szFileName, sizeof szFileName - cchFileSpecMax, IDD_FLIST);
    if (bDirectory)
        lstrcat(szFileName, szFileSpec);
    return bDirectory;
}

// The edit shows what the list handed over.
static void ShowListedName(HWND hDlg, BOOL bDirectory) {
    SetDlgItemText(hDlg, IDD_FNAME, szFileName);
    cchListedName = lstrlen(szFileName);
    bListedFolder = bDirectory;
}

static void ListNotified(HWND hDlg, WORD wNotifyCode) {
    if (wNotifyCode == LBN_SELCHANGE) {
        ShowListedName(hDlg, SelectListed(hDlg));
    } else if (SelectListed(hDlg)) {
        // A folder that cannot be listed (gone, unreadable) is refused aloud, as when typed.
        if (!DlgDirList(hDlg, szFileName, IDD_FLIST, IDD_FPATH, wFileAttr | DDL_SYSTEMNAME))
            MessageBeep(0);
        SetDlgItemText(hDlg, IDD_FNAME, szFileSpec);
    } else {
        // A file: open it as Open pressed on the name shown does.
        ShowListedName(hDlg, FALSE);
        SendMessage(hDlg, WM_COMMAND, IDOK, 0L);
    }
}

// The folder to start in: the current one, or when that is gone or unreadable, after the beep,
// the home folder, so that the list always offers somewhere to go.
static void ListStartingFolder(HWND hDlg) {
    if (DlgDirList(hDlg, szFileSpec, IDD_FLIST, IDD_FPATH, wFileAttr))
        return;
    MessageBeep(0);
    lstrcat(lstrcpy(szFileName, "~/"), szFileSpec);
    if (!DlgDirList(hDlg, szFileName, IDD_FLIST, IDD_FPATH, wFileAttr))
        DlgDirList(hDlg, lstrcat(lstrcpy(szFileName, "/"), szFileSpec), IDD_FLIST, IDD_FPATH,
                   wFileAttr);
}

// The open document's folder becomes the current one, where the dialog lists next. Nothing is
// listed into a window: with no list and no display, DlgDirList only changes directory.
static void ChangeToDocumentFolder(void) {
    lstrcpy(szFileName, FileName);
    lstrcpy(AfterLastSeparator(szFileName, FALSE), szFileSpec);
    DlgDirList(nullptr, szFileName, 0, 0, wFileAttr | DDL_SYSTEMNAME);
}

BOOL OpenNamedFile(LPSTR lpszName) {
    // The default extension must fit behind the name.
    if (lstrlen(lpszName) + lstrlen(szDefExt) >= (int)sizeof szFileName)
        return FALSE;
    lstrcpy(szFileName, lpszName);
    // The shell has already taken the command line apart: this is a name as the system has it.
    if (!FindFile(OF_EXIST | OF_SYSTEMNAME))
        return FALSE;
    ChangeToDocumentFolder();
    return TRUE;
}

void ResetOpenDialog(void) {
    lstrcat(lstrcpy(szFileSpec, "*"), szDefExt);
    szFileName[0] = '\0';
    of = OFSTRUCT{};
    cchListedName = 0;
    bListedFolder = FALSE;
}

BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(hDlg, IDD_FNAME, EM_LIMITTEXT, cchEditLimit, 0L);
        ListStartingFolder(hDlg);
        SetDlgItemText(hDlg, IDD_FNAME, szFileSpec);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            if (cchListedName > 0)
                OpenListed(hDlg);
            else
                OpenTyped(hDlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        case IDD_FNAME:
            // Open is enabled exactly while the name is not empty.
            if (EnableOkByEdit(hDlg, lParam))
                cchListedName = 0;
            return TRUE;
        case IDD_FLIST:
            if (HIWORD(lParam) != LBN_SELCHANGE && HIWORD(lParam) != LBN_DBLCLK)
                return FALSE;
            ListNotified(hDlg, HIWORD(lParam));
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
