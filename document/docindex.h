// The document index: what an Open learns of the file, whatever the window's width. At every
// Seam.cbCheckpoint-th byte of the file stands a checkpoint: where the first unit (character or
// CR pair) at or after that byte begins, how many characters of its text line come before it,
// and for every width from 1 to 64 how many screen lines have ended by then. The line table at
// any width is then a binary search among the checkpoints and a read of one stretch between two
// of them; its length is the screen lines ended at the end of the file, plus the last.
//
// So the index grows with the file's length, never with its lines: a file of nothing but line
// ends costs what a book of the same size costs. The pass reads the file in chunks on threads of
// its own; a chunk's checkpoints are counted from its own start and put right once the chunks
// before it are joined.
#pragma once

#include "document/chapterscan.h"
#include "document/viewfigures.h"
#include "platform/memory.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <cstdint>
#include <vector>

// The most bytes from one checkpoint to the next (document/seam.h holds the figure in use). A
// checkpoint takes 268 bytes; one every 32 KiB keeps the index of the largest file at 16.8 MiB,
// and the read behind an entry at 32 KiB, a few microseconds from the page cache.
constexpr int cbMaxCheckpoint = 32 << 10;

struct CHECKPOINT {
    std::int32_t fpUnit;  // the first unit at or after the checkpoint's byte: there or one on
    std::int32_t iChar;   // the characters of that unit's text line before it
    std::int32_t nCrPair; // the line ends before it: its text line is the nCrPair + 1-th
    // At width W, the screen lines that have ended at or before fpUnit, at [W - 1].
    std::int32_t nLineEnded[nMaxCharPerLine];
};

struct DOCINDEX {
    // Checkpoint[j] for byte j * Seam.cbCheckpoint, for every such byte before cbText, and
    // Checkpoint[0] always. Its pages go back to the system when the index is let go.
    std::vector<CHECKPOINT, platform::PageAllocator<CHECKPOINT>> Checkpoint;
    std::int64_t nLineEndedAtEnd[nMaxCharPerLine]; // the screen lines ended in the whole text
    std::int64_t nCrPairAtEnd;                     // the CR pairs in the whole text
    std::int64_t nCharAfterLast;                   // the characters after the last CR pair
    std::int32_t cbText; // the bytes indexed: the file as it was read, up to 2 GiB - 1
    CHAPTERLIST Chapter; // where each line that opens a chapter begins, in file order
};

// The byte checkpoint j stands at, and the first checkpoint at or after a byte: sums that pass
// 2^31 - 1 near the end of the largest file, so they are worked out in 64 bits here alone.
std::int64_t CheckpointByte(std::int64_t j);
std::int64_t CheckpointAtOrAfter(std::int64_t fpByte);

// The last checkpoint whose count, as Count(j) gives it, is below n: the n-th thing counted
// (a screen line's end, a CR pair) lies after it. The counts rise from 0 at checkpoint 0.
template <class COUNT>
std::size_t LastCheckpointBelow(const DOCINDEX* lpIndex, long long n, COUNT Count) {
    std::size_t jLow = 0, jHigh = lpIndex->Checkpoint.size();
    while (jHigh - jLow > 1) { // Count(jLow) < n <= Count(jHigh), the end counting as jHigh
        const std::size_t jMid = jLow + (jHigh - jLow) / 2;
        if (Count(jMid) < n)
            jLow = jMid;
        else
            jHigh = jMid;
    }
    return jLow;
}

// What the pass (document/indexpass.h) adds up, stretch by stretch, and joins in the order of the
// file.
//
// A stretch of the file divided into characters from a known pairing state, counted from its
// own start: the characters before its first CR pair belong to a text line begun before it, so
// what depends on them waits for the join. Its checkpoints stand in the index already, those
// before its first CR pair holding only their characters since the stretch's start, those after
// it their screen lines ended since that CR pair.
struct STRETCH {
    TEXTREADING nReading;
    int cbCarried;            // at its end: the next bytes that belong to a unit begun before it
    bool bLineEnd;            // it holds a line end
    std::int64_t nCharBefore; // characters before its first CR pair
    std::int64_t nchar;       // characters since its last CR pair, or since its start
    // The text lines after its first CR pair that it ends, and their wrapped screen lines at
    // each width.
    std::int64_t nLine;
    std::int64_t nWrap[nMaxCharPerLine];
    std::int64_t jFrom;      // its checkpoints: jFrom to jTo - 1, those from jAfterLine
    std::int64_t jAfterLine; // on after its first CR pair
    std::int64_t jTo;
    CHAPTERSCAN chapters;
};

// A stretch of a text in nReading from fpFrom on, whose first cbCarried bytes belong to a unit
// begun before it; the chapters it finds are counted down in *lpnChapterLeft.
void StartStretch(STRETCH* lpStretch, TEXTREADING nReading, std::int64_t fpFrom, int cbCarried,
                  std::atomic<int>* lpnChapterLeft);
// The text ends at cbText: the file's end, or where a read came short. After the cbBytes bytes
// stand cbAhead more of the text, which a block's last unit may take.
void ScanBytes(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int32_t cbText,
               const unsigned char* lpBytes, std::int64_t fpFrom, int cbBytes, int cbAhead);

// The index as far as the join has come: the screen lines of the text lines ended so far at
// every width, and the characters of the one still open.
struct JOINED {
    std::int64_t nLineEnded[nMaxCharPerLine];
    std::int64_t nCrPair;
    std::int64_t nchar;
    int cbCarried;
    CHAPTERJOIN chapters;
};

// Appends a stretch: its checkpoints counted from the index's start, and the join moved to its
// end. Checkpoints from jLast on lie past a short read and are not kept.
void JoinStretch(DOCINDEX* lpIndex, STRETCH* lpStretch, JOINED* lpJoined, std::int64_t jLast);
// The figures of the whole text, once every stretch is joined.
void EndDocumentIndex(DOCINDEX* lpIndex, const JOINED* lpJoined);
