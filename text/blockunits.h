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

// The unit starts of `count` bytes whose units are a byte or a taker and the byte after it, as
// if no unit begun before took the first byte; and those that turn over if one did, every byte
// up to the end of the first run of takers and the byte after it.
inline void TakerStarts(std::uint64_t takers, int count, std::uint64_t* lpStartsFree,
                        std::uint64_t* lpTurned) {
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    *lpStartsFree = inBlock & ~SecondBytes(takers, false);
    *lpTurned = inBlock & (takers ^ (takers + 1));
}

// The bytes carried past the block by its last unit, when `starts` are its unit starts.
inline int TakerCarriedAfter(std::uint64_t starts, std::uint64_t takers, int count) {
    return static_cast<int>(((starts & takers) >> (count - 1)) & 1);
}

// The block divided from TakerStarts, cbCarried 0 or 1: so a block waits on the one before it
// for two instructions, not for its whole division.
inline int DivideByTakers(std::uint64_t startsFree, std::uint64_t turned, std::uint64_t takers,
                          std::uint64_t breaks, int count, int cbCarried, TEXTBLOCK* block) {
    const int cbFree = TakerCarriedAfter(startsFree, takers, count);
    const int cbTurned = TakerCarriedAfter(turned, takers, count);
    const std::uint64_t starts =
        startsFree ^ (turned & (0 - static_cast<std::uint64_t>(cbCarried)));
    block->lineEnds = starts & breaks;
    block->charStarts = starts & ~breaks;
    block->count = count;
    block->cbCarried = cbFree ^ (cbTurned & cbCarried);
    return block->cbCarried;
}

#if defined(__x86_64__)
// Whether the processor has the 32-byte registers, asked of it once: nearly every one that runs
// this program does.
inline bool ProcessorHasAvx2() {
    static const bool bHas = __builtin_cpu_supports("avx2");
    return bHas;
}
#endif
