#include "text/wideblock.h"

#include "text/wideunit.h"

#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// One class of byte: bit i of `bits` for byte i of the block, bit i of `ahead` for byte 64 + i
// (the text after a full block). Bytes past the end of the text are of no class.
struct BYTECLASS {
    std::uint64_t bits;
    unsigned ahead;
};

// The class of byte i + k, for every byte i of the block: k from 0 to 3.
static std::uint64_t After(BYTECLASS c, int k) {
    return k == 0 ? c.bits : c.bits >> k | static_cast<std::uint64_t>(c.ahead) << (64 - k);
}

// The block's 64 bytes and the 16 after them, of which cbText in all are text. A full block is
// read where it stands, and the bytes after it too when the text holds 16 of them; otherwise
// what is looked at is copied, zeros after it, so that nothing past the text is read.
struct BLOCKVIEW {
    const unsigned char* lpBlock;
    const unsigned char* lpAfter;
    int cbText;
    unsigned char Copy[80];
};

static void ViewBlock(const unsigned char* bytes, int count, int cbAhead, BLOCKVIEW* lpView) {
    const int cbLooked = cbAhead < 3 ? cbAhead : 3;
    lpView->cbText = count + cbLooked;
    lpView->lpBlock = bytes;
    lpView->lpAfter = bytes + 64;
    if (count < 64) {
        std::memset(lpView->Copy, 0, sizeof lpView->Copy);
        std::memcpy(lpView->Copy, bytes, static_cast<std::size_t>(lpView->cbText));
        lpView->lpBlock = lpView->Copy;
        lpView->lpAfter = lpView->Copy + 64;
    } else if (cbAhead < 16) {
        std::memset(lpView->Copy, 0, 16);
        std::memcpy(lpView->Copy, bytes + 64, static_cast<std::size_t>(cbLooked));
        lpView->lpAfter = lpView->Copy;
    }
}

// A class of byte as the range of its values, less the cbHole values from bHoleLow on.
struct BYTERANGE {
    unsigned char bLow, bHigh;
    unsigned char bHoleLow = 0, cbHole = 0;
};

#if !defined(__SSE2__)
static bool InRange(unsigned char b, BYTERANGE range) {
    return b >= range.bLow && b <= range.bHigh &&
           !(range.cbHole > 0 && b >= range.bHoleLow && b - range.bHoleLow < range.cbHole);
}
#endif

#if defined(__SSE2__)
// The bytes of x from bLow to bHigh, as bytes of all ones.
static __m128i InSpan(__m128i x, unsigned char bLow, unsigned char bHigh) {
    if (bLow == bHigh)
        return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(bLow)));
    // x - bLow is at most the span exactly when, 0x80 on, it is below the span less 127 as a
    // signed byte: two instructions.
    const __m128i y = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - bLow)));
    const __m128i below = _mm_set1_epi8(static_cast<char>(bHigh - bLow - 127));
    return _mm_cmpgt_epi8(below, y);
}

// The bytes of x in the range, as a mask of 16 bits.
static unsigned InRange(__m128i x, BYTERANGE range) {
    if (range.bLow == 0 && range.bHigh == 0xFF)
        return 0xFFFF;
    __m128i in = InSpan(x, range.bLow, range.bHigh);
    if (range.cbHole > 0)
        in = _mm_andnot_si128(InSpan(x, range.bHoleLow,
                                     static_cast<unsigned char>(range.bHoleLow + range.cbHole - 1)),
                              in);
    return static_cast<unsigned>(_mm_movemask_epi8(in));
}
#endif

// Every class a reading divides by, in one pass over the bytes: the ranges known when built,
// so that each is a few instructions a 16 bytes.
template <const auto& aRange, int nClass>
static void ClassifyBlock(const BLOCKVIEW* lpView, BYTECLASS (&cls)[nClass]) {
    static_assert(std::size(aRange) == nClass);
    const std::uint64_t inBlock = lpView->cbText >= 64 ? ~0ull : (1ull << lpView->cbText) - 1;
    const unsigned inAhead = lpView->cbText > 64 ? (1u << (lpView->cbText - 64)) - 1 : 0;
#pragma GCC unroll 8
    for (int c = 0; c < nClass; c++)
        cls[c] = BYTECLASS{0, 0};
#pragma GCC unroll 5
    for (int part = 0; part < 5; ++part) {
        const unsigned char* lpPart = part < 4 ? lpView->lpBlock + 16 * part : lpView->lpAfter;
#if defined(__SSE2__)
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lpPart));
#endif
#pragma GCC unroll 8
        for (int c = 0; c < nClass; c++) {
            unsigned in = 0;
#if defined(__SSE2__)
            in = InRange(x, aRange[c]);
#else
            for (int i = 0; i < 16; ++i)
                in |= static_cast<unsigned>(InRange(lpPart[i], aRange[c])) << i;
#endif
            if (part < 4)
                cls[c].bits |= static_cast<std::uint64_t>(in) << (16 * part);
            else
                cls[c].ahead = in & inAhead;
        }
    }
#pragma GCC unroll 8
    for (int c = 0; c < nClass; c++)
        cls[c].bits &= inBlock;
}

// The division from the unit starts in the block and the bytes it carries on, as every reading
// here ends it.
static int EndDivision(std::uint64_t starts, std::uint64_t breaks, int count, int cbCarriedOut,
                       TEXTBLOCK* block) {
    block->lineEnds = starts & breaks;
    block->charStarts = starts & ~breaks;
    block->count = count;
    block->cbCarried = cbCarriedOut;
    return cbCarriedOut;
}

// A unit at a time, for a block the masks do not divide.
static int DivideByUnits(TEXTREADING nReading, const BLOCKVIEW* lpView, int count, int cbCarried,
                         TEXTBLOCK* block) {
    // The block's bytes and those after it lie together where the block was read or copied.
    const unsigned char* bytes = lpView->lpBlock;
    std::uint64_t starts = 0, breaks = 0;
    int i = cbCarried;
    while (i < count) {
        bool bLineEnd;
        const int cb = WideUnitLength(nReading, bytes + i, lpView->cbText - i, &bLineEnd);
        starts |= 1ull << i;
        breaks |= static_cast<std::uint64_t>(bLineEnd) << i;
        i += cb;
    }
    return EndDivision(starts, breaks, count, i - count, block);
}

// The classes GBK / GB18030 divides by: its second bytes are 0x40 to 0xFE but 0x7F.
enum { GBK_LEAD, GBK_CR, GBK_LF, GBK_SECOND, nGbkClass };
constexpr BYTERANGE GbkRange[nGbkClass] = {
    {0x81, 0xFE}, {0x0D, 0x0D}, {0x0A, 0x0A}, {0x40, 0xFE, 0x7F, 1}};
// The digits of GB18030's four bytes, looked for only after a lead that takes no second byte.
constexpr BYTERANGE GbkDigitRange[1] = {{0x30, 0x39}};
// Big5's: its second bytes are 0x40 to 0x7E and 0xA1 to 0xFE.
enum { BIG5_LEAD, BIG5_CR, BIG5_LF, BIG5_SECOND, nBig5Class };
constexpr BYTERANGE Big5Range[nBig5Class] = {
    {0x81, 0xFE}, {0x0D, 0x0D}, {0x0A, 0x0A}, {0x40, 0xFE, 0x7F, 0xA1 - 0x7F}};

static int DivideLeadBlock(TEXTREADING nReading, const BLOCKVIEW* lpView, int count, int cbCarried,
                           TEXTBLOCK* block) {
    BYTECLASS lead, cr, lf, second;
    if (nReading == READ_BIG5) {
        BYTECLASS cls[nBig5Class];
        ClassifyBlock<Big5Range>(lpView, cls);
        lead = cls[BIG5_LEAD], cr = cls[BIG5_CR], lf = cls[BIG5_LF];
        second = cls[BIG5_SECOND];
    } else {
        BYTECLASS cls[nGbkClass];
        ClassifyBlock<GbkRange>(lpView, cls);
        lead = cls[GBK_LEAD], cr = cls[GBK_CR], lf = cls[GBK_LF];
        second = cls[GBK_SECOND];
    }
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    const std::uint64_t own = inBlock & ~((1ull << cbCarried) - 1);
    // Neither a CR nor an LF is ever a second byte, so a CR LF always pairs.
    const std::uint64_t takers = lead.bits & After(second, 1) & own;
    const std::uint64_t crLf = cr.bits & After(lf, 1) & own;
    const std::uint64_t starts = own & ~SecondBytes(takers, false) & ~(crLf << 1);
    // Up to the first of them, the pairs divide a text of GB18030's four bytes too, whose lead
    // begins a unit here that takes no second byte: only then are digits looked for.
    if (nReading != READ_BIG5 && (starts & lead.bits & ~takers) != 0) {
        BYTECLASS digit[1];
        ClassifyBlock<GbkDigitRange>(lpView, digit);
        if ((lead.bits & After(digit[0], 1) & After(lead, 2) & After(digit[0], 3)) >> cbCarried !=
            0)
            return DivideByUnits(nReading, lpView, count, cbCarried, block);
    }
    const int cbOut = static_cast<int>(((starts & (takers | crLf)) >> (count - 1)) & 1);
    return EndDivision(starts, cr.bits | lf.bits, count, cbOut, block);
}

// The bytes of UTF-16's code units: zero, a surrogate's high or low half, CR and LF, any byte.
enum { UNIT_ZERO, UNIT_HIGH, UNIT_LOW, UNIT_CR, UNIT_LF, UNIT_ANY, nUnitClass };
constexpr BYTERANGE Utf16Range[nUnitClass] = {{0x00, 0x00}, {0xD8, 0xDB}, {0xDC, 0xDF},
                                              {0x0D, 0x0D}, {0x0A, 0x0A}, {0x00, 0xFF}};

static int DivideUtf16Block(TEXTREADING nReading, const BLOCKVIEW* lpView, int count, int cbCarried,
                            TEXTBLOCK* block) {
    BYTECLASS cls[nUnitClass];
    ClassifyBlock<Utf16Range>(lpView, cls);
    // Of a unit, where its high byte stands and where its low one.
    const int hi = nReading == READ_UTF16BE || nReading == READ_UTF16BE_MARKED ? 0 : 1;
    const int lo = 1 - hi;
    // The units at byte i + k, for every byte i of the block, whose high byte is of class
    // iHigh and low byte of class iLow: so only those whose two bytes the text holds.
    const auto unitsOf = [&](int iHigh, int iLow, int k) {
        return After(cls[iHigh], k + hi) & After(cls[iLow], k + lo);
    };
    const std::uint64_t unitCr = unitsOf(UNIT_ZERO, UNIT_CR, 0);
    const std::uint64_t unitLf = unitsOf(UNIT_ZERO, UNIT_LF, 0);
    const std::uint64_t units =
        0x5555555555555555ull << (cbCarried & 1) & ~((1ull << cbCarried) - 1);
    const std::uint64_t takers =
        units & ((unitsOf(UNIT_HIGH, UNIT_ANY, 0) & unitsOf(UNIT_LOW, UNIT_ANY, 2)) |
                 (unitCr & unitsOf(UNIT_ZERO, UNIT_LF, 2)));
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    const std::uint64_t ownStarts = units & ~(takers << 2) & inBlock;
    if (ownStarts == 0)
        return EndDivision(0, 0, count, cbCarried - count, block);
    const int last = 63 - __builtin_clzll(ownStarts);
    const int cbLast = ((takers >> last) & 1) != 0 ? 4 : last + 1 < lpView->cbText ? 2 : 1;
    const int cbOut = last + cbLast > count ? last + cbLast - count : 0;
    return EndDivision(ownStarts, unitCr | unitLf, count, cbOut, block);
}

int DivideWideBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block) {
    if (cbCarried >= count)
        return EndDivision(0, 0, count, cbCarried - count, block);
    BLOCKVIEW view;
    ViewBlock(bytes, count, cbAhead, &view);
    if (nReading >= READ_UTF16LE)
        return DivideUtf16Block(nReading, &view, count, cbCarried, block);
    return DivideLeadBlock(nReading, &view, count, cbCarried, block);
}

int UnitStartBefore(TEXTREADING nReading, const unsigned char* bytes, int iLow, int iAt,
                    int iUnit) {
    if (nReading >= READ_UTF16LE) {
        const int hi = nReading == READ_UTF16BE || nReading == READ_UTF16BE_MARKED ? 0 : 1;
        for (int s = iAt - ((iAt - iUnit) & 1); s > iLow && s >= 2; s -= 2) {
            const unsigned char bHigh = bytes[s - 2 + hi], bLow = bytes[s - 1 - hi];
            if ((bHigh & 0xFC) != 0xD8 && !(bHigh == 0 && bLow == 0x0D))
                return s;
        }
        return -1;
    }
    if (nReading < READ_GBK)
        return -1;
    const bool bGbk = nReading != READ_BIG5;
    for (int s = iAt; s > iLow; s--) {
        const unsigned char b = bytes[s - 1];
        if ((b < 0x81 || b == 0xFF) && b != 0x0D && !(bGbk && b >= 0x30 && b <= 0x39))
            return s;
    }
    return -1;
}
