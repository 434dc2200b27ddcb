#include "layout/textutf8.h"

#include "layout/gbcode_table.h"
#include "layout/textblock.h"
#include "text/packedutf8.h"
#include "text/widecode.h"
#include "text/widecode_table.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// What a unit of one byte becomes: ASCII itself, a NUL or a byte that is no character U+FFFD.
static constexpr std::array<std::uint32_t, 256> dwUtf8OfByte = [] {
    std::array<std::uint32_t, 256> dw{};
    for (unsigned b = 0; b < 256; b++)
        dw[b] = PackUtf8(b != 0 && b < 0x80 ? b : 0xFFFD);
    return dw;
}();

// A block's units, each with the byte after it.
struct UNITWALK {
    std::uint64_t starts;
    int cbEnd; // the byte after the block's last unit
};

static int NextUnit(UNITWALK* lpWalk, int* lpEnd) {
    const int at = __builtin_ctzll(lpWalk->starts);
    lpWalk->starts &= lpWalk->starts - 1;
    *lpEnd = lpWalk->starts ? __builtin_ctzll(lpWalk->starts) : lpWalk->cbEnd;
    return at;
}

// A GB2312 unit that is no line end is a double-byte code from its lead byte on: the one such
// reading of the bytes needs no unit's end.
static char* PutGb2312Units(const unsigned char* bytes, const TEXTBLOCK* block, int, char* lpOut) {
    for (std::uint64_t starts = block->charStarts | block->lineEnds; starts; starts &= starts - 1) {
        const int at = __builtin_ctzll(starts);
        const unsigned b = bytes[at];
        if (block->lineEnds >> at & 1) {
            *lpOut++ = '\n';
        } else if (b >= 0xA1) {
            const unsigned cell = bytes[at + 1] - 0xA1u;
            lpOut =
                PutPackedUtf8(cell < 94 ? dwUtf8OfCode[b - 0xA1][cell] : PackUtf8(0xFFFD), lpOut);
        } else {
            lpOut = PutPackedUtf8(dwUtf8OfByte[b], lpOut);
        }
    }
    return lpOut;
}

// Bit masks of the bytes from 0x80 up and of the NULs.
static void MarkHighAndNul(const unsigned char* bytes, int count, std::uint64_t* lpHigh,
                           std::uint64_t* lpNul) {
    *lpHigh = *lpNul = 0;
#if defined(__SSE2__)
    if (count == 64) {
        for (int part = 0; part < 4; ++part) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            *lpHigh |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x)))
                       << (16 * part);
            *lpNul |= static_cast<std::uint64_t>(static_cast<unsigned>(
                          _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128()))))
                      << (16 * part);
        }
        return;
    }
#endif
    for (int i = 0; i < count; i++) {
        *lpHigh |= static_cast<std::uint64_t>(bytes[i] >> 7) << i;
        *lpNul |= static_cast<std::uint64_t>(bytes[i] == 0) << i;
    }
}

// UTF-8 stays as it is but for its line ends, its NULs and the bytes that are no character:
// the runs between those are copied whole.
static char* PutUtf8Units(const unsigned char* bytes, const TEXTBLOCK* block, int cbCarried,
                          char* lpOut) {
    std::uint64_t high, nul;
    MarkHighAndNul(bytes, block->count, &high, &nul);
    const std::uint64_t starts = block->charStarts | block->lineEnds;
    const std::uint64_t lastAlone = block->cbCarried == 0 ? 1ull << (block->count - 1) : 0;
    // A byte from 0x80 up that begins a unit of its own is no character.
    const std::uint64_t alone = starts & (starts >> 1 | lastAlone);
    UNITWALK walk{block->lineEnds | (alone & high) | nul, block->count + block->cbCarried};
    int from = cbCarried;
    while (walk.starts) {
        int end;
        const int at = NextUnit(&walk, &end);
        std::memcpy(lpOut, bytes + from, static_cast<std::size_t>(at - from));
        lpOut += at - from;
        if (block->lineEnds >> at & 1)
            *lpOut++ = '\n';
        else
            lpOut = PutPackedUtf8(PackUtf8(0xFFFD), lpOut);
        // The next unit, or past the block when this one ends it.
        const std::uint64_t later = starts & ~((2ull << at) - 1);
        from = later == 0 ? walk.cbEnd : __builtin_ctzll(later);
    }
    std::memcpy(lpOut, bytes + from, static_cast<std::size_t>(walk.cbEnd - from));
    return lpOut + (walk.cbEnd - from);
}

template <bool bBig5>
static char* PutLeadByteUnits(const unsigned char* bytes, const TEXTBLOCK* block, int,
                              char* lpOut) {
    UNITWALK walk{block->charStarts | block->lineEnds, block->count + block->cbCarried};
    while (walk.starts) {
        int end;
        const int at = NextUnit(&walk, &end);
        const unsigned b = bytes[at];
        if (block->lineEnds >> at & 1)
            *lpOut++ = '\n';
        else if (end - at == 1)
            lpOut = PutPackedUtf8(dwUtf8OfByte[b], lpOut);
        else if (end - at == 4)
            lpOut = PutGbFourUtf8(bytes + at, lpOut);
        else
            lpOut = PutPackedUtf8(
                (bBig5 ? dwUtf8OfBig5 : dwUtf8OfGbk)[b - 0x81][bytes[at + 1] - 0x40], lpOut);
    }
    return lpOut;
}

template <bool bBigEnd> static unsigned CodeUnitAt(const unsigned char* lpBytes) {
    return bBigEnd ? lpBytes[0] << 8 | lpBytes[1] : lpBytes[1] << 8 | lpBytes[0];
}

template <bool bBigEnd>
static char* PutUtf16Units(const unsigned char* bytes, const TEXTBLOCK* block, int, char* lpOut) {
    UNITWALK walk{block->charStarts | block->lineEnds, block->count + block->cbCarried};
    while (walk.starts) {
        int end;
        const int at = NextUnit(&walk, &end);
        if (block->lineEnds >> at & 1) {
            *lpOut++ = '\n';
            continue;
        }
        if (end - at == 1) { // a lone last byte
            lpOut = PutPackedUtf8(PackUtf8(0xFFFD), lpOut);
            continue;
        }
        const unsigned w = CodeUnitAt<bBigEnd>(bytes + at);
        if (end - at == 4) // a surrogate pair
            lpOut = PutUtf8Beyond(0x10000 + ((w - 0xD800) << 10) +
                                      (CodeUnitAt<bBigEnd>(bytes + at + 2) - 0xDC00),
                                  lpOut);
        else // an unpaired surrogate or a NUL is U+FFFD
            lpOut =
                PutPackedUtf8(PackUtf8((w >= 0xD800 && w <= 0xDFFF) || w == 0 ? 0xFFFD : w), lpOut);
    }
    return lpOut;
}

using PUTUNITS = char* (*)(const unsigned char* bytes, const TEXTBLOCK* block, int cbCarried,
                           char* lpOut);

template <PUTUNITS lpfnPutUnits>
static int PutBlocks(TEXTREADING nReading, const unsigned char* lpBytes, int count, int cbAhead,
                     int* lpcbCarried, char* lpOut) {
    char* lpPut = lpOut;
    int cbCarried = *lpcbCarried;
    for (int i = 0; i < count; i += 64) {
        const int cbBlock = count - i < 64 ? count - i : 64;
        const int cbAfter = count - i - cbBlock + cbAhead;
        TEXTBLOCK block;
        const int cbNextCarried =
            DivideTextBlock(nReading, lpBytes + i, cbBlock, cbAfter, cbCarried, &block);
        // The last unit cut off by the end of the text: the block's units end before it.
        const std::uint64_t starts = block.charStarts | block.lineEnds;
        if (cbNextCarried > cbAfter && starts != 0) {
            block.count = 63 - __builtin_clzll(starts);
            block.charStarts &= ~(1ull << block.count);
            block.lineEnds &= ~(1ull << block.count);
            block.cbCarried = 0;
        }
        if (cbCarried < block.count)
            lpPut = lpfnPutUnits(lpBytes + i, &block, cbCarried, lpPut);
        cbCarried = cbNextCarried;
    }
    *lpcbCarried = cbCarried;
    return static_cast<int>(lpPut - lpOut);
}

int PutTextUtf8(TEXTREADING nReading, const unsigned char* lpBytes, int count, int cbAhead,
                int* lpcbCarried, char* lpOut) {
    switch (nReading) {
    case READ_GB2312:
    case READ_GB2312_LF:
        return PutBlocks<PutGb2312Units>(nReading, lpBytes, count, cbAhead, lpcbCarried, lpOut);
    case READ_UTF8:
    case READ_UTF8_MARKED:
        return PutBlocks<PutUtf8Units>(nReading, lpBytes, count, cbAhead, lpcbCarried, lpOut);
    case READ_GBK:
    case READ_GBK_MARKED:
        return PutBlocks<PutLeadByteUnits<false>>(nReading, lpBytes, count, cbAhead, lpcbCarried,
                                                  lpOut);
    case READ_BIG5:
        return PutBlocks<PutLeadByteUnits<true>>(nReading, lpBytes, count, cbAhead, lpcbCarried,
                                                 lpOut);
    case READ_UTF16LE:
    case READ_UTF16LE_MARKED:
        return PutBlocks<PutUtf16Units<false>>(nReading, lpBytes, count, cbAhead, lpcbCarried,
                                               lpOut);
    case READ_UTF16BE:
    case READ_UTF16BE_MARKED:
        return PutBlocks<PutUtf16Units<true>>(nReading, lpBytes, count, cbAhead, lpcbCarried,
                                              lpOut);
    }
    return 0;
}
