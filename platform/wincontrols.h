// The predefined control classes BUTTON, STATIC, EDIT and LISTBOX: their styles, messages and
// notifications, with the Windows values.
#pragma once

#include "platform/wintypes.h"

// Button styles and notifications.
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr WORD BN_CLICKED = 0;

// Static styles.
constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_USERITEM = 0x0000000A; // drawn by its owner: the control draws nothing
constexpr DWORD SS_NOPREFIX = 0x00000080;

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

// Messages every control takes.
constexpr UINT WM_GETDLGCODE = 0x0087;
