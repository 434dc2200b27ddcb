// The document index: what an Open learns of the file, whatever the window's width. At every
// cbCheckpoint-th byte of the file stands a checkpoint: where the first unit (character or
// CR pair) at or after that byte begins, how many characters of its text line come before it,
// and for every width from 1 to 64 how many screen lines have ended by then. The line table at
// any width is then a binary search among the checkpoints and a read of one stretch between two
// of them; its length is the screen lines ended at the end of the file, plus the last.
//
// So the index grows with the file's length, never with its lines: a file of nothing but line
// ends costs what a book of the same size costs. The file is read in chunks on every core; a
// chunk's checkpoints are counted from its own start and put right once the chunks before it
// are joined.
#pragma once

#include "layout/view.h"
#include "platform/bytestream.h"
#include "platform/memory.h"
#include "platform/win.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Bytes from one checkpoint to the next: a multiple of 64, at most cbMaxCheckpoint. A
// checkpoint takes 268 bytes; one every 32 KiB keeps the index of the largest file at 16.8 MiB,
// and the read behind an entry at 32 KiB, a few microseconds from the page cache.
constexpr int cbMaxCheckpoint = 32 << 10;
extern int cbCheckpoint;

struct CHECKPOINT {
    std::int32_t fpUnit;  // the first unit at or after the checkpoint's byte: there or one on
    std::int32_t iChar;   // the characters of that unit's text line before it
    std::int32_t nCrPair; // the CR pairs before it: its text line is the nCrPair + 1-th
    // At width W, the screen lines that have ended at or before fpUnit, at [W - 1].
    std::int32_t nLineEnded[nMaxCharPerLine];
};

struct DOCINDEX {
    // Checkpoint[j] for byte j * cbCheckpoint, for every such byte before cbText, and
    // Checkpoint[0] always. Its pages go back to the system when the index is let go.
    std::vector<CHECKPOINT, platform::PageAllocator<CHECKPOINT>> Checkpoint;
    std::int64_t nLineEndedAtEnd[nMaxCharPerLine]; // the screen lines ended in the whole text
    std::int64_t nCrPairAtEnd;                     // the CR pairs in the whole text
    std::int64_t nCharAfterLast;                   // the characters after the last CR pair
    std::int32_t cbText; // the bytes indexed: the file as it was read, up to 2 GiB - 1
};

// The index the line table is laid out from.
extern DOCINDEX Index;

// Bytes a thread reads and divides at a time: a multiple of 64.
extern int cbIndexChunk;
// How the pass reads a piece of the file: ReadBytesAt, unless a test makes the reading slow.
extern int (*lpfnReadIndexPiece)(BYTESTREAM, std::int32_t, unsigned char*, int);

// The byte checkpoint j stands at, and the first checkpoint at or after a byte: sums that pass
// 2^31 - 1 near the end of the largest file, so they are worked out in 64 bits here alone.
std::int64_t CheckpointByte(std::int64_t j);
std::int64_t CheckpointAtOrAfter(std::int64_t fpByte);

// The last checkpoint whose count, as Count(j) gives it, is below n: the n-th thing counted
// (a screen line's end, a CR pair) lies after it. The counts rise from 0 at checkpoint 0.
template <class COUNT> std::size_t LastCheckpointBelow(long long n, COUNT Count) {
    std::size_t jLow = 0, jHigh = Index.Checkpoint.size();
    while (jHigh - jLow > 1) { // Count(jLow) < n <= Count(jHigh), the end counting as jHigh
        const std::size_t jMid = jLow + (jHigh - jLow) / 2;
        if (Count(jMid) < n)
            jLow = jMid;
        else
            jHigh = jMid;
    }
    return jLow;
}

// Reads the whole of lpszFile once, on every processor the process may use, into *lpIndex. A
// file that cannot be read is indexed as empty. Returns FALSE, the index unfinished, as soon as
// *lpbStop turns true: every thread sees it within the piece it is reading.
BOOL BuildDocumentIndex(DOCINDEX* lpIndex, const char* lpszFile, const std::atomic<bool>* lpbStop);
