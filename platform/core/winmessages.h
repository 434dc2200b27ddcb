// The calls that move messages: the loop's, sending and posting, the keys' state.
#pragma once

#include "system/message_values.h"

// 0 when WM_QUIT is retrieved, nonzero for every other message.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A null window posts to the program's queue: GetMessage gives it with no window.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Of VK_SHIFT, VK_CONTROL and VK_MENU: negative while the key was down when the input message
// last taken from the queue came.
short GetKeyState(int nVirtKey);
