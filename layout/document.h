// The open document: its full path and whether it is open. Set by the Open dialog, cleared by
// Close, read by the layout and the paint.
#pragma once

#include <climits>

// Any path the system can give, not the 100 bytes the program once had room for.
constexpr int cbFileName = PATH_MAX;

extern char FileName[cbFileName];
extern int FileOpen;
