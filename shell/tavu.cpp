// The program's spine: registers the class, creates and shows the main window, runs the message
// loop, and hands each message of the main window to the part of the program that handles it.
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/chapters.h"
#include "layout/document.h"
#include "layout/openbook.h"
#include "layout/selection.h"
#include "layout/view.h"
#include "shell/bookplace.h"
#include "shell/chaptersdlg.h"
#include "shell/close.h"
#include "shell/drop.h"
#include "shell/find.h"
#include "shell/gotodlg.h"
#include "shell/initmsg.h"
#include "shell/keys.h"
#include "shell/open.h"
#include "shell/readasdlg.h"
#include "shell/resource.h"
#include "shell/scale.h"
#include "shell/winmain.h"

#include <cstdio>

HINSTANCE hInst;

static char szAppName[5] = "tavu";

// Kept by the window procedure from its creation on.
static HINSTANCE hInstance;
static FARPROC lpfnOpenDlgProc;
static FARPROC lpfnInitMsgProc;
static FARPROC lpfnGoToDlgProc;
static FARPROC lpfnReadAsDlgProc;
static FARPROC lpfnChaptersDlgProc;

// A name on stderr, its control characters, which a terminal would obey, written out as \xNN,
// so that whatever the name holds the message stays one line of text.
static void PrintName(LPSTR lpszName) {
    for (LPSTR lp = lpszName; *lp; lp++) {
        BYTE bByte = (BYTE)*lp;
        if (bByte < 0x20 || bByte == 0x7F)
            std::fprintf(stderr, "\\x%02X", bByte);
        else
            std::fputc(bByte, stderr);
    }
}

// The file named on the command line, opened as if it had been chosen in the Open dialog, in the
// reading the command line chose. One that cannot be found is refused with the dialog's beep,
// and said why on stderr, since no dialog is there to stay open; the reading was for it alone.
static void OpenCmdLineFile(HWND hwnd, LPSTR lpszFileName) {
    if (!OpenNamedFile(lpszFileName)) {
        SetReadChoice(CHOOSE_AUTOMATIC);
        MessageBeep(0);
        std::fputs("vantrel: ", stderr);
        PrintName(lpszFileName);
        std::fputs(": no readable file of that name, nor with .gb\n", stderr);
        return;
    }
    ShowBookAtPlace(hwnd);
}

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    HWND hwnd;
    MSG msg;
    WNDCLASS wndclass;
    HACCEL hAccel;

    if (!hPrevInstance) {
        wndclass.style = CS_HREDRAW | CS_VREDRAW;
        wndclass.lpfnWndProc = WNDPROC;
        wndclass.cbClsExtra = 0;
        wndclass.cbWndExtra = 0;
        wndclass.hInstance = hInstance;
        wndclass.hIcon = LoadIcon(hInstance, szAppName);
        wndclass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wndclass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wndclass.lpszMenuName = "menudef";
        wndclass.lpszClassName = szAppName;
        RegisterClass(&wndclass);
    }
    hInst = hInstance;
    hwnd = CreateWindow(szAppName, "Vantrel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    // The startup box has been dismissed and the glyph store is loaded.
    if (*lpszCmdLine)
        OpenCmdLineFile(hwnd, lpszCmdLine);
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    // Only this loop translates the Edit keys: a dialog's own loop runs while it is up.
    hAccel = LoadAccelerators(hInstance, szAppName);
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (TranslateAccelerator(hwnd, hAccel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

// The startup box first, alone, since the window is not visible yet; the glyph store after it.
static void CreateMainWindow(HWND hwnd, LPARAM lParam) {
    hInstance = CreateStructOf(lParam)->hInstance;
    lpfnOpenDlgProc = MakeProcInstance(OPENDLGPROC, hInstance);
    lpfnInitMsgProc = MakeProcInstance(INITMSGPROC, hInstance);
    lpfnGoToDlgProc = MakeProcInstance(GOTODLGPROC, hInstance);
    lpfnReadAsDlgProc = MakeProcInstance(READASDLGPROC, hInstance);
    lpfnChaptersDlgProc = MakeProcInstance(CHAPTERSDLGPROC, hInstance);
    DialogBox(hInstance, "InitMsgBox", hwnd, lpfnInitMsgProc);
    LoadGlyphStore(hInstance);
    DragAcceptFiles(hwnd, TRUE);
}

// The book read afresh from hFile, in the reading FileReadChoice gives it, from the text line at
// the top; what the reader had marked or was looking for belongs to the reading before.
static void ReadBookAgain(HWND hwnd, HBOOKFILE hFile) {
    EndSelection(hwnd);
    StopFind();
    ClearMark();
    ReloadView(hwnd, hFile);
}

// Edit / Reload: the file read again by its name. A name that no longer opens is refused with
// the beep, and the text read before stays.
static void ReloadFile(HWND hwnd) {
    HBOOKFILE hFile = OpenBookFile(FileName);
    if (!hFile) {
        MessageBeep(0);
        return;
    }
    ReadBookAgain(hwnd, hFile);
}

// File / Read As...: the same book, from the file it was opened from whatever has become of its
// name, in the reading chosen.
static void ReadFileAs(HWND hwnd) {
    if (!FileOpen || !DialogBox(hInstance, "READAS", hwnd, lpfnReadAsDlgProc))
        return;
    SetReadChoice(ChosenReadChoice());
    ReadBookAgain(hwnd, ShareBookFile(hBookFile));
}

static void Command(HWND hwnd, WPARAM wParam) {
    switch (wParam) {
    case IDM_OPEN:
        DialogBox(hInstance, "OPEN", hwnd, lpfnOpenDlgProc);
        // Open is enabled only while no file is open, so FileOpen now tells whether a file was
        // chosen; its first screen is laid out before anything can paint it.
        ShowBookAtPlace(hwnd);
        break;
    case IDM_READAS:
        ReadFileAs(hwnd);
        break;
    case IDM_CLOSE:
        CloseDocument();
        FileOpen = 0;
        FileName[0] = '\0';
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case IDM_FIND:
    case IDM_FINDNEXT:
    case IDM_FINDPREV:
        FindCommand(hwnd, static_cast<WORD>(wParam));
        break;
    case IDM_COPY:
        CopyMarkedText(hwnd);
        break;
    case IDM_ABOUT:
        DialogBox(hInstance, "InitMsgBox", hwnd, lpfnInitMsgProc);
        break;
    case IDM_GOTO:
        if (DialogBox(hInstance, "GOTO", hwnd, lpfnGoToDlgProc))
            GoToChosenLine(hwnd);
        break;
    case IDM_RELOAD:
        ReloadFile(hwnd);
        break;
    case IDM_CHAPTERS:
        if (DialogBox(hInstance, "CHAPTERS", hwnd, lpfnChaptersDlgProc))
            GoToChosenChapter(hwnd);
        break;
    case IDM_NEXTCHAPTER:
        GoToNextChapter(hwnd);
        break;
    case IDM_PREVCHAPTER:
        GoToPreviousChapter(hwnd);
        break;
    case IDM_LARGER:
    case IDM_SMALLER:
    case IDM_FIRSTSCALE:
    case IDM_FULLSCREEN:
        ScaleCommand(hwnd, static_cast<WORD>(wParam));
        break;
    }
    if (wParam >= IDM_RECENT1 && wParam <= IDM_RECENT4)
        OpenLastBook(hwnd, static_cast<WORD>(wParam));
}

// Open is enabled only while no file is open, Close and Read As only while one is; the last
// books follow.
static void SetFileMenuState(HMENU hMenu) {
    ListLastBooksIn(hMenu);
    EnableMenuItem(hMenu, IDM_OPEN, MF_BYCOMMAND | (FileOpen ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(hMenu, IDM_CLOSE, MF_BYCOMMAND | (FileOpen ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, IDM_READAS, MF_BYCOMMAND | (FileOpen ? MF_ENABLED : MF_GRAYED));
}

// Every Edit command needs an open file; Chapters, a book with chapters, known once its pass
// has ended.
static void SetEditMenuState(HMENU hMenu) {
    static const WORD wEditId[] = {IDM_COPY,     IDM_FIND, IDM_FINDNEXT,
                                   IDM_FINDPREV, IDM_GOTO, IDM_RELOAD};
    for (WORD wId : wEditId)
        EnableMenuItem(hMenu, wId, MF_BYCOMMAND | (FileOpen ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, IDM_CHAPTERS,
                   MF_BYCOMMAND | (FileOpen && ChapterCount() > 0 ? MF_ENABLED : MF_GRAYED));
}

// The popups in the order of the menu template; the system menu's has HIWORD(lParam) set.
static void SetMenuState(HMENU hMenu, LPARAM lParam) {
    if (HIWORD(lParam))
        return;
    switch (LOWORD(lParam)) {
    case 0:
        SetFileMenuState(hMenu);
        break;
    case 1:
        SetEditMenuState(hMenu);
        break;
    }
}

LRESULT WNDPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam) {
    switch (Message) {
    case WM_CREATE:
        CreateMainWindow(hwnd, lParam);
        return 0;
    case WM_SIZE:
        ResizeView(hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_VSCROLL:
        // The whole of lParam carries the thumb position, so a book of any length scrolls.
        ScrollView(hwnd, wParam, lParam);
        return 0;
    case WM_PAINT:
        PaintView(hwnd);
        return 0;
    case WM_COMMAND:
        Command(hwnd, wParam);
        return 0;
    case WM_INITMENUPOPUP:
        SetMenuState((HMENU)wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        SelectMouseDown(hwnd, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        SelectMouseMove(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
        EndSelection(hwnd);
        return 0;
    case WM_TIMER:
        if (wParam == IDT_SELECTSCROLL)
            SelectScrollTick(hwnd);
        return 0;
    case WM_MOUSEWHEEL:
        ScaleWheel(hwnd, wParam);
        return 0;
    case WM_DROPFILES:
        OpenDroppedFile(hwnd, (HDROP)wParam);
        return 0;
    case WM_DOCINDEX:
        CompleteView(hwnd, lParam);
        FindAfterIndex(hwnd);
        return 0;
    case WM_DOCFIND:
        FindEnded(hwnd, lParam);
        return 0;
    case WM_KEYDOWN:
        // Escape stops a search under way.
        if (wParam == VK_ESCAPE && StopFind())
            return 0;
        ViewKey(hwnd, wParam);
        return 0;
    case WM_DESTROY:
        EndSelection(hwnd);
        CloseDocument();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, Message, wParam, lParam);
}
