// The predefined control classes BUTTON, STATIC, EDIT and LISTBOX: their styles, messages and
// notifications, with the Windows values.
#pragma once

#include "base/wintypes.h"

// Button styles, messages and notifications. The low four bits of a button's style are its kind.
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD BS_AUTOCHECKBOX = 0x00000003; // a check box that a click checks and clears
constexpr DWORD BS_TYPEMASK = 0x0000000F;
constexpr UINT BM_GETCHECK = 0x0400 + 0;
constexpr UINT BM_SETCHECK = 0x0400 + 1; // wParam BST_CHECKED or BST_UNCHECKED
constexpr UINT BM_GETSTATE = 0x0400 + 2;
constexpr UINT BM_SETSTATE = 0x0400 + 3; // wParam nonzero: drawn pushed in
constexpr UINT BM_SETSTYLE = 0x0400 + 4; // wParam the new kind, lParam nonzero: redraw
constexpr LRESULT BST_UNCHECKED = 0x0000;
constexpr LRESULT BST_CHECKED = 0x0001;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;
constexpr WORD BN_CLICKED = 0;
// WM_GETDLGCODE of a push button: which kind it is, so that the dialog manager can move the
// default look and send Enter to it.
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Static styles.
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_USERITEM = 0x0000000A; // drawn by its owner: the control draws nothing
constexpr DWORD SS_TYPEMASK = 0x0000000F;
constexpr DWORD SS_NOPREFIX = 0x00000080; // a '&' in the text is drawn, not a mnemonic
// WM_GETDLGCODE of a static: its "&x" moves the focus to the next tab stop.
constexpr LRESULT DLGC_STATIC = 0x0100;

// Edit styles, messages and notifications.
constexpr DWORD ES_LEFT = 0x00000000;
constexpr DWORD ES_AUTOHSCROLL = 0x00000080;
constexpr UINT EM_GETSEL = 0x0400 + 0;
constexpr UINT EM_SETSEL = 0x0400 + 1;
constexpr UINT EM_LIMITTEXT = 0x0400 + 21;
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_MAXTEXT = 0x0501;
// WM_GETDLGCODE of an edit: it takes the arrows and the characters, and the dialog manager may
// select its text with EM_SETSEL when the focus comes to it.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// List box styles, messages and notifications.
constexpr DWORD LBS_NOTIFY = 0x00000001;
constexpr DWORD LBS_SORT = 0x00000002;
constexpr UINT LB_ADDSTRING = 0x0400 + 1;
constexpr UINT LB_INSERTSTRING = 0x0400 + 2;
constexpr UINT LB_DELETESTRING = 0x0400 + 3;
constexpr UINT LB_RESETCONTENT = 0x0400 + 5;
constexpr UINT LB_SETCURSEL = 0x0400 + 7;
constexpr UINT LB_GETCURSEL = 0x0400 + 9;
constexpr UINT LB_GETTEXT = 0x0400 + 10;
constexpr UINT LB_GETTEXTLEN = 0x0400 + 11;
constexpr UINT LB_GETCOUNT = 0x0400 + 12;
constexpr UINT LB_GETTOPINDEX = 0x0400 + 15;
constexpr UINT LB_SETTOPINDEX = 0x0400 + 24;
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// Messages every control takes.
constexpr UINT WM_GETDLGCODE = 0x0087;
