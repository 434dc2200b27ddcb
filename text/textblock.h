// Sixty-four bytes of text divided into units at once, as bit masks (bit i is byte i), by the
// same rules as ReadTextUnit in each reading.
//
// In GB2312 a byte of 0xA1 or more, and a CR (with LF line ends, a CR before an LF), takes the
// byte after it whatever that byte is; so a run of such bytes pairs up from its start, and the
// byte after a run of odd length is a second byte. GBK / GB18030, Big5 and UTF-16 divide as
// text/wideblock.h tells. In UTF-8 whether a byte begins a unit depends only on the few bytes
// around it: a valid character's lead byte covers the bytes it takes, a CR covers an LF after
// it, and every byte not covered begins a unit of its own; so the block is divided from its
// bytes and the three bytes after it.
#pragma once

#include "text/blockunits.h"
#include "text/textreading.h"

#include <cstdint>

// Classifies `count` bytes, 1 to 64, after which cbAhead bytes of the text follow (up to 3 are
// looked at; fewer only at the end of the text). The first cbCarried of them belong to a unit
// begun before the block. Returns the same of the bytes after it, as block->cbCarried: past the
// end of the text, a unit that needs them is cut off by the end.
int DivideTextBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block);

// The same of the blocks of cbBytes bytes, 64 at a time (the last fewer), into Block[0] on:
// returns the bytes carried past the last.
int DivideTextBlocks(TEXTREADING nReading, const unsigned char* bytes, int cbBytes, int cbAhead,
                     int cbCarried, TEXTBLOCK* Block);

// The bytes carried past cbBytes bytes, as DivideTextBlocks gives them, for each of nWay ways
// of dividing them: from cbCarriedWay[w] carried in, into cbCarriedWay[w].
void CarryEveryWay(TEXTREADING nReading, const unsigned char* bytes, int cbBytes, int cbAhead,
                   int nWay, int* cbCarriedWay);

// The byte after the unit that begins at byte `at` of the block, counted from the block's start:
// past its end when the unit runs on into the next block.
inline int UnitEnd(const TEXTBLOCK* block, int at) {
    const std::uint64_t later =
        (block->charStarts | block->lineEnds) & ~(at >= 63 ? ~0ull : (2ull << at) - 1);
    return later ? __builtin_ctzll(later) : block->count + block->cbCarried;
}

// The character in Unicode of the unit of cbUnit bytes at lpUnit, as the block division gives
// it, a unit that begins no line end: U+FFFD for one that is no character.
char32_t UnitCharacterOf(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit);

// How a character looks, which is what the search compares: the code pair it is drawn with as a
// GB2312 text would hold it (for ASCII the one lpDrawnCode[256] gives its byte, for U+2014,
// U+00B7 and U+301C that of the GB2312 glyph they are drawn with), or for a character GB2312
// has no code for, dwOwnLook with the character itself, which looks like nothing else.
constexpr std::uint32_t dwOwnLook = 0x1000000;
std::uint32_t CharacterLook(char32_t ch, const std::uint16_t* lpDrawnCode);
// The same of the unit of cbUnit bytes at lpUnit in the reading: a single byte of a GB2312
// text looks as lpDrawnCode gives it, a double-byte unit as its code pair; 0 for a unit drawn
// with the stand-in because it is no character, which no character has.
std::uint32_t UnitLook(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit,
                       const std::uint16_t* lpDrawnCode);
// The bytes the character ch takes in the reading, into lpBytes: their count, 0 when the
// reading has none for it.
int CharacterBytes(TEXTREADING nReading, char32_t ch, unsigned char lpBytes[4]);
