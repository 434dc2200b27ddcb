// The document index: what an Open learns of the file, whatever the window's width. For each
// text line (up to and including its CR pair) where it begins and how many complete characters
// it holds; and at every nBytePerMark-th byte of the file, where the first character (or CR
// pair) at or after that byte begins and how many characters of its text line come before it.
// The line table at any width is arithmetic on it plus a short read from the nearest mark.
//
// The file is read in chunks on every core. A mark stands at a byte count, not a character
// count, so that a chunk's marks need nothing of the chunks before it but the characters its
// first text line carried in, which are added once those are known.
#pragma once

#include "platform/win.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

// Measured from 512 to 8192 bytes a mark, an entry read at random costs the same (the stream's
// buffer refill is most of it) and the index is built as fast. The largest file gives 2^31 /
// 2048 marks of 8 bytes, 8 MiB: inside the 16 MiB the index may take beside its text lines,
// while the read behind an entry stays below 2 KiB.
constexpr int nBytePerMark = 2048;

// Text lines are grouped in blocks for the sums over them: a sum starts at its block's
// figures and walks at most this many lines.
constexpr int nLinePerBlock = 64;

struct TEXTLINE {
    std::int32_t fpStart; // offset of its first byte
    std::int32_t nChar;   // its complete characters, its CR pair not counted
};

struct MARK {
    std::int32_t fpUnit; // where the first unit at or after the mark's byte begins: there or one on
    std::int32_t iChar;  // the characters of that unit's text line before it
};

struct DOCINDEX {
    // In chunks, so that growing it never copies it: the index stays at its own size, with no
    // outgrown copy beside it.
    std::deque<TEXTLINE> TextLine;
    std::vector<MARK> Mark; // Mark[j] for byte j * nBytePerMark
    std::int32_t cbText;    // the bytes indexed: the file as it was read, up to 2 GiB - 1
};

// The index the line table is laid out from.
extern DOCINDEX Index;

// Bytes a core reads and divides at a time: a multiple of 64.
extern int cbIndexChunk;

// Reads the whole of FileName once, on every core, into *lpIndex. A file that cannot be read is
// indexed as empty. Returns FALSE, the index unfinished, as soon as *lpbStop turns true.
BOOL BuildDocumentIndex(DOCINDEX* lpIndex, const std::atomic<bool>* lpbStop);

// The pass beside the message loop: the index in use is dropped, FileName is indexed on threads
// of its own, and WM_DOCINDEX reaches hwnd when the pass is over. A pass under way is stopped
// first. Without a thread to be had the index is built before it returns.
constexpr UINT WM_DOCINDEX = WM_USER + 0x100;
void StartDocumentIndex(HWND hwnd);
// On WM_DOCINDEX: TRUE when it comes from the pass last started, whose index then replaces the
// one in use; an older pass's message is stale.
BOOL TakeDocumentIndex(LPARAM lPass);
// The pass under way, if any, ends at once and its index is dropped.
void StopDocumentIndex();
BOOL DocumentIndexPending();
