// Window classes, creation and the state of a window: shown, enabled, focused, placed.
#pragma once

#include "system/window_values.h"

// The lParam of WM_CREATE is 32 bits and cannot hold an address: the layer keeps the creation
// data while the message runs and this gives it back (nullptr for any other lParam).
LPCREATESTRUCT CreateStructOf(LPARAM lParam);

ATOM RegisterClass(const WNDCLASS* lpWndClass);

// For a WS_CHILD window hWndParent is the parent and hMenu carries the child id, HMENU(id);
// for a WS_POPUP window hWndParent is the owner. Child coordinates are in the parent's client
// area, all others on the screen.
HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

// Gives whether the window was visible before.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsIconic(HWND hWnd);

// Gives whether the window was disabled before.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);

// Gives the window that had the focus.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetCapture(HWND hWnd);
void ReleaseCapture();
HWND GetCapture();

HWND GetParent(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);

// Empty while the window is minimised.
void GetClientRect(HWND hWnd, LPRECT lpRect);
// On the screen. A top-level window's rect is the content of its native window: the caption
// and frame belong to the host.
void GetWindowRect(HWND hWnd, LPRECT lpRect);
// A child is placed in its parent's client area, any other window on the screen.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
void ClientToScreen(HWND hWnd, LPPOINT lpPoint);
void ScreenToClient(HWND hWnd, LPPOINT lpPoint);

void SetWindowText(HWND hWnd, LPCSTR lpString);
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);

// The layer's own, beside Windows' calls: the scale, how many screen pixels across and down
// show one of the layer's, as the host shows them; 1 where the host has no such thing.
int GetDisplayScale();
// The largest scale at which the screen still holds every dialog.
int GetLargestDisplayScale();
// Every window shown at nScale (1 to GetLargestDisplayScale()) from now on. A top-level window
// keeps its size on the screen and so changes in the layer's pixels: its WM_SIZE comes before
// this returns. FALSE for a scale out of range.
BOOL SetDisplayScale(int nScale);
// A top-level window over the whole screen, or back where it was; its WM_SIZE comes when the
// host has done it. FALSE for a child or no window.
BOOL SetFullScreen(HWND hWnd, BOOL bFull);
BOOL IsFullScreen(HWND hWnd);
