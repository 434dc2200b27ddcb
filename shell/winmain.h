// The program's entry and its main window.
#pragma once

#include "platform/win.h"

// The instance, for whoever loads a resource of the program.
extern HINSTANCE hInst;

// Called once by the start-up code; its result is the process's exit code. lpszCmdLine is the
// name of a file to open once the startup box is dismissed, or empty.
int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

// The main window's procedure.
LRESULT WNDPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
