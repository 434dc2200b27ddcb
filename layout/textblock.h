// Sixty-four bytes of text divided into characters at once, as bit masks (bit i is byte i).
//
// A byte of 0xA1 or more, and a CR, takes the byte after it whatever that byte is; so a run of
// such bytes pairs up from its start, and the byte after a run of odd length is a second byte.
#pragma once

#include <cstdint>

struct TEXTBLOCK {
    std::uint64_t takesNext;  // lead bytes and CRs, wherever they stand
    std::uint64_t charStarts; // the first byte of each character
    std::uint64_t crStarts;   // each CR that ends a line (the first byte of a CR pair)
};

// Classifies `count` bytes, 1 to 64. `firstIsSecondByte` tells whether the first of them belongs
// to a unit begun before the block; the result tells the same of the byte after the block.
bool DivideTextBlock(const unsigned char* bytes, int count, bool firstIsSecondByte,
                     TEXTBLOCK* block);
