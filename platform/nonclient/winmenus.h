// Menus: the class menu made from its template, and the state of its items.
#pragma once

#include "base/wintypes.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

// A window whose class names a menu gets a menu bar made from that template when it is
// created; a top-level window created with a menu handle gets a bar showing that menu. Either
// way the menu is destroyed with its window.

// The "MENU" resource of that name, with its popups; null when there is none.
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// Destroys the menu and its popups; FALSE for a stale handle.
BOOL DestroyMenu(HMENU hMenu);

// The window's menu bar; null for a child window or a window without one.
HMENU GetMenu(HWND hWnd);
// The popup at that position; null when the item there is a command or there is none.
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The command id of the item at position nPos; 0xFFFFFFFF for a popup or no item there.
UINT GetMenuItemID(HMENU hMenu, int nPos);

// MF_BYCOMMAND looks for a command with that id in the menu and, depth first, its popups;
// MF_BYPOSITION takes the item at that position. uEnable is MF_ENABLED, MF_GRAYED (drawn gray,
// cannot be chosen) or MF_DISABLED (drawn normally, cannot be chosen). Gives the item's
// previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1 when there is no such item. A
// change shows at once, in the menu bar and in an open popup alike.
int EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// The item's MF_GRAYED and MF_DISABLED bits; for a popup also MF_POPUP, and the number of its
// items in the high byte. (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);

// The number of items in the menu; -1 for a stale handle.
int GetMenuItemCount(HMENU hMenu);
// A command (MF_STRING, with MF_GRAYED or MF_DISABLED if asked) or a separator (MF_SEPARATOR:
// no id, no text) added at the end of the menu. lpNewItem is kept as a template's text is, '&'
// and a TAB with it. FALSE for a stale handle or a command without text.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT uIDNewItem, LPCSTR lpNewItem);
// The item taken out of its menu, a popup destroyed with it (MF_BYCOMMAND or MF_BYPOSITION as
// for EnableMenuItem). FALSE when there is no such item.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
