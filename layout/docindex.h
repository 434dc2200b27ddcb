// The document index: what an Open learns of the file, whatever the window's width. For each
// text line (up to and including its CR pair) where it begins and how many complete characters
// it holds, and inside a long text line the offset of every nCharPerMark-th character. The line
// table at any width is arithmetic on it plus a short read from the nearest mark.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// The largest file gives 2^31 / 512 marks of 4 bytes: 16 MiB. A smaller spacing would pass that
// bound; a larger one lengthens the read behind every entry inside a long line.
constexpr int nCharPerMark = 512;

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
