// Accelerators: keys that send a menu command from the program's own message loop, whether or
// not the menu is open.
#pragma once

#include "base/wintypes.h"
#include "core/winmessages.h"

constexpr WORD FVIRTKEY = 0x01;
constexpr WORD FNOINVERT = 0x02;
constexpr WORD FSHIFT = 0x04;
constexpr WORD FCONTROL = 0x08;
constexpr WORD FALT = 0x10;

// The "ACCELERATORS" resource of that name; null when there is none or it is not well formed.
// A table stays loaded for the life of the process, as a resource does: loading it again gives
// the same handle.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);

// A WM_KEYDOWN or WM_SYSKEYDOWN whose key, with exactly the Shift, Ctrl and Alt it names, is in
// the table becomes the table's command: hWnd is sent WM_COMMAND with the id in wParam and 1 in
// the high word of lParam (the menu's command has 0 there). When the command is an item of
// hWnd's menu, hWnd is first sent WM_INITMENU and WM_INITMENUPOPUP for the popup that holds it,
// as if the menu were being opened, so that the item's state is current; a grayed or disabled
// item sends nothing. Nonzero when the message was an accelerator's, sent or not: the loop then
// neither translates nor dispatches it.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
