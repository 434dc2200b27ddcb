// The program's menu command ids, as its menu template numbers them: one place for the window
// procedure, the templates' readers and the tests.
#pragma once

#include "platform/win.h"

constexpr WORD IDM_OPEN = 1;
constexpr WORD IDM_CLOSE = 2;
constexpr WORD IDM_ABOUT = 3;
// The Edit popup, between File and About.
constexpr WORD IDM_COPY = 10;
constexpr WORD IDM_FIND = 11;
constexpr WORD IDM_FINDNEXT = 12;
constexpr WORD IDM_FINDPREV = 13;
constexpr WORD IDM_GOTO = 14;
// The Find dialog's controls.
constexpr int IDD_FINDTEXT = 20;
constexpr int IDD_MATCHCASE = 21;
// The Go To dialog's edit, for a percentage or a text line number.
constexpr int IDD_GOTOLINE = 22;
