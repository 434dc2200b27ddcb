#include "text/wideblock.h"

#include "text/wideunit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The block and the bytes of the text after it, zeros past them: so the masks of the bytes after
// the block come with the block's, and no class of byte is found past the text.
struct PADDEDBLOCK {
    unsigned char bytes[80];
    int cbText; // the block's and those after it that the text holds
};

static void PadBlock(const unsigned char* bytes, int count, int cbAhead, PADDEDBLOCK* lpPadded) {
    lpPadded->cbText = count + (cbAhead < 3 ? cbAhead : 3);
    std::memset(lpPadded->bytes, 0, sizeof lpPadded->bytes);
    std::memcpy(lpPadded->bytes, bytes, static_cast<std::size_t>(lpPadded->cbText));
}

using MASK = unsigned __int128; // a block and the bytes after it

// The bytes from bLow to bHigh, of the 80 bytes.
static MASK RangeMask(const PADDEDBLOCK* lpPadded, unsigned char bLow, unsigned char bHigh) {
    MASK mask = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi8(static_cast<char>(bLow));
    const __m128i span = _mm_set1_epi8(static_cast<char>(bHigh - bLow));
    for (int part = 0; part < 5; ++part) {
        const __m128i x = _mm_sub_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(lpPadded->bytes + 16 * part)), low);
        const auto in =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, span), x)));
        mask |= static_cast<MASK>(in) << (16 * part);
    }
#else
    for (int i = 0; i < 80; ++i)
        mask |= static_cast<MASK>(lpPadded->bytes[i] >= bLow && lpPadded->bytes[i] <= bHigh) << i;
#endif
    const MASK inText = (static_cast<MASK>(1) << lpPadded->cbText) - 1;
    return mask & inText;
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
static int DivideByUnits(TEXTREADING nReading, const PADDEDBLOCK* lpPadded, int count,
                         int cbCarried, TEXTBLOCK* block) {
    std::uint64_t starts = 0, breaks = 0;
    int i = cbCarried;
    while (i < count) {
        bool bLineEnd;
        const int cb =
            WideUnitLength(nReading, lpPadded->bytes + i, lpPadded->cbText - i, &bLineEnd);
        starts |= 1ull << i;
        breaks |= static_cast<std::uint64_t>(bLineEnd) << i;
        i += cb;
    }
    return EndDivision(starts, breaks, count, i - count, block);
}

static std::uint64_t Low64(MASK mask) {
    return static_cast<std::uint64_t>(mask);
}

static int DivideLeadBlock(TEXTREADING nReading, const PADDEDBLOCK* lpPadded, int count,
                           int cbCarried, TEXTBLOCK* block) {
    const MASK lead = RangeMask(lpPadded, 0x81, 0xFE);
    const MASK cr = RangeMask(lpPadded, 0x0D, 0x0D), lf = RangeMask(lpPadded, 0x0A, 0x0A);
    MASK second;
    if (nReading == READ_BIG5) {
        second = RangeMask(lpPadded, 0x40, 0x7E) | RangeMask(lpPadded, 0xA1, 0xFE);
    } else {
        const MASK digit = RangeMask(lpPadded, 0x30, 0x39);
        if (Low64(lead & digit >> 1 & lead >> 2 & digit >> 3) >> cbCarried != 0)
            return DivideByUnits(nReading, lpPadded, count, cbCarried, block);
        second = RangeMask(lpPadded, 0x40, 0xFE) & ~RangeMask(lpPadded, 0x7F, 0x7F);
    }
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    const std::uint64_t carried = (1ull << cbCarried) - 1;
    // Neither a CR nor an LF is ever a second byte, so a CR LF always pairs.
    const std::uint64_t takers = Low64(lead & second >> 1) & inBlock & ~carried;
    const std::uint64_t crLf = Low64(cr & lf >> 1) & inBlock & ~carried;
    const std::uint64_t starts = inBlock & ~carried & ~SecondBytes(takers, false) & ~(crLf << 1);
    const int cbOut = static_cast<int>(((starts & (takers | crLf)) >> (count - 1)) & 1);
    return EndDivision(starts, Low64(cr | lf), count, cbOut, block);
}

static int DivideUtf16Block(TEXTREADING nReading, const PADDEDBLOCK* lpPadded, int count,
                            int cbCarried, TEXTBLOCK* block) {
    const bool bBig = nReading == READ_UTF16BE || nReading == READ_UTF16BE_MARKED;
    const MASK zero = RangeMask(lpPadded, 0, 0);
    const MASK high = RangeMask(lpPadded, 0xD8, 0xDB), low = RangeMask(lpPadded, 0xDC, 0xDF);
    const MASK cr = RangeMask(lpPadded, 0x0D, 0x0D), lf = RangeMask(lpPadded, 0x0A, 0x0A);
    // Each class at the first byte of the code units that have it, wherever they stand: of
    // those whose two bytes the text holds.
    const MASK whole = ((static_cast<MASK>(1) << lpPadded->cbText) - 1) >> 1;
    const MASK unitHigh = (bBig ? high : high >> 1) & whole;
    const MASK unitLow = (bBig ? low : low >> 1) & whole;
    const MASK unitCr = bBig ? zero & cr >> 1 : cr & zero >> 1;
    const MASK unitLf = bBig ? zero & lf >> 1 : lf & zero >> 1;
    const MASK units = (static_cast<MASK>(0x5555555555555555ull) << 64 | 0x5555555555555555ull)
                           << (cbCarried & 1) &
                       ~((static_cast<MASK>(1) << cbCarried) - 1);
    const MASK takers = units & ((unitHigh & unitLow >> 2) | (unitCr & unitLf >> 2));
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    const MASK starts = units & ~(takers << 2);
    const std::uint64_t ownStarts = Low64(starts) & inBlock;
    if (ownStarts == 0)
        return EndDivision(0, 0, count, cbCarried - count, block);
    const int last = 63 - __builtin_clzll(ownStarts);
    const int cbLast = ((takers >> last) & 1) != 0 ? 4 : last + 1 < lpPadded->cbText ? 2 : 1;
    const int cbOut = last + cbLast > count ? last + cbLast - count : 0;
    return EndDivision(ownStarts, Low64(unitCr | unitLf), count, cbOut, block);
}

int DivideWideBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block) {
    PADDEDBLOCK padded;
    PadBlock(bytes, count, cbAhead, &padded);
    if (cbCarried >= count)
        return EndDivision(0, 0, count, cbCarried - count, block);
    if (nReading >= READ_UTF16LE)
        return DivideUtf16Block(nReading, &padded, count, cbCarried, block);
    return DivideLeadBlock(nReading, &padded, count, cbCarried, block);
}
