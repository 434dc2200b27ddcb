// The Open dialog: a name, pattern, directory or drive typed or picked from the list.
#pragma once

#include "platform/win.h"

BOOL OPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// A name given from outside the dialog, tested as a typed file name is (as given, then with
// ".gb"): when a file is found it becomes the open document, and the dialog starts in its folder
// the next time. FALSE, with nothing changed, when none is.
BOOL OpenNamedFile(LPSTR lpszName);

// The dialog as at the program's start: the pattern *.gb, no name typed or listed. What it
// keeps from one Open to the next lasts the program's run, and a test that runs the program
// again in one process starts it afresh.
void ResetOpenDialog(void);

// The first character of str whose first byte is ch, stepping whole characters; null if none.
LPSTR lstrchr(LPSTR str, char ch);
