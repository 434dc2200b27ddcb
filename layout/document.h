// The open document as the design has it: its full path and whether it is open. Set by the Open
// dialog, cleared by Close, read by the layout and the paint; what the program holds of the
// book beside them is the open book's (layout/openbook.h).
#pragma once

#include <climits>

// Any path the system can give, not the 100 bytes the program once had room for.
constexpr int cbFileName = PATH_MAX;

extern char FileName[cbFileName];
extern int FileOpen;
