// The search: the characters of a text found in the document as the reader sees them, in any of
// its readings. Each character is compared by how it looks (CharacterLook), so an ASCII character
// matches its full-width form and every byte drawn blank matches every other, while a character
// GB2312 has no code for matches itself alone; letters, ASCII and full-width, match either case
// unless the case is to match. A match begins where a character begins and never takes in a line
// end.
#pragma once

#include "document/docindex.h"
#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The most bytes a character takes in any reading: how far past a place a match that begins
// before it can reach, a character looked for at a time.
constexpr int cbMostPerChar = 4;

// The characters of a text looked for, at most (and so the UTF-8 bytes the Find edit takes).
constexpr int cbMaxFindText = 256;

struct FINDTEXT {
    std::uint32_t dwCode[cbMaxFindText]; // how its characters look, letters folded unless
    int nCode;                           // bMatchCase
    bool bMatchCase;
    TEXTREADING nReading;             // of the file it is looked for in
    const std::uint16_t* lpDrawnCode; // the code pair each single byte is drawn with, [256]
    // The first character's ways of beginning: a byte alone, or the first two of its bytes.
    int nFirstByte;
    unsigned char FirstByte[4];
    int nFirstPair;
    unsigned char FirstPair[8][2];
    bool bFirstByAll; // too many ways for the above: every byte tried through bFirst
    bool bFirst[256];
};

// The text of cchText characters (no line end among them) made ready to look for. FALSE when it
// holds no character, more than cbMaxFindText, or one that no reading can hold.
BOOL MakeFindText(FINDTEXT* lpFind, const char32_t* lpText, int cchText, bool bMatchCase,
                  const std::uint16_t* lpDrawnCode);

// Looked for in a file of the reading given, not GB2312 with CR pairs as MakeFindText leaves it.
void ReadFindTextIn(FINDTEXT* lpFind, TEXTREADING nReading);

// Among cbBytes bytes whose first *lpcbCarried belong to a unit begun before them, the first (or
// with bLast, the last) match that begins before cbStarts and ends within the bytes: its offset,
// its length in *lpcbMatch; or -1. When it has looked at every byte before cbStarts,
// *lpcbCarried tells the same of the bytes from cbStarts on.
int FindInBytes(const FINDTEXT* lpFind, const unsigned char* lpBytes, int cbStarts, int cbBytes,
                int* lpcbCarried, bool bLast, int* lpcbMatch);

// Where a search may start reading on its threads: the offset of a unit at every
// chunk of the document index from fpFrom on (fpFrom first: it begins a unit too) and before
// fpTo. A search needs the index only for these, so it can run while the index is let go.
void SearchChunkStarts(const DOCINDEX* lpIndex, std::int32_t fpFrom, std::int32_t fpTo,
                       std::vector<std::int32_t>* lpStarts);

// The first match (with bUp, the last) of the book's file that begins from fpFrom on and before
// fpTo and ends by fpReach (at fpTo or past it), read from the chunk starts on every processor:
// TRUE with its offsets in *lpfpFound, *lpfpEnd; FALSE when there is none, or as soon as
// *lpbStop turns true.
BOOL FindInFile(const FINDTEXT* lpFind, HBOOKFILE hFile, std::int32_t fpTo, std::int32_t fpReach,
                const std::vector<std::int32_t>* lpStarts, bool bUp,
                const std::atomic<bool>* lpbStop, std::int32_t* lpfpFound, std::int32_t* lpfpEnd);
