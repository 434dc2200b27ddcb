#include "text/textutf8.h"

#include "text/gbcode_table.h"
#include "text/packedutf8.h"
#include "text/textblock.h"
#include "text/widecode.h"
#include "text/widecode_table.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static constexpr std::uint32_t dwNone = PackUtf8(0xFFFD);

// What a unit of one byte becomes: ASCII itself, a NUL or a byte that is no character U+FFFD.
static constexpr std::array<std::uint32_t, 256> dwUtf8OfByte = [] {
    std::array<std::uint32_t, 256> dw{};
    for (unsigned b = 0; b < 256; b++)
        dw[b] = b != 0 && b < 0x80 ? PackUtf8(b) : dwNone;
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
        if (block->lineEnds >> at & 1) {
            *lpOut++ = '\n';
            continue;
        }
        // Both looked up and one taken, as ASCII and hanzi mix. A lead of 0xFF, or a second
        // byte out of the code's range, makes a pair that is no character.
        const unsigned b = bytes[at];
        const unsigned row = b - 0xA1u, cell = bytes[at + 1] - 0xA1u;
        const std::uint32_t dwCode = dwUtf8OfCode[row < 94 ? row : 0][cell < 94 ? cell : 0];
        lpOut = PutPackedUtf8(b < 0xA1                ? dwUtf8OfByte[b]
                              : row < 94 && cell < 94 ? dwCode
                                                      : dwNone,
                              lpOut);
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
            lpOut = PutPackedUtf8(dwNone, lpOut);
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
        if (block->lineEnds >> at & 1) {
            *lpOut++ = '\n';
            continue;
        }
        if (end - at == 4) {
            lpOut = PutGbFourUtf8(bytes + at, lpOut);
            continue;
        }
        // A single byte or a double-byte code, both looked up and one taken.
        const unsigned b = bytes[at];
        const bool bDouble = end - at == 2;
        const std::uint32_t dwCode =
            (bBig5 ? dwUtf8OfBig5
                   : dwUtf8OfGbk)[bDouble ? b - 0x81 : 0][bDouble ? bytes[at + 1] - 0x40 : 0];
        lpOut = PutPackedUtf8(bDouble ? dwCode : dwUtf8OfByte[b], lpOut);
    }
    return lpOut;
}

template <bool bBigEnd> static unsigned CodeUnitAt(const unsigned char* lpBytes) {
    return bBigEnd ? lpBytes[0] << 8 | lpBytes[1] : lpBytes[1] << 8 | lpBytes[0];
}

// A code unit that is a character by itself: an unpaired surrogate or a NUL is U+FFFD.
static inline std::uint32_t PackedCodeUnit(unsigned w) {
    return w - 0xD800 < 0x800 || w == 0 ? dwNone : PackUtf8(w);
}

#if defined(__SSE2__)
// Eight code units packed at once as PackUtf8 packs one, each then put out at its length:
// false, with nothing put out, when one is a NUL or a surrogate, which the long way takes.
template <bool bBigEnd> static bool PutEightUnits(const unsigned char* lpBytes, char** lplpOut) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lpBytes));
    if (bBigEnd)
        x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    const __m128i surrogate =
        _mm_cmpeq_epi16(_mm_and_si128(x, _mm_set1_epi16(static_cast<short>(0xF800))),
                        _mm_set1_epi16(static_cast<short>(0xD800)));
    const __m128i nul = _mm_cmpeq_epi16(x, _mm_setzero_si128());
    if (_mm_movemask_epi8(_mm_or_si128(surrogate, nul)) != 0)
        return false;
    // Unsigned compares as signed ones, the top bit flipped.
    const __m128i flipped = _mm_xor_si128(x, _mm_set1_epi16(-0x8000));
    const __m128i isOne = _mm_cmplt_epi16(flipped, _mm_set1_epi16(-0x8000 + 0x80));
    const __m128i isTwo =
        _mm_andnot_si128(isOne, _mm_cmplt_epi16(flipped, _mm_set1_epi16(-0x8000 + 0x800)));
    const __m128i low6 = _mm_or_si128(_mm_and_si128(x, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i mid6 = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(x, 6), _mm_set1_epi16(0x3F)),
                                      _mm_set1_epi16(0x80));
    // The low and the high 16 bits of each packed value, for three bytes, then two, then one.
    __m128i low = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(x, 12), _mm_set1_epi16(0xE0)),
                               _mm_slli_epi16(mid6, 8));
    __m128i high = _mm_or_si128(low6, _mm_set1_epi16(0x0300));
    const __m128i lowTwo = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(x, 6), _mm_set1_epi16(0xC0)),
                                        _mm_slli_epi16(low6, 8));
    low = _mm_or_si128(_mm_andnot_si128(isTwo, low), _mm_and_si128(isTwo, lowTwo));
    high =
        _mm_or_si128(_mm_andnot_si128(isTwo, high), _mm_and_si128(isTwo, _mm_set1_epi16(0x0200)));
    low = _mm_or_si128(_mm_andnot_si128(isOne, low), _mm_and_si128(isOne, x));
    high =
        _mm_or_si128(_mm_andnot_si128(isOne, high), _mm_and_si128(isOne, _mm_set1_epi16(0x0100)));
    __m128i packed[2] = {_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)};
    char* lpOut = *lplpOut;
    for (__m128i& lanes : packed)
        for (int k = 0; k < 4; k++) {
            lpOut = PutPackedUtf8(static_cast<std::uint32_t>(_mm_cvtsi128_si32(lanes)), lpOut);
            lanes = _mm_srli_si128(lanes, 4);
        }
    *lplpOut = lpOut;
    return true;
}
#endif

// In the usual block every unit is a code unit of two bytes, one every other byte from the
// first not carried in, and the last may run one byte into the next block: those are put out
// one after another, with no unit to look for.
template <bool bBigEnd>
static char* PutUtf16Units(const unsigned char* bytes, const TEXTBLOCK* block, int cbCarried,
                           char* lpOut) {
    const std::uint64_t starts = block->charStarts | block->lineEnds;
    const std::uint64_t inBlock = block->count == 64 ? ~0ull : (1ull << block->count) - 1;
    const std::uint64_t everyOther =
        (cbCarried & 1 ? 0xAAAAAAAAAAAAAAAAull : 0x5555555555555555ull) &
        ~((1ull << cbCarried) - 1) & inBlock;
    if (block->lineEnds == 0 && starts == everyOther &&
        block->cbCarried == ((block->count - cbCarried) & 1)) {
        int at = cbCarried;
#if defined(__SSE2__)
        for (; at + 16 <= block->count; at += 16)
            if (!PutEightUnits<bBigEnd>(bytes + at, &lpOut))
                for (int k = 0; k < 16; k += 2)
                    lpOut =
                        PutPackedUtf8(PackedCodeUnit(CodeUnitAt<bBigEnd>(bytes + at + k)), lpOut);
#endif
        for (; at < block->count; at += 2)
            lpOut = PutPackedUtf8(PackedCodeUnit(CodeUnitAt<bBigEnd>(bytes + at)), lpOut);
        return lpOut;
    }
    UNITWALK walk{starts, block->count + block->cbCarried};
    while (walk.starts) {
        int end;
        const int at = NextUnit(&walk, &end);
        if (block->lineEnds >> at & 1) {
            *lpOut++ = '\n';
            continue;
        }
        if (end - at == 1) { // a lone last byte
            lpOut = PutPackedUtf8(dwNone, lpOut);
            continue;
        }
        const unsigned w = CodeUnitAt<bBigEnd>(bytes + at);
        if (end - at == 4) // a surrogate pair
            lpOut = PutUtf8Beyond(0x10000 + ((w - 0xD800) << 10) +
                                      (CodeUnitAt<bBigEnd>(bytes + at + 2) - 0xDC00),
                                  lpOut);
        else
            lpOut = PutPackedUtf8(PackedCodeUnit(w), lpOut);
    }
    return lpOut;
}

using PUTUNITS = char* (*)(const unsigned char* bytes, const TEXTBLOCK* block, int cbCarried,
                           char* lpOut);

// The units' writers look at a few bytes past a unit's first, whatever it is: the last block of
// the bytes is read from a copy with zeros after it.
template <PUTUNITS lpfnPutUnits>
static int PutBlocks(TEXTREADING nReading, const unsigned char* lpBytes, int count, int cbAhead,
                     int* lpcbCarried, char* lpOut) {
    char* lpPut = lpOut;
    int cbCarried = *lpcbCarried;
    for (int i = 0; i < count; i += 64) {
        const int cbBlock = count - i < 64 ? count - i : 64;
        const int cbAfter = count - i - cbBlock + cbAhead;
        const unsigned char* lpBlock = lpBytes + i;
        unsigned char Padded[64 + 8] = {};
        if (cbAfter < 4) {
            std::memcpy(Padded, lpBlock, static_cast<std::size_t>(cbBlock + cbAfter));
            lpBlock = Padded;
        }
        TEXTBLOCK block;
        const int cbNextCarried =
            DivideTextBlock(nReading, lpBlock, cbBlock, cbAfter, cbCarried, &block);
        // The last unit cut off by the end of the text: the block's units end before it.
        const std::uint64_t starts = block.charStarts | block.lineEnds;
        if (cbNextCarried > cbAfter && starts != 0) {
            block.count = 63 - __builtin_clzll(starts);
            block.charStarts &= ~(1ull << block.count);
            block.lineEnds &= ~(1ull << block.count);
            block.cbCarried = 0;
        }
        if (cbCarried < block.count)
            lpPut = lpfnPutUnits(lpBlock, &block, cbCarried, lpPut);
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
