#include "text/wideblock.h"

#include "text/wideunit.h"

#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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
template <const auto& aRange> static void ClassifyBlock(const BLOCKVIEW* lpView, BYTECLASS* cls) {
    constexpr int nClass = static_cast<int>(std::size(aRange));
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

// A unit at a time, for a block the masks do not divide: its bytes and those after it, cbText in
// all of the text, lie together at `bytes`.
static int DivideByUnits(TEXTREADING nReading, const unsigned char* bytes, int cbText, int count,
                         int cbCarried, TEXTBLOCK* block) {
    std::uint64_t starts = 0, breaks = 0;
    int i = cbCarried;
    while (i < count) {
        bool bLineEnd;
        const int cb = WideUnitLength(nReading, bytes + i, cbText - i, &bLineEnd);
        starts |= 1ull << i;
        breaks |= static_cast<std::uint64_t>(bLineEnd) << i;
        i += cb;
    }
    return EndDivision(starts, breaks, count, i - count, block);
}

// The classes GBK / GB18030 and Big5 divide by, in this order: GBK's second bytes are 0x40 to
// 0xFE but 0x7F, Big5's 0x40 to 0x7E and 0xA1 to 0xFE; the digits of GB18030's four bytes.
enum { LEAD_LEAD, LEAD_CR, LEAD_LF, LEAD_SECOND, LEAD_DIGIT, nGbkClass, nBig5Class = LEAD_DIGIT };
constexpr BYTERANGE GbkRange[nGbkClass] = {
    {0x81, 0xFE}, {0x0D, 0x0D}, {0x0A, 0x0A}, {0x40, 0xFE, 0x7F, 1}, {0x30, 0x39}};
constexpr BYTERANGE Big5Range[nBig5Class] = {
    {0x81, 0xFE}, {0x0D, 0x0D}, {0x0A, 0x0A}, {0x40, 0xFE, 0x7F, 0xA1 - 0x7F}};

// The division of a block from the bytes that take the next one when they begin a unit, those
// that are a CR or an LF and, in GBK, those that may begin the four bytes of GB18030 if they begin
// a unit (a few more at most). The units are those of GB2312 but for which leads take the next
// byte. -1 for a block where one of GB18030's four bytes may begin a unit, or whose first bytes
// one took, which is to be divided a unit at a time.
[[gnu::always_inline]] inline static int DivideLeadMarks(std::uint64_t takers, std::uint64_t breaks,
                                                         std::uint64_t fourBytes, int count,
                                                         int cbCarried, TEXTBLOCK* block) {
    std::uint64_t startsFree, turned;
    TakerStarts(takers, count, &startsFree, &turned);
    if (cbCarried > 1 || (fourBytes & (startsFree | turned)) != 0)
        return -1;
    return DivideByTakers(startsFree, turned, takers, breaks, count, cbCarried, block);
}

template <const auto& aRange>
static int DivideLeadBlock(TEXTREADING nReading, const BLOCKVIEW* lpView, int count, int cbCarried,
                           TEXTBLOCK* block) {
    BYTECLASS cls[std::size(aRange)];
    ClassifyBlock<aRange>(lpView, cls);
    // Neither a CR nor an LF is ever a second byte, so a CR LF always pairs.
    const std::uint64_t takers = (cls[LEAD_LEAD].bits & After(cls[LEAD_SECOND], 1)) |
                                 (cls[LEAD_CR].bits & After(cls[LEAD_LF], 1));
    std::uint64_t fourBytes = 0;
    if constexpr (std::size(aRange) > LEAD_DIGIT)
        fourBytes = cls[LEAD_LEAD].bits & After(cls[LEAD_DIGIT], 1) & After(cls[LEAD_LEAD], 2) &
                    After(cls[LEAD_DIGIT], 3);
    const int cbOut = DivideLeadMarks(takers, cls[LEAD_CR].bits | cls[LEAD_LF].bits, fourBytes,
                                      count, cbCarried, block);
    return cbOut >= 0
               ? cbOut
               : DivideByUnits(nReading, lpView->lpBlock, lpView->cbText, count, cbCarried, block);
}

// UTF-16's division from the block's own unit starts, those no unit before takes, the units
// that take the next one and those that begin a line end.
static int EndUtf16Division(std::uint64_t ownStarts, std::uint64_t takers, std::uint64_t breaks,
                            int count, int cbText, int cbCarried, TEXTBLOCK* block) {
    if (ownStarts == 0)
        return EndDivision(0, 0, count, cbCarried - count, block);
    const int last = 63 - __builtin_clzll(ownStarts);
    const int cbLast = ((takers >> last) & 1) != 0 ? 4 : last + 1 < cbText ? 2 : 1;
    const int cbOut = last + cbLast > count ? last + cbLast - count : 0;
    return EndDivision(ownStarts, breaks, count, cbOut, block);
}

// The places of the units from the first byte not carried in, every two bytes.
static std::uint64_t UnitPlaces(int cbCarried) {
    return 0x5555555555555555ull << (cbCarried & 1) & ~((1ull << cbCarried) - 1);
}

// The bytes of UTF-16's code units: zero, a surrogate's high or low half, CR and LF, any byte.
enum { UNIT_ZERO, UNIT_HIGH, UNIT_LOW, UNIT_CR, UNIT_LF, UNIT_ANY, nUnitClass };
constexpr BYTERANGE Utf16Range[nUnitClass] = {{0x00, 0x00}, {0xD8, 0xDB}, {0xDC, 0xDF},
                                              {0x0D, 0x0D}, {0x0A, 0x0A}, {0x00, 0xFF}};

static bool IsBigEnd(TEXTREADING nReading) {
    return nReading == READ_UTF16BE || nReading == READ_UTF16BE_MARKED;
}

static int DivideUtf16Block(TEXTREADING nReading, const BLOCKVIEW* lpView, int count, int cbCarried,
                            TEXTBLOCK* block) {
    BYTECLASS cls[nUnitClass];
    ClassifyBlock<Utf16Range>(lpView, cls);
    // Of a unit, where its high byte stands and where its low one.
    const int hi = IsBigEnd(nReading) ? 0 : 1;
    const int lo = 1 - hi;
    // The units at byte i + k, for every byte i of the block, whose high byte is of class
    // iHigh and low byte of class iLow: so only those whose two bytes the text holds.
    const auto unitsOf = [&](int iHigh, int iLow, int k) {
        return After(cls[iHigh], k + hi) & After(cls[iLow], k + lo);
    };
    const std::uint64_t unitCr = unitsOf(UNIT_ZERO, UNIT_CR, 0);
    const std::uint64_t unitLf = unitsOf(UNIT_ZERO, UNIT_LF, 0);
    const std::uint64_t units = UnitPlaces(cbCarried);
    const std::uint64_t takers =
        units & ((unitsOf(UNIT_HIGH, UNIT_ANY, 0) & unitsOf(UNIT_LOW, UNIT_ANY, 2)) |
                 (unitCr & unitsOf(UNIT_ZERO, UNIT_LF, 2)));
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    return EndUtf16Division(units & ~(takers << 2) & inBlock, takers, unitCr | unitLf, count,
                            lpView->cbText, cbCarried, block);
}

int DivideWideBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block) {
    if (cbCarried >= count)
        return EndDivision(0, 0, count, cbCarried - count, block);
    BLOCKVIEW view;
    ViewBlock(bytes, count, cbAhead, &view);
    if (nReading >= READ_UTF16LE)
        return DivideUtf16Block(nReading, &view, count, cbCarried, block);
    if (nReading == READ_BIG5)
        return DivideLeadBlock<Big5Range>(nReading, &view, count, cbCarried, block);
    return DivideLeadBlock<GbkRange>(nReading, &view, count, cbCarried, block);
}

int UnitStartBefore(TEXTREADING nReading, const unsigned char* bytes, int iLow, int iAt,
                    int iUnit) {
    if (nReading >= READ_UTF16LE) {
        const int hi = IsBigEnd(nReading) ? 0 : 1;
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

#if defined(__x86_64__)
// InSpan and InRange through the 32-byte registers.
[[gnu::target("avx2"), gnu::always_inline]] inline static __m256i
InSpanWide(__m256i x, unsigned char bLow, unsigned char bHigh) {
    if (bLow == bHigh)
        return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(bLow)));
    const __m256i y = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0x80 - bLow)));
    return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(bHigh - bLow - 127)), y);
}

[[gnu::target("avx2"), gnu::always_inline]] inline static __m256i InRangeWide(__m256i x,
                                                                              BYTERANGE range) {
    const __m256i in = InSpanWide(x, range.bLow, range.bHigh);
    if (range.cbHole == 0)
        return in;
    return _mm256_andnot_si256(
        InSpanWide(x, range.bHoleLow,
                   static_cast<unsigned char>(range.bHoleLow + range.cbHole - 1)),
        in);
}

[[gnu::target("avx2"), gnu::always_inline]] inline static __m256i
LoadWide(const unsigned char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

[[gnu::target("avx2"), gnu::always_inline]] inline static std::uint64_t MaskWide(__m256i in,
                                                                                 int half) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(in)))
           << (32 * half);
}

// DivideLeadBlock's marks of a whole block, each byte's class met with the next bytes' in the
// registers, which read them where they stand.
template <const auto& aRange>
[[gnu::target("avx2"), gnu::always_inline]] inline static void
MarkLeadBlockWide(const unsigned char* bytes, std::uint64_t* lpTakers, std::uint64_t* lpBreaks,
                  std::uint64_t* lpFourBytes) {
    *lpTakers = *lpBreaks = *lpFourBytes = 0;
    for (int half = 0; half < 2; ++half) {
        const unsigned char* lpHalf = bytes + 32 * half;
        const __m256i x = LoadWide(lpHalf), next = LoadWide(lpHalf + 1);
        const __m256i lead = InRangeWide(x, aRange[LEAD_LEAD]);
        const __m256i cr = InRangeWide(x, aRange[LEAD_CR]);
        const __m256i takers =
            _mm256_or_si256(_mm256_and_si256(lead, InRangeWide(next, aRange[LEAD_SECOND])),
                            _mm256_and_si256(cr, InRangeWide(next, aRange[LEAD_LF])));
        *lpTakers |= MaskWide(takers, half);
        *lpBreaks |= MaskWide(_mm256_or_si256(cr, InRangeWide(x, aRange[LEAD_LF])), half);
        if constexpr (std::size(aRange) > LEAD_DIGIT)
            *lpFourBytes |=
                MaskWide(_mm256_and_si256(lead, InRangeWide(next, aRange[LEAD_DIGIT])), half);
    }
    // Four bytes are a lead and a digit twice. The block's last two bytes are taken to begin
    // them where they are a lead and a digit, not knowing here what follows: a rare block,
    // divided a unit at a time.
    *lpFourBytes &= *lpFourBytes >> 2 | 3ull << 62;
}

// A whole block the masks do not divide, set aside so as not to weigh on the loop.
[[gnu::noinline, gnu::cold]] static int
DivideRareBlock(TEXTREADING nReading, const unsigned char* bytes, int cbCarried, TEXTBLOCK* block) {
    return DivideByUnits(nReading, bytes, 64 + 3, 64, cbCarried, block);
}

template <const auto& aRange>
[[gnu::target("avx2")]] static int DivideLeadBlocksWide(TEXTREADING nReading,
                                                        const unsigned char* bytes, int nBlock,
                                                        int* lpcbCarried, TEXTBLOCK* Block) {
    int cbCarried = *lpcbCarried;
    for (int k = 0; k < nBlock; k++) {
        std::uint64_t takers, breaks, fourBytes;
        MarkLeadBlockWide<aRange>(bytes + 64 * k, &takers, &breaks, &fourBytes);
        const int cbOut = DivideLeadMarks(takers, breaks, fourBytes, 64, cbCarried, &Block[k]);
        cbCarried =
            cbOut >= 0 ? cbOut : DivideRareBlock(nReading, bytes + 64 * k, cbCarried, &Block[k]);
    }
    *lpcbCarried = cbCarried;
    return 64 * nBlock;
}

// Of the 32 code units from byte p of a whole block on, those that take the next one, as a
// surrogate pair or a CR LF, and those that are a CR or an LF: at each unit's first byte. A
// register holds a unit's two bytes low byte first, so a big-end text's units are compared with
// values turned round.
template <int p, bool bBig>
[[gnu::target("avx2"), gnu::always_inline]] inline static void
MarkUnitsWide(const unsigned char* bytes, std::uint64_t* lpTakers, std::uint64_t* lpBreaks) {
    constexpr auto Unit = [](unsigned w) {
        return static_cast<short>(bBig ? (w >> 8 | w << 8) & 0xFFFF : w);
    };
    const __m256i surrogate = _mm256_set1_epi16(Unit(0xFC00));
    const __m256i high = _mm256_set1_epi16(Unit(0xD800)), low = _mm256_set1_epi16(Unit(0xDC00));
    const __m256i carriageReturn = _mm256_set1_epi16(Unit(0x0D));
    const __m256i lineFeed = _mm256_set1_epi16(Unit(0x0A));
    std::uint64_t takers = 0, breaks = 0;
    for (int half = 0; half < 2; ++half) {
        const unsigned char* lpUnits = bytes + p + 32 * half;
        const __m256i x = LoadWide(lpUnits), next = LoadWide(lpUnits + 2);
        const __m256i isCr = _mm256_cmpeq_epi16(x, carriageReturn);
        const __m256i pair = _mm256_or_si256(
            _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(x, surrogate), high),
                             _mm256_cmpeq_epi16(_mm256_and_si256(next, surrogate), low)),
            _mm256_and_si256(isCr, _mm256_cmpeq_epi16(next, lineFeed)));
        const __m256i isBreak = _mm256_or_si256(isCr, _mm256_cmpeq_epi16(x, lineFeed));
        takers |= MaskWide(pair, half);
        breaks |= MaskWide(isBreak, half);
    }
    constexpr std::uint64_t firstBytes = 0x5555555555555555ull;
    *lpTakers = (takers & firstBytes) << p;
    *lpBreaks = (breaks & firstBytes) << p;
}

// A whole block whose units stand from byte p on, cbCarried of its bytes carried in. Its last
// unit stands at byte 62 + p, with the text's next bytes after it: it carries on past the block
// by p bytes, and by two more when it takes the next unit (which, as no unit a pair took takes
// another, it does only as the first of a pair), whatever was carried in.
template <int p, bool bBig>
[[gnu::target("avx2"), gnu::always_inline]] inline static int
DivideUnitsWide(const unsigned char* bytes, int cbCarried, TEXTBLOCK* block) {
    std::uint64_t takers, breaks;
    MarkUnitsWide<p, bBig>(bytes, &takers, &breaks);
    // A unit carried in takes none: at the text's start, the bytes of a mark are carried in.
    const std::uint64_t units = UnitPlaces(cbCarried);
    const std::uint64_t starts = units & ~((takers & units) << 2);
    const int cbOut = p + 2 * static_cast<int>(takers >> (62 + p) & 1);
    return EndDivision(starts, breaks, 64, cbOut, block);
}

// Which bytes stand first in a unit changes only with a lone byte, and so nearly never: the
// branch on it is foreseen, and a block waits on the one before it for nothing else.
template <bool bBig>
[[gnu::target("avx2")]] static int DivideUtf16BlocksWide(const unsigned char* bytes, int nBlock,
                                                         int* lpcbCarried, TEXTBLOCK* Block) {
    int cbCarried = *lpcbCarried;
    for (int k = 0; k < nBlock; k++)
        cbCarried = cbCarried & 1 ? DivideUnitsWide<1, bBig>(bytes + 64 * k, cbCarried, &Block[k])
                                  : DivideUnitsWide<0, bBig>(bytes + 64 * k, cbCarried, &Block[k]);
    *lpcbCarried = cbCarried;
    return 64 * nBlock;
}

[[gnu::target("avx2")]] int DivideWholeWideBlocks(TEXTREADING nReading, const unsigned char* bytes,
                                                  int cbBytes, int cbAhead, int* lpcbCarried,
                                                  TEXTBLOCK* Block) {
    // The blocks that the text holds three bytes after, which are all that is looked at.
    const int nBlock = cbAhead >= 3 ? cbBytes / 64 : (cbBytes + cbAhead - 3) / 64;
    if (nBlock <= 0)
        return 0;
    switch (nReading) {
    case READ_BIG5:
        return DivideLeadBlocksWide<Big5Range>(nReading, bytes, nBlock, lpcbCarried, Block);
    case READ_UTF16LE:
    case READ_UTF16LE_MARKED:
        return DivideUtf16BlocksWide<false>(bytes, nBlock, lpcbCarried, Block);
    case READ_UTF16BE:
    case READ_UTF16BE_MARKED:
        return DivideUtf16BlocksWide<true>(bytes, nBlock, lpcbCarried, Block);
    default:
        return DivideLeadBlocksWide<GbkRange>(nReading, bytes, nBlock, lpcbCarried, Block);
    }
}
#endif
