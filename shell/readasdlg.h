// The Read As dialog: the readings a file can be read in, the one in use selected.
#pragma once

#include "platform/win.h"
#include "text/readingchoice.h"

BOOL READASDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// After the dialog ended with TRUE: the reading chosen in it.
READCHOICE ChosenReadChoice(void);
