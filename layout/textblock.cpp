#include "layout/textblock.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bit masks of the bytes that are lead bytes and of those that are CRs.
static void MarkBytes(const unsigned char* bytes, int count, std::uint64_t* lead,
                      std::uint64_t* cr) {
#if defined(__SSE2__)
    if (count == 64) {
        const __m128i leadLow = _mm_set1_epi8(static_cast<char>(0xA1));
        const __m128i carriageReturn = _mm_set1_epi8(0x0D);
        *lead = *cr = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            const auto isLead = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, leadLow), x)));
            const auto isCr =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, carriageReturn)));
            *lead |= static_cast<std::uint64_t>(isLead) << (16 * part);
            *cr |= static_cast<std::uint64_t>(isCr) << (16 * part);
        }
        return;
    }
#endif
    *lead = *cr = 0;
    for (int i = 0; i < count; ++i) {
        *lead |= static_cast<std::uint64_t>(bytes[i] >= 0xA1) << i;
        *cr |= static_cast<std::uint64_t>(bytes[i] == 0x0D) << i;
    }
}

// The bytes taken as second bytes: within each run of bytes that take the next one, counted
// from the run's first byte that is not itself a second byte, every other byte is a taker, and
// the byte after the run is a second byte when the run has odd length.
static std::uint64_t SecondBytes(std::uint64_t takesNext, bool firstIsSecondByte) {
    const std::uint64_t first = firstIsSecondByte ? 1 : 0;
    const std::uint64_t takers = takesNext & ~first;
    const std::uint64_t followsTaker = (takers << 1) | first;
    constexpr std::uint64_t even = 0x5555555555555555ull;
    const std::uint64_t oddRunStarts = takers & ~even & ~followsTaker;
    const std::uint64_t runsFromEvenBits = oddRunStarts + takers; // carries run along each run
    return (even ^ (runsFromEvenBits << 1)) & followsTaker;
}

bool DivideTextBlock(const unsigned char* bytes, int count, bool firstIsSecondByte,
                     TEXTBLOCK* block) {
    std::uint64_t lead, cr;
    MarkBytes(bytes, count, &lead, &cr);
    const std::uint64_t inBlock = count == 64 ? ~0ull : (1ull << count) - 1;
    const std::uint64_t starts = inBlock & ~SecondBytes(lead | cr, firstIsSecondByte);
    block->takesNext = lead | cr;
    block->crStarts = starts & cr;
    block->charStarts = starts & ~cr;
    return ((starts & block->takesNext) >> (count - 1)) & 1;
}
