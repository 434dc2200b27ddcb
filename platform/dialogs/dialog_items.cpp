// The calls that reach a dialog's items by their ids, and procedure instances.
#include "dialogs/windialogs.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

// Hands the procedure back as it came and ignores the instance, so there is nothing for
// FreeProcInstance to release.
FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE /*hInstance*/) {
    return lpProc;
}

void FreeProcInstance(FARPROC /*lpProc*/) {}

int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
    if (lpString == nullptr || nMaxCount <= 0)
        return 0;
    // Emptied before the lookup, so that a missing item leaves an empty string and not the
    // buffer's old contents.
    lpString[0] = '\0';
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? GetWindowText(item, lpString, nMaxCount) : 0;
}

void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    if (const HWND item = GetDlgItem(hDlg, nIDDlgItem))
        SetWindowText(item, lpString);
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(hDlg, nIDDlgItem);
    // A missing item gives 0, the same as a message whose own result is 0.
    return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}
