// The program's menu command ids and its dialogs' control ids, as its templates number them: one
// place for the window and dialog procedures, the templates' readers and the tests.
#pragma once

#include "platform/win.h"

constexpr WORD IDM_OPEN = 1;
constexpr WORD IDM_CLOSE = 2;
constexpr WORD IDM_ABOUT = 3;
constexpr WORD IDM_READAS = 4;
// The last books, listed below the File popup's own items.
constexpr WORD IDM_RECENT1 = 5;
constexpr WORD IDM_RECENT4 = 8;
// The Edit popup, between File and About.
constexpr WORD IDM_COPY = 10;
constexpr WORD IDM_FIND = 11;
constexpr WORD IDM_FINDNEXT = 12;
constexpr WORD IDM_FINDPREV = 13;
constexpr WORD IDM_GOTO = 14;
constexpr WORD IDM_RELOAD = 15;
constexpr WORD IDM_CHAPTERS = 24;
// Ctrl+Page Down and Up, keys of no menu item.
constexpr WORD IDM_NEXTCHAPTER = 26;
constexpr WORD IDM_PREVCHAPTER = 27;
// Keys with no menu item: the scale of the text and the whole screen.
constexpr WORD IDM_LARGER = 30;
constexpr WORD IDM_SMALLER = 31;
constexpr WORD IDM_FIRSTSCALE = 32;
constexpr WORD IDM_FULLSCREEN = 33;
// The Open dialog's controls: the name typed, the directory shown, the list of its entries.
constexpr int IDD_FNAME = 16;
constexpr int IDD_FPATH = 17;
constexpr int IDD_FLIST = 18;
// The startup and About box's button and picture.
constexpr int IDD_CONTINUE = 101;
constexpr int IDD_PICTURE = 102;
// The Find dialog's controls.
constexpr int IDD_FINDTEXT = 20;
constexpr int IDD_MATCHCASE = 21;
// The Go To dialog's edit, for a percentage or a text line number.
constexpr int IDD_GOTOLINE = 22;
// The Read As dialog's list of the readings.
constexpr int IDD_READINGS = 23;
// The Chapters dialog's list of the chapters' lines.
constexpr int IDD_CHAPTERLIST = 25;
