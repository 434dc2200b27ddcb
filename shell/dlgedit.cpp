/*
 * Passes the edit's text length as the enable flag, so zero disables OK.
 */
#include "shell/dlgedit.h"

BOOL EnableOkByEdit(HWND hDlg, LPARAM lParam) {
    if (HIWORD(lParam) != EN_CHANGE)
        return FALSE;
    EnableWindow(GetDlgItem(hDlg, IDOK),
                 (BOOL)SendMessage((HWND)LOWORD(lParam), WM_GETTEXTLENGTH, 0, 0L));
    return TRUE;
}
