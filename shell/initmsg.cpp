#include "shell/initmsg.h"

#include "glyphs/drawbitmap.h"
#include "shell/resource.h"
#include "shell/winmain.h"

static HWND hBlock; // the picture box

BOOL INITMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    static_cast<void>(lParam);
    HDC hdc;
    HBITMAP hBitmap;
    switch (message) {
    case WM_INITDIALOG:
        hBlock = GetDlgItem(hDlg, IDD_PICTURE);
        return FALSE;
    case WM_PAINT:
        // The picture goes through the picture box's own context, which clips it to the box;
        // the dialog manager then paints the box itself.
        hdc = GetDC(hBlock);
        hBitmap = LoadBitmap(hInst, "initmsg");
        DrawBitmap(hdc, hBitmap, 0, 0);
        ReleaseDC(hBlock, hdc);
        DeleteObject(hBitmap);
        return FALSE;
    case WM_COMMAND:
        // Only Continue closes the box; Escape's IDCANCEL leaves it open.
        if (wParam == IDD_CONTINUE) {
            EndDialog(hDlg, TRUE);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
