// The lines that open a chapter, found by the index's pass as it goes (document/docindex.h): a line
// is looked at where it ends, when its character count, which the pass knows then, is short
// enough for one. A line cut by the end of a piece, a chunk or a stretch is put together from
// the few bytes kept on either side of the cut, so it is looked at once, however it falls.
//
// A book's chapters are kept as the offsets of their lines, 4 bytes each, the first cChapterMost
// of them: a book of a million lines like "第1条" lists that many (1 MiB) and no more. The
// stretches that are not joined yet hold at most cChapterHeld between them (4 MiB); past that, a
// stretch's list ends before a chapter it could not keep, and so does the book's.
#pragma once

#include "platform/memory.h"
#include "text/chapterline.h"
#include "text/textreading.h"

#include <atomic>
#include <cstdint>
#include <vector>

constexpr int cChapterMost = 1 << 18;
constexpr int cChapterHeld = 4 * cChapterMost;
// The most bytes a line of cchMaxChapterLine characters takes in any reading, and the few of a
// unit begun before a stretch or of a byte order mark that may stand before it.
constexpr int cbMaxChapterLine = 4 * cchMaxChapterLine;
constexpr int cbChapterLineKept = cbMaxChapterLine + 4;

// The index's list, in pages of its own like the rest of the index; while the pass runs, the
// lists of the stretches and of the join, on the heap, short-lived and mostly small.
using CHAPTERLIST = std::vector<std::int32_t, platform::PageAllocator<std::int32_t>>;
using CHAPTERSFOUND = std::vector<std::int32_t>;

// Bytes of a line kept across a cut: from fpFrom on; cb is -1 once they are more than a line
// that opens a chapter can take.
struct LINEBYTES {
    std::int64_t fpFrom;
    int cb;
    unsigned char Bytes[cbChapterLineKept];
};

// What a stretch of the pass finds.
struct CHAPTERSCAN {
    TEXTREADING nReading;
    std::atomic<int>* lpnLeft; // how many more its stretches may hold, shared by its threads
    bool bLineEnd;             // its first line end has been met
    LINEBYTES head;            // its bytes up to its first line end
    LINEBYTES open;            // those of its last line, as far as it has been scanned
    // The piece of the file being scanned.
    const unsigned char* lpPiece;
    std::int64_t fpPiece;
    int cbPiece;
    // A bit for each pair of first bytes a line that opens a chapter can begin with, in the
    // reading: most short lines are told from theirs alone.
    const std::uint64_t* lpFirstPairs;
    bool bCut; // a chapter was found that could not be kept: the list ends before it
    CHAPTERSFOUND Found;
};

// What the join in file order holds: the line still open, and whether the list has ended.
struct CHAPTERJOIN {
    TEXTREADING nReading;
    LINEBYTES open;
    bool bCut;
    CHAPTERSFOUND Listed;
};

// A stretch from fpFrom on; no line begins inside the reading's byte order mark.
void StartChapterScan(CHAPTERSCAN* lpScan, TEXTREADING nReading, std::int64_t fpFrom,
                      std::atomic<int>* lpnLeft);
// Around the scan of each piece of a stretch, its cbPiece bytes at lpPiece from fpPiece on.
void BeginChapterPiece(CHAPTERSCAN* lpScan, const unsigned char* lpPiece, std::int64_t fpPiece,
                       int cbPiece);
void EndChapterPiece(CHAPTERSCAN* lpScan);

void LookAtLine(CHAPTERSCAN* lpScan, std::int64_t fpLineEnd, std::int64_t nLineChar);

// False for a line that surely opens no chapter (an empty one among them), told from its first
// two bytes where the piece or the bytes kept before it hold them.
inline bool MayBeginChapterLine(const CHAPTERSCAN* lpScan, std::int64_t fpLineEnd) {
    const LINEBYTES* lpOpen = &lpScan->open;
    if (fpLineEnd == lpOpen->fpFrom)
        return false;
    const unsigned char* lpFirst = nullptr;
    if (lpOpen->cb >= 2)
        lpFirst = lpOpen->Bytes;
    else if (lpOpen->cb == 0 && lpOpen->fpFrom >= lpScan->fpPiece &&
             fpLineEnd - lpOpen->fpFrom >= 2)
        lpFirst = lpScan->lpPiece + (lpOpen->fpFrom - lpScan->fpPiece);
    if (lpFirst == nullptr)
        return true;
    const unsigned wPair = static_cast<unsigned>(lpFirst[0] << 8 | lpFirst[1]);
    return (lpScan->lpFirstPairs[wPair / 64] >> (wPair % 64) & 1) != 0;
}

// A line end met in the piece at fpLineEnd, ending a line of nLineChar characters (counted from
// the stretch's start for its first), the next line beginning at fpNext.
inline void ChapterLineEnd(CHAPTERSCAN* lpScan, std::int64_t fpLineEnd, std::int64_t nLineChar,
                           std::int64_t fpNext) {
    if (!lpScan->bLineEnd ||
        (nLineChar <= cchMaxChapterLine && MayBeginChapterLine(lpScan, fpLineEnd)))
        LookAtLine(lpScan, fpLineEnd, nLineChar);
    lpScan->open.fpFrom = fpNext;
    lpScan->open.cb = 0;
}

// Line ends met in the piece after one that ChapterLineEnd was told of, each ending an empty
// line, the line after the last of them beginning at fpNext: as ChapterLineEnd for each.
inline void ChapterEmptyLinesEnd(CHAPTERSCAN* lpScan, std::int64_t fpNext) {
    lpScan->open.fpFrom = fpNext;
    lpScan->open.cb = 0;
}

// Appends a stretch's chapters to the join's list in file order: first the line open before it,
// which its first line end ends with nOpenLineChar characters in all, then those it found.
void JoinChapters(CHAPTERJOIN* lpJoin, CHAPTERSCAN* lpScan, std::int64_t nOpenLineChar);
// The join's list into the index's, with the text's last line, of nLineChar characters with no
// line end after it.
void EndChapters(CHAPTERLIST* lpList, const CHAPTERJOIN* lpJoin, std::int64_t nLineChar);
