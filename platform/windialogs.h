// Modal dialogs built from templates in the resources, and the calls that reach their items.
#pragma once

#include "platform/wintypes.h"

// A dialog procedure gives TRUE for a message it has dealt with fully, FALSE to leave it to the
// dialog manager.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
// What MakeProcInstance gives and DialogBox takes. There are no data segments to bind here, so a
// procedure instance is the procedure itself.
using FARPROC = DLGPROC;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);

// Runs the dialog of the template modally, its owner disabled but still painting, and gives
// the value passed to EndDialog; -1 when there is no such template.
int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc);
// The dialog ends once its procedure returns.
void EndDialog(HWND hDlg, int nResult);

// At most nMaxCount - 1 characters and a terminator; gives the number copied.
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
