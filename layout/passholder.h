// A pass beside the message loop: work over the open book (the index, a search) that runs on a
// thread of its own and whose end reaches the window as a message, so that it never holds up the
// loop. The loop and the pass's thread both hold the pass, and the book's file it reads, open
// even past a Close; whichever lets go last frees it, so a stopped pass needs nobody to wait for
// it and takes what it holds with it when it ends, off the loop's thread.
#pragma once

#include "platform/bytestream.h"
#include "platform/win.h"

#include <atomic>

// The work of a pass over the book's file hFile: it watches *lpbStop and returns TRUE when it is
// over and its end is to be posted, FALSE when a stop ended it.
using PASSWORK = BOOL (*)(void* lpWork, HBOOKFILE hFile, const std::atomic<bool>* lpbStop);
// What lets go of the work.
using PASSFREE = void (*)(void* lpWork);

struct PASSHOLD;

// The passes of one kind: the one last started, if it is not over, and the number of the last.
struct PASSSLOT {
    PASSHOLD* lpNow;
    LPARAM lCount;
};

// The pass under way in the slot is stopped, and lpWork is run over the book's file hFile as the
// slot's next pass: wMsg reaches hwnd, numbered in lParam, when it is over. Without a thread to
// be had the work runs on the loop's thread before this returns, and its end is posted all the
// same.
void StartPass(PASSSLOT* lpSlot, HWND hwnd, UINT wMsg, HBOOKFILE hFile, PASSWORK lpfnWork,
               PASSFREE lpfnFree, void* lpWork);
// On the pass's message: its work when it comes from the pass last started, which then stays the
// caller's to read until StopPass lets it go; null for an older pass's message.
void* PassEnded(const PASSSLOT* lpSlot, LPARAM lPass);
// The pass under way, if any, is told to stop and left to end on its own; one that is over is let
// go.
void StopPass(PASSSLOT* lpSlot);
BOOL PassPending(const PASSSLOT* lpSlot);
// The passes that found no thread and ran on the loop's thread, since the program started.
int PassesRunOnLoop(void);
