// Sixty-four bytes of text divided into units, as bit masks (bit i is byte i), and the pairing of
// bytes that take the next one, which every reading with lead bytes divides by.
#pragma once

#include <cstdint>

struct TEXTBLOCK {
    std::uint64_t charStarts; // the first byte of each character
    std::uint64_t lineEnds;   // the first byte of each line end
    int count;
    int cbCarried; // bytes after the block that belong to its last unit
};

// The bytes taken as second bytes, where takesNext holds the bytes that take the next one when
// they begin a unit: within each run of them, counted from the run's first byte that is not
// itself a second byte, every other byte is a taker, and the byte after the run is a second
// byte when the run has odd length.
inline std::uint64_t SecondBytes(std::uint64_t takesNext, bool firstIsSecondByte) {
    const std::uint64_t first = firstIsSecondByte ? 1 : 0;
    const std::uint64_t takers = takesNext & ~first;
    const std::uint64_t followsTaker = (takers << 1) | first;
    constexpr std::uint64_t even = 0x5555555555555555ull;
    const std::uint64_t oddRunStarts = takers & ~even & ~followsTaker;
    const std::uint64_t runsFromEvenBits = oddRunStarts + takers; // carries run along each run
    return (even ^ (runsFromEvenBits << 1)) & followsTaker;
}
