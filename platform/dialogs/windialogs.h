// Modal dialogs built from templates in the resources, and the calls that reach their items.
#pragma once

#include "base/wintypes.h"
#include "core/winsound.h"

// A dialog procedure gives TRUE for a message it has dealt with fully, FALSE to leave it to the
// dialog manager.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
// What MakeProcInstance gives and DialogBox takes. There are no data segments to bind here, so a
// procedure instance is the procedure itself.
using FARPROC = DLGPROC;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// The dialog's default push button, whose id Enter sends: DM_GETDEFID gives MAKELONG(id,
// DC_HASDEFID), or 0 when there is none; DM_SETDEFID makes the button of id wParam the default.
constexpr UINT DM_GETDEFID = 0x0400 + 0;
constexpr UINT DM_SETDEFID = 0x0400 + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE bits by which a control keeps keys from the dialog manager: Tab, or every key.
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);

// Runs the dialog of the template modally and gives the value passed to EndDialog; -1 when there
// is no such template or the dialog cannot be made. The owner (the top-level window of
// hWndParent) is disabled while the dialog runs but still paints, since the dialog's loop
// dispatches every message; afterwards it is enabled again and gets the focus back. A WM_QUIT
// ends the dialog and is posted again for the loop outside.
int DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, FARPROC lpDialogFunc);
// The dialog ends once its procedure returns.
void EndDialog(HWND hDlg, int nResult);

// At most nMaxCount - 1 characters and a terminator; gives the number copied.
int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
// Through WM_SETTEXT, so that an edit tells its parent with EN_CHANGE.
void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// The icon bits of a message box's type, which choose its sound.
constexpr UINT MB_ICONMASK = 0x00F0;

// A modal box over the owner's top-level window (as DialogBox has it) with the caption, the
// text (UTF-8, Chinese included) wrapped to fit, the exclamation mark for MB_ICONEXCLAMATION (no
// other icon is drawn), and an OK button that Enter and Escape press too; it sounds MessageBeep
// with the type's icon as it shows. IDOK once it is closed, 0 when it cannot be shown.
int MessageBox(HWND hWndOwner, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
