#include "text/textblock.h"

#include "text/gbcode.h"
#include "text/wideblock.h"
#include "text/wideunit.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Bit masks of the bytes that are lead bytes, of those that are CRs and, when asked, of those
// that are LFs.
template <bool bLf>
static void MarkBytes(const unsigned char* bytes, int count, std::uint64_t* lead, std::uint64_t* cr,
                      std::uint64_t* lf) {
    *lead = *cr = *lf = 0;
#if defined(__SSE2__)
    if (count == 64) {
        const __m128i leadLow = _mm_set1_epi8(static_cast<char>(0xA1));
        const __m128i carriageReturn = _mm_set1_epi8(0x0D);
        const __m128i lineFeed = _mm_set1_epi8(0x0A);
        for (int part = 0; part < 4; ++part) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const auto isLead = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, leadLow), x)));
            const auto isCr =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, carriageReturn)));
            *lead |= static_cast<std::uint64_t>(isLead) << (16 * part);
            *cr |= static_cast<std::uint64_t>(isCr) << (16 * part);
            if (bLf) {
                const auto isLf =
                    static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lineFeed)));
                *lf |= static_cast<std::uint64_t>(isLf) << (16 * part);
            }
        }
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        *lead |= static_cast<std::uint64_t>(bytes[i] >= 0xA1) << i;
        *cr |= static_cast<std::uint64_t>(bytes[i] == 0x0D) << i;
        if (bLf)
            *lf |= static_cast<std::uint64_t>(bytes[i] == 0x0A) << i;
    }
}

// The bytes that take the next one when they begin a unit, from the block's marks. With LF
// line ends a CR takes the byte after it only when that is an LF: a lone CR is a line end by
// itself.
template <bool bLf>
static std::uint64_t TakersOfMarks(const unsigned char* bytes, int count, int cbAhead,
                                   std::uint64_t lead, std::uint64_t cr, std::uint64_t lf,
                                   std::uint64_t* lpBreaks) {
    *lpBreaks = cr | lf;
    if (!bLf)
        return lead | cr;
    const std::uint64_t lfAfter = cbAhead > 0 && bytes[count] == 0x0A ? 1 : 0;
    return lead | (cr & (lf >> 1 | lfAfter << (count - 1)));
}

template <bool bLf>
static std::uint64_t Gb2312Takers(const unsigned char* bytes, int count, int cbAhead,
                                  std::uint64_t* lpBreaks) {
    std::uint64_t lead, cr, lf;
    MarkBytes<bLf>(bytes, count, &lead, &cr, &lf);
    return TakersOfMarks<bLf>(bytes, count, cbAhead, lead, cr, lf, lpBreaks);
}

template <bool bLf>
static int DivideMarkedGb2312Block(const unsigned char* bytes, int count, int cbAhead,
                                   int cbCarried, std::uint64_t lead, std::uint64_t cr,
                                   std::uint64_t lf, TEXTBLOCK* block) {
    std::uint64_t breaks, startsFree, turned;
    const std::uint64_t takers = TakersOfMarks<bLf>(bytes, count, cbAhead, lead, cr, lf, &breaks);
    TakerStarts(takers, count, &startsFree, &turned);
    return DivideByTakers(startsFree, turned, takers, breaks, count, cbCarried, block);
}

template <bool bLf>
static int DivideGb2312Block(const unsigned char* bytes, int count, int cbAhead, int cbCarried,
                             TEXTBLOCK* block) {
    std::uint64_t lead, cr, lf;
    MarkBytes<bLf>(bytes, count, &lead, &cr, &lf);
    return DivideMarkedGb2312Block<bLf>(bytes, count, cbAhead, cbCarried, lead, cr, lf, block);
}

#if defined(__x86_64__)
// The marks of a whole block through the 32-byte registers, half the instructions of the
// 16-byte ones, where the processor has them: nearly every one that runs this program.
template <bool bLf>
[[gnu::target("avx2")]] static void MarkBlockWide(const unsigned char* bytes, std::uint64_t* lead,
                                                  std::uint64_t* cr, std::uint64_t* lf) {
    const __m256i leadLow = _mm256_set1_epi8(static_cast<char>(0xA1));
    const __m256i carriageReturn = _mm256_set1_epi8(0x0D);
    const __m256i lineFeed = _mm256_set1_epi8(0x0A);
    *lead = *cr = *lf = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * half));
        const auto isLead = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(x, leadLow), x)));
        const auto isCr =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, carriageReturn)));
        *lead |= static_cast<std::uint64_t>(isLead) << (32 * half);
        *cr |= static_cast<std::uint64_t>(isCr) << (32 * half);
        if (bLf) {
            const auto isLf =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, lineFeed)));
            *lf |= static_cast<std::uint64_t>(isLf) << (32 * half);
        }
    }
}

// The whole blocks of cbBytes, from *lpcbCarried carried in, into it: the bytes divided.
template <bool bLf>
[[gnu::target("avx2")]] static int DivideGb2312BlocksWide(const unsigned char* bytes, int cbBytes,
                                                          int cbAhead, int* lpcbCarried,
                                                          TEXTBLOCK* Block) {
    int cbCarried = *lpcbCarried; // in a register, not through the pointer, block to block
    int i = 0;
    for (; i + 64 <= cbBytes; i += 64) {
        std::uint64_t lead, cr, lf;
        MarkBlockWide<bLf>(bytes + i, &lead, &cr, &lf);
        cbCarried = DivideMarkedGb2312Block<bLf>(bytes + i, 64, cbBytes - i - 64 + cbAhead,
                                                 cbCarried, lead, cr, lf, Block++);
    }
    *lpcbCarried = cbCarried;
    return i;
}
#endif

// Each block's bytes classified once for every way.
template <bool bLf>
static void CarryGb2312EveryWay(const unsigned char* bytes, int cbBytes, int cbAhead, int nWay,
                                int* cbCarriedWay) {
    for (int i = 0; i < cbBytes; i += 64) {
        const int count = std::min(64, cbBytes - i);
        std::uint64_t breaks;
        const std::uint64_t takers =
            Gb2312Takers<bLf>(bytes + i, count, cbBytes - i - count + cbAhead, &breaks);
        for (int w = 0; w < nWay; w++)
            cbCarriedWay[w] =
                TakerCarriedAfter(~SecondBytes(takers, cbCarriedWay[w] > 0), takers, count);
    }
}

using MASK = unsigned __int128; // a block and the bytes after it

// The classes of byte that decide a UTF-8 division.
struct UTF8MASKS {
    MASK cont;   // 0x80 to 0xBF: a continuation byte
    MASK lead2;  // 0xC2 to 0xDF
    MASK lead3;  // 0xE0 to 0xEF
    MASK lead4;  // 0xF0 to 0xF4
    MASK narrow; // E0, ED, F0, F4: leads whose next byte has a narrower range
    MASK cr, lf;
};

static void MarkUtf8Byte(UTF8MASKS* m, unsigned char b, int i) {
    const MASK bit = static_cast<MASK>(1) << i;
    if (b >= 0x80 && b <= 0xBF)
        m->cont |= bit;
    else if (b >= 0xC2 && b <= 0xDF)
        m->lead2 |= bit;
    else if (b >= 0xE0 && b <= 0xEF)
        m->lead3 |= bit;
    else if (b >= 0xF0 && b <= 0xF4)
        m->lead4 |= bit;
    if (b == 0xE0 || b == 0xED || b == 0xF0 || b == 0xF4)
        m->narrow |= bit;
    if (b == 0x0D)
        m->cr |= bit;
    if (b == 0x0A)
        m->lf |= bit;
}

// The long way, a byte at a time: for a block that is not of the usual kind.
static void MarkUtf8Bytes(const unsigned char* bytes, int count, int cbAhead, UTF8MASKS* m) {
    *m = UTF8MASKS{};
    const int cbLooked = count + (cbAhead < 3 ? cbAhead : 3);
    for (int i = 0; i < cbLooked; i++)
        MarkUtf8Byte(m, bytes[i], i);
}

static int DivideUtf8Block(const unsigned char* bytes, int count, int cbAhead, int cbCarried,
                           TEXTBLOCK* block) {
    UTF8MASKS m;
    MarkUtf8Bytes(bytes, count, cbAhead, &m);
    const MASK inBlock = (static_cast<MASK>(1) << count) - 1;
    const MASK carried = (static_cast<MASK>(1) << cbCarried) - 1;
    const MASK own = inBlock & ~carried; // where a unit of the block's own may begin
    const MASK cont1 = m.cont >> 1, cont2 = m.cont >> 2, cont3 = m.cont >> 3;
    MASK valid3 = m.lead3 & cont1 & cont2 & own;
    MASK valid4 = m.lead4 & cont1 & cont2 & cont3 & own;
    // Rare in Chinese text: a lead whose next byte's range is narrower, looked at one by one.
    const int cbLooked = count + (cbAhead < 3 ? cbAhead : 3);
    for (auto narrow = static_cast<std::uint64_t>(m.narrow & (valid3 | valid4)); narrow;
         narrow &= narrow - 1) {
        const int at = __builtin_ctzll(narrow);
        char32_t ch;
        if (Utf8Sequence(bytes + at, cbLooked - at, &ch) <= 0) {
            valid3 &= ~(static_cast<MASK>(1) << at);
            valid4 &= ~(static_cast<MASK>(1) << at);
        }
    }
    const MASK valid2 = m.lead2 & cont1 & own;
    const MASK crLf = m.cr & (m.lf >> 1) & own;
    const MASK covered =
        carried | (valid2 | valid3 | valid4 | crLf) << 1 | (valid3 | valid4) << 2 | valid4 << 3;
    const auto starts = static_cast<std::uint64_t>(inBlock & ~covered);
    const auto breaks = static_cast<std::uint64_t>(m.cr | m.lf);
    block->lineEnds = starts & breaks;
    block->charStarts = starts & ~breaks;
    block->count = count;
    block->cbCarried = __builtin_popcount(static_cast<unsigned>(covered >> count) & 7);
    return block->cbCarried;
}

// The marks of a UTF-8 block that decide its division the usual way, a bit a byte.
struct UTF8MARKS {
    std::uint64_t high, cont, fromE0, cr, lf;
    bool bRare; // C0, C1, E0, ED or F0 up somewhere in the block
};

// The usual block of a UTF-8 text, at a few instructions a byte: 64 bytes of ASCII and of
// characters of two and three bytes, with none of the lead bytes whose next byte has a narrower
// range, nor C0, C1 or anything from F0 on, wherever they stand (the long way is right for
// those). Then every lead byte is valid exactly when the continuation bytes are where the leads
// ask for them, and no others; false when the block is not of that kind, or not so, and is to
// be divided the long way.
[[gnu::always_inline]] inline static bool DivideUsualUtf8Block(const UTF8MARKS* m,
                                                               const unsigned char* bytes,
                                                               int cbAhead, int cbCarried,
                                                               TEXTBLOCK* block) {
    if (m->bRare)
        return false;
    const std::uint64_t carried = (1ull << cbCarried) - 1;
    const std::uint64_t lead3 = m->fromE0 & ~carried;
    const std::uint64_t lead2 = m->high & ~m->cont & ~m->fromE0 & ~carried;
    // The continuation bytes the leads ask for, in the block and in the two after it.
    const std::uint64_t wanted = (lead2 | lead3) << 1 | lead3 << 2;
    const auto wantedAfter =
        static_cast<unsigned>(((lead2 | lead3) >> 63) | ((lead3 >> 62) & 1) | (lead3 >> 63) << 1);
    unsigned contAfter = 0;
    for (int i = 0; i < 2 && i < cbAhead; i++)
        contAfter |= static_cast<unsigned>(bytes[64 + i] >= 0x80 && bytes[64 + i] <= 0xBF) << i;
    if (wanted != (m->cont & ~carried) || (wantedAfter & ~contAfter) != 0)
        return false;
    const std::uint64_t lfAfter = cbAhead > 0 && bytes[64] == 0x0A ? 1 : 0;
    const std::uint64_t crLf = m->cr & (m->lf >> 1 | lfAfter << 63) & ~carried;
    const std::uint64_t starts = ~(carried | wanted | crLf << 1);
    block->lineEnds = starts & (m->cr | m->lf);
    block->charStarts = starts & ~(m->cr | m->lf);
    block->count = 64;
    block->cbCarried = __builtin_popcount(wantedAfter) + static_cast<int>(crLf >> 63);
    return true;
}

#if defined(__SSE2__)
static void MarkUsualUtf8Block(const unsigned char* bytes, UTF8MARKS* m) {
    *m = UTF8MARKS{};
    __m128i rare = _mm_setzero_si128();
    for (int part = 0; part < 4; ++part) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const int shift = 16 * part;
        // Signed, 0x80 to 0xBF are -128 to -65, 0xC0 to 0xFF -64 to -1.
        const auto h = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x)));
        m->high |= h << shift;
        m->cont |= static_cast<std::uint64_t>(static_cast<unsigned>(
                       _mm_movemask_epi8(_mm_cmplt_epi8(x, _mm_set1_epi8(-64)))))
                   << shift;
        m->fromE0 |= (static_cast<std::uint64_t>(static_cast<unsigned>(
                          _mm_movemask_epi8(_mm_cmpgt_epi8(x, _mm_set1_epi8(-33))))) &
                      h)
                     << shift;
        // C0, C1, E0, ED and F0 up: rare in any text, so looked for in the block as a whole.
        const __m128i fromF0 =
            _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(static_cast<char>(0xF0))), x);
        rare = _mm_or_si128(
            rare,
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(
                                          _mm_and_si128(x, _mm_set1_epi8(static_cast<char>(0xFE))),
                                          _mm_set1_epi8(static_cast<char>(0xC0))),
                                      fromF0),
                         _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(0xE0))),
                                      _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(0xED))))));
        m->cr |= static_cast<std::uint64_t>(static_cast<unsigned>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(0x0D)))))
                 << shift;
        m->lf |= static_cast<std::uint64_t>(static_cast<unsigned>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(0x0A)))))
                 << shift;
    }
    m->bRare = _mm_movemask_epi8(rare) != 0;
}
#endif

#if defined(__x86_64__)
// The same marks through the 32-byte registers.
[[gnu::target("avx2"), gnu::always_inline]] inline static void
MarkUsualUtf8BlockWide(const unsigned char* bytes, UTF8MARKS* m) {
    *m = UTF8MARKS{};
    __m256i rare = _mm256_setzero_si256();
    for (int half = 0; half < 2; ++half) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * half));
        const int shift = 32 * half;
        const auto h =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(x)));
        m->high |= h << shift;
        m->cont |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                       _mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), x))))
                   << shift;
        m->fromE0 |= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                          _mm256_movemask_epi8(_mm256_cmpgt_epi8(x, _mm256_set1_epi8(-33))))) &
                      h)
                     << shift;
        const __m256i fromF0 =
            _mm256_cmpeq_epi8(_mm256_max_epu8(x, _mm256_set1_epi8(static_cast<char>(0xF0))), x);
        const __m256i c0c1 =
            _mm256_cmpeq_epi8(_mm256_and_si256(x, _mm256_set1_epi8(static_cast<char>(0xFE))),
                              _mm256_set1_epi8(static_cast<char>(0xC0)));
        const __m256i e0ed =
            _mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(0xE0))),
                            _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(0xED))));
        rare = _mm256_or_si256(rare, _mm256_or_si256(_mm256_or_si256(c0c1, fromF0), e0ed));
        m->cr |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                     _mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(0x0D)))))
                 << shift;
        m->lf |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                     _mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(0x0A)))))
                 << shift;
    }
    m->bRare = !_mm256_testz_si256(rare, rare);
}

// The whole blocks, as DivideGb2312BlocksWide: the usual ones through the registers.
[[gnu::target("avx2")]] static int DivideUtf8BlocksWide(const unsigned char* bytes, int cbBytes,
                                                        int cbAhead, int* lpcbCarried,
                                                        TEXTBLOCK* Block) {
    int cbCarried = *lpcbCarried;
    int i = 0;
    for (; i + 64 <= cbBytes; i += 64, Block++) {
        const int cbAfter = cbBytes - i - 64 + cbAhead;
        UTF8MARKS m;
        MarkUsualUtf8BlockWide(bytes + i, &m);
        cbCarried = DivideUsualUtf8Block(&m, bytes + i, cbAfter, cbCarried, Block)
                        ? Block->cbCarried
                        : DivideUtf8Block(bytes + i, 64, cbAfter, cbCarried, Block);
    }
    *lpcbCarried = cbCarried;
    return i;
}

// The whole blocks every reading divides through the 32-byte registers: the bytes divided,
// from *lpcbCarried carried in, into it.
static int DivideWholeBlocksWide(TEXTREADING nReading, const unsigned char* bytes, int cbBytes,
                                 int cbAhead, int* lpcbCarried, TEXTBLOCK* Block) {
    switch (nReading) {
    case READ_GB2312:
        return DivideGb2312BlocksWide<false>(bytes, cbBytes, cbAhead, lpcbCarried, Block);
    case READ_GB2312_LF:
        return DivideGb2312BlocksWide<true>(bytes, cbBytes, cbAhead, lpcbCarried, Block);
    case READ_UTF8:
    case READ_UTF8_MARKED:
        return DivideUtf8BlocksWide(bytes, cbBytes, cbAhead, lpcbCarried, Block);
    default:
        return DivideWholeWideBlocks(nReading, bytes, cbBytes, cbAhead, lpcbCarried, Block);
    }
}
#endif

int DivideTextBlock(TEXTREADING nReading, const unsigned char* bytes, int count, int cbAhead,
                    int cbCarried, TEXTBLOCK* block) {
    switch (nReading) {
    case READ_GB2312:
        return DivideGb2312Block<false>(bytes, count, cbAhead, cbCarried, block);
    case READ_GB2312_LF:
        return DivideGb2312Block<true>(bytes, count, cbAhead, cbCarried, block);
    case READ_UTF8:
    case READ_UTF8_MARKED:
        break;
    default:
        return DivideWideBlock(nReading, bytes, count, cbAhead, cbCarried, block);
    }
#if defined(__SSE2__)
    if (count == 64) {
        UTF8MARKS m;
        MarkUsualUtf8Block(bytes, &m);
        if (DivideUsualUtf8Block(&m, bytes, cbAhead, cbCarried, block))
            return block->cbCarried;
    }
#endif
    return DivideUtf8Block(bytes, count, cbAhead, cbCarried, block);
}

// The reading chosen once for all the blocks.
template <class DIVIDE>
static int DivideBlocks(DIVIDE Divide, const unsigned char* bytes, int cbBytes, int cbAhead,
                        int cbCarried, TEXTBLOCK* Block) {
    for (int i = 0; i < cbBytes; i += 64) {
        const int count = std::min(64, cbBytes - i);
        cbCarried = Divide(bytes + i, count, cbBytes - i - count + cbAhead, cbCarried, Block++);
    }
    return cbCarried;
}

template <bool bLf>
static int DivideGb2312Blocks(const unsigned char* bytes, int cbBytes, int cbAhead, int cbCarried,
                              TEXTBLOCK* Block) {
    return DivideBlocks(
        [](const unsigned char* lpBlock, int count, int cbAfter, int cbIn, TEXTBLOCK* lpDivided) {
            return DivideGb2312Block<bLf>(lpBlock, count, cbAfter, cbIn, lpDivided);
        },
        bytes, cbBytes, cbAhead, cbCarried, Block);
}

int DivideTextBlocks(TEXTREADING nReading, const unsigned char* bytes, int cbBytes, int cbAhead,
                     int cbCarried, TEXTBLOCK* Block) {
    // The whole blocks through the 32-byte registers where the processor has them, the rest a
    // block at a time.
    int cbWhole = 0;
#if defined(__x86_64__)
    if (ProcessorHasAvx2())
        cbWhole = DivideWholeBlocksWide(nReading, bytes, cbBytes, cbAhead, &cbCarried, Block);
#endif
    bytes += cbWhole;
    cbBytes -= cbWhole;
    Block += cbWhole / 64;
    switch (nReading) {
    case READ_GB2312:
        return DivideGb2312Blocks<false>(bytes, cbBytes, cbAhead, cbCarried, Block);
    case READ_GB2312_LF:
        return DivideGb2312Blocks<true>(bytes, cbBytes, cbAhead, cbCarried, Block);
    case READ_UTF8:
    case READ_UTF8_MARKED:
        return DivideBlocks(
            [nReading](const unsigned char* lpBlock, int count, int cbAfter, int cbIn,
                       TEXTBLOCK* lpDivided) {
                return DivideTextBlock(nReading, lpBlock, count, cbAfter, cbIn, lpDivided);
            },
            bytes, cbBytes, cbAhead, cbCarried, Block);
    default:
        return DivideBlocks(
            [nReading](const unsigned char* lpBlock, int count, int cbAfter, int cbIn,
                       TEXTBLOCK* lpDivided) {
                return DivideWideBlock(nReading, lpBlock, count, cbAfter, cbIn, lpDivided);
            },
            bytes, cbBytes, cbAhead, cbCarried, Block);
    }
}

void CarryEveryWay(TEXTREADING nReading, const unsigned char* bytes, int cbBytes, int cbAhead,
                   int nWay, int* cbCarriedWay) {
    if (nReading == READ_GB2312)
        return CarryGb2312EveryWay<false>(bytes, cbBytes, cbAhead, nWay, cbCarriedWay);
    if (nReading == READ_GB2312_LF)
        return CarryGb2312EveryWay<true>(bytes, cbBytes, cbAhead, nWay, cbCarriedWay);
    constexpr int nBatch = 16;
    TEXTBLOCK Block[nBatch];
    for (int i = 0; i < cbBytes; i += 64 * nBatch) {
        const int cb = std::min(64 * nBatch, cbBytes - i);
        for (int w = 0; w < nWay; w++)
            cbCarriedWay[w] = DivideTextBlocks(nReading, bytes + i, cb, cbBytes - i - cb + cbAhead,
                                               cbCarriedWay[w], Block);
    }
}

static bool IsUtf8(TEXTREADING nReading) {
    return nReading == READ_UTF8 || nReading == READ_UTF8_MARKED;
}

static bool IsGb2312(TEXTREADING nReading) {
    return nReading == READ_GB2312 || nReading == READ_GB2312_LF;
}

std::uint32_t CharacterLook(char32_t ch, const std::uint16_t* lpDrawnCode) {
    if (ch < 0x80)
        return lpDrawnCode[ch];
    const std::uint16_t wCode = CodeOfUnicode(ch);
    return wCode != 0 ? wCode : dwOwnLook | ch;
}

// The character of a unit of UTF-8 or of a wide reading, in *lpch: false for a unit that is no
// character, which looks like nothing; a U+FFFD that the file spells out is that character.
static bool CharacterOfUnit(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit,
                            char32_t* lpch) {
    if (IsUtf8(nReading))
        return Utf8Sequence(lpUnit, cbUnit, lpch) == cbUnit;
    *lpch = WideUnitCharacter(nReading, lpUnit, cbUnit);
    if (*lpch != U'\uFFFD')
        return true;
    unsigned char Bytes[4];
    const int cb = WideCharacterBytes(nReading, *lpch, Bytes);
    return cb == cbUnit && std::equal(Bytes, Bytes + cb, lpUnit);
}

char32_t UnitCharacterOf(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit) {
    if (IsGb2312(nReading))
        return cbUnit == 2        ? UnicodeOfCode(lpUnit[0], lpUnit[1])
               : lpUnit[0] < 0x80 ? static_cast<char32_t>(lpUnit[0])
                                  : U'\uFFFD';
    char32_t ch;
    return CharacterOfUnit(nReading, lpUnit, cbUnit, &ch) ? ch : U'\uFFFD';
}

std::uint32_t UnitLook(TEXTREADING nReading, const unsigned char* lpUnit, int cbUnit,
                       const std::uint16_t* lpDrawnCode) {
    if (IsGb2312(nReading))
        return cbUnit == 2 ? static_cast<std::uint32_t>(lpUnit[0] << 8 | lpUnit[1])
                           : lpDrawnCode[lpUnit[0]];
    char32_t ch;
    return CharacterOfUnit(nReading, lpUnit, cbUnit, &ch) ? CharacterLook(ch, lpDrawnCode) : 0;
}

// The UTF-8 bytes of a character: none for a surrogate or past U+10FFFF, which are no
// characters.
static int Utf8Bytes(char32_t ch, unsigned char lpBytes[4]) {
    if (ch < 0x80) {
        lpBytes[0] = static_cast<unsigned char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        lpBytes[0] = static_cast<unsigned char>(0xC0 | ch >> 6);
        lpBytes[1] = static_cast<unsigned char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF)
        return 0;
    const int cb = ch < 0x10000 ? 3 : 4;
    lpBytes[0] = static_cast<unsigned char>(cb == 3 ? 0xE0 | ch >> 12 : 0xF0 | ch >> 18);
    for (int i = 1; i < cb; i++)
        lpBytes[i] = static_cast<unsigned char>(0x80 | (ch >> 6 * (cb - 1 - i) & 0x3F));
    return cb;
}

int CharacterBytes(TEXTREADING nReading, char32_t ch, unsigned char lpBytes[4]) {
    if (IsUtf8(nReading))
        return Utf8Bytes(ch, lpBytes);
    if (IsWideReading(nReading))
        return (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF
                   ? 0
                   : WideCharacterBytes(nReading, ch, lpBytes);
    if (ch < 0x80) {
        lpBytes[0] = static_cast<unsigned char>(ch);
        return 1;
    }
    const std::uint16_t wCode = CodeOfUnicode(ch);
    if (wCode == 0)
        return 0;
    lpBytes[0] = static_cast<unsigned char>(wCode >> 8);
    lpBytes[1] = static_cast<unsigned char>(wCode);
    return 2;
}
