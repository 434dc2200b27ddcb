// The pass beside the message loop that builds the document index of the open file, and the
// letting go of an index: neither ever holds up the loop.
#pragma once

#include "platform/win.h"

// The pass's end reaches the window it was started for, numbered in lParam.
constexpr UINT WM_DOCINDEX = WM_USER + 0x100;

// The index in use is let go, and the book's file, as it is now, in FileReading, is indexed on
// threads of their own; WM_DOCINDEX reaches hwnd when the pass is over. A pass under way is stopped
// first. Without a thread to be had the index is built before it returns.
void StartDocumentIndex(HWND hwnd);
// On WM_DOCINDEX: TRUE when it comes from the pass last started, whose index then replaces the
// one in use; an older pass's message is stale.
BOOL TakeDocumentIndex(LPARAM lPass);
// The pass under way, if any, is told to stop and left to end on its own, taking its index with
// it: the loop goes on at once, however slow the file is to read.
void StopDocumentIndex();
BOOL DocumentIndexPending();
// The index in use is emptied; its memory goes back to the system from a thread of its own.
void LetGoDocumentIndex();
