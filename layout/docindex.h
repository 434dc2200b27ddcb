// The document index: what an Open learns of the file, whatever the window's width. For each
// text line (up to and including its CR pair) where it begins and how many complete characters
// it holds, and inside a long text line the offset of every nCharPerMark-th character. The line
// table at any width is arithmetic on it plus a short read from the nearest mark.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Measured from 128 to 4096 a mark, an entry read at random costs the same (the stream's buffer
// refill is most of it) and the index is built as fast. The largest file, 2^31 - 1 characters,
// gives 2^31 / 1024 marks of 4 bytes, 8 MiB: well inside the 16 MiB the index may take beside its
// text lines, while the read behind an entry stays below 2 KiB.
constexpr int nCharPerMark = 1024;

// Text lines are grouped in blocks for the sums over them: a sum starts at its block's
// figures and walks at most this many lines.
constexpr int nLinePerBlock = 64;

struct TEXTLINE {
    std::int32_t fpStart; // offset of its first byte
    std::int32_t nChar;   // its complete characters, its CR pair not counted
};

// In chunks, so that growing it never copies it: the index stays at its own size, a text line
// at a time, with no outgrown copy beside it.
extern std::deque<TEXTLINE> TextLine;
// Offsets of characters nCharPerMark, 2 nCharPerMark ... of each text line, line after line:
// a line of L characters has L / nCharPerMark of them.
extern std::vector<std::int32_t> fpMark;
// For each block of text lines, where its first line's marks begin in fpMark.
extern std::vector<std::int32_t> iBlockMark;

// Reads the whole of FileName once. A file that cannot be read is indexed as empty.
void BuildDocumentIndex();
