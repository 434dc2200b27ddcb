// The open document: its full path, whether it is open, and how its bytes are read. Set by the
// Open dialog and the layout, cleared by Close, read by the layout and the paint.
#pragma once

#include "layout/textreading.h"

#include <climits>

// Any path the system can give, not the 100 bytes the program once had room for.
constexpr int cbFileName = PATH_MAX;

extern char FileName[cbFileName];
extern int FileOpen;
// Chosen from the file's first bytes when the layout indexes it afresh, that is once an Open.
extern TEXTREADING FileReading;
