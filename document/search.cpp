#include "document/search.h"

#include "document/indexpass.h"
#include "document/seam.h"
#include "document/threads.h"
#include "platform/bytestream.h"
#include "text/gbcode.h"
#include "text/textblock.h"
#include "text/wideblock.h"
#include "text/wideunit.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Full-width small letters (the form small ASCII letters are drawn in too) as capitals.
static std::uint32_t Folded(std::uint32_t dwCode, bool bMatchCase) {
    if (!bMatchCase && dwCode >= 0xA3E1 && dwCode <= 0xA3FA)
        return dwCode - 0x20;
    return dwCode;
}

static std::uint32_t UnitCode(const FINDTEXT* lpFind, const unsigned char* lpUnit, int cbUnit) {
    return Folded(UnitLook(lpFind->nReading, lpUnit, cbUnit, lpFind->lpDrawnCode),
                  lpFind->bMatchCase);
}

// Compares the units from lpBytes on, the first of which begins there, with the text looked
// for: the bytes the match takes, or -1. A unit cut off by the end of the bytes is no character.
static int MatchLength(const FINDTEXT* lpFind, const unsigned char* lpBytes, int cbBytes) {
    int i = 0;
    int k = 0;
    while (k < lpFind->nCode) {
        const int cbBlock = std::min(64, cbBytes - i);
        if (cbBlock <= 0)
            return -1;
        TEXTBLOCK block;
        DivideTextBlock(lpFind->nReading, lpBytes + i, cbBlock, cbBytes - i - cbBlock, 0, &block);
        int u = 0;
        while (k < lpFind->nCode && u < cbBlock) {
            if ((block.lineEnds >> u) & 1)
                return -1;
            const int cbUnit = UnitEnd(&block, u) - u;
            if (i + u + cbUnit > cbBytes)
                return -1;
            if (UnitCode(lpFind, lpBytes + i + u, cbUnit) != lpFind->dwCode[k])
                return -1;
            u += cbUnit;
            k++;
        }
        i += u;
    }
    return i;
}

static void AddFirstByte(FINDTEXT* lpFind, unsigned char b) {
    if (lpFind->bFirst[b])
        return;
    lpFind->bFirst[b] = true;
    if (lpFind->nFirstByte < static_cast<int>(sizeof lpFind->FirstByte))
        lpFind->FirstByte[lpFind->nFirstByte] = b;
    lpFind->nFirstByte++;
}

// A character of more than one byte is looked for by its first two.
static void AddFirstCharacter(FINDTEXT* lpFind, char32_t ch) {
    unsigned char Bytes[4];
    const int cb = CharacterBytes(lpFind->nReading, ch, Bytes);
    if (cb == 1)
        AddFirstByte(lpFind, Bytes[0]);
    if (cb < 2)
        return;
    if (lpFind->nFirstPair < static_cast<int>(std::size(lpFind->FirstPair))) {
        lpFind->FirstPair[lpFind->nFirstPair][0] = Bytes[0];
        lpFind->FirstPair[lpFind->nFirstPair][1] = Bytes[1];
    }
    lpFind->nFirstPair++;
    lpFind->bFirst[Bytes[0]] = true;
}

// The characters drawn with a code pair: its own, the one today's texts write for it, and the
// ASCII drawn with it.
static void AddFirstCode(FINDTEXT* lpFind, std::uint32_t dwCode) {
    const auto wCode = static_cast<std::uint16_t>(dwCode);
    const char32_t ch =
        UnicodeOfCode(static_cast<unsigned char>(wCode >> 8), static_cast<unsigned char>(wCode));
    if (ch != U'\uFFFD')
        AddFirstCharacter(lpFind, ch);
    if (const char32_t chOther = OtherUnicodeOfCode(wCode); chOther != 0)
        AddFirstCharacter(lpFind, chOther);
    for (char32_t chAscii = 0; chAscii < 0x80; chAscii++)
        if (lpFind->lpDrawnCode[chAscii] == wCode)
            AddFirstCharacter(lpFind, chAscii);
}

// The ways the first character can begin in the reading: the bytes of every character that looks
// like it, the small letter's too, and every single byte drawn with it.
static void FindFirstWays(FINDTEXT* lpFind) {
    lpFind->nFirstPair = lpFind->nFirstByte = 0;
    std::fill(std::begin(lpFind->bFirst), std::end(lpFind->bFirst), false);
    const std::uint32_t dwFirst = lpFind->dwCode[0];
    if (dwFirst & dwOwnLook) {
        AddFirstCharacter(lpFind, dwFirst & ~dwOwnLook);
    } else {
        AddFirstCode(lpFind, dwFirst);
        if (!lpFind->bMatchCase && dwFirst >= 0xA3C1 && dwFirst <= 0xA3DA)
            AddFirstCode(lpFind, dwFirst + 0x20);
    }
    for (int b = 0; b < 256; b++) {
        const auto byte = static_cast<unsigned char>(b);
        if (UnitCode(lpFind, &byte, 1) == dwFirst)
            AddFirstByte(lpFind, byte);
    }
    lpFind->bFirstByAll = lpFind->nFirstByte > static_cast<int>(sizeof lpFind->FirstByte) ||
                          lpFind->nFirstPair > static_cast<int>(std::size(lpFind->FirstPair));
}

BOOL MakeFindText(FINDTEXT* lpFind, const char32_t* lpText, int cchText, bool bMatchCase,
                  const std::uint16_t* lpDrawnCode) {
    if (cchText <= 0 || cchText > cbMaxFindText)
        return FALSE;
    *lpFind = FINDTEXT{};
    lpFind->nReading = READ_GB2312;
    lpFind->bMatchCase = bMatchCase;
    lpFind->lpDrawnCode = lpDrawnCode;
    for (int i = 0; i < cchText; i++) {
        // UTF-8 holds every character that any reading holds.
        unsigned char Bytes[4];
        if (CharacterBytes(READ_UTF8, lpText[i], Bytes) == 0)
            return FALSE;
        lpFind->dwCode[i] = Folded(CharacterLook(lpText[i], lpDrawnCode), bMatchCase);
    }
    lpFind->nCode = cchText;
    FindFirstWays(lpFind);
    return TRUE;
}

void ReadFindTextIn(FINDTEXT* lpFind, TEXTREADING nReading) {
    lpFind->nReading = nReading;
    FindFirstWays(lpFind);
}

// The bytes of a block where the first character may begin, or more; cbAfter bytes are there
// from the block's first on, at least its count.
static std::uint64_t Candidates(const FINDTEXT* lpFind, const unsigned char* lpBytes, int count,
                                int cbAfter) {
#if defined(__SSE2__)
    if (count == 64 && cbAfter > 64 && !lpFind->bFirstByAll) {
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const auto* lpPart = reinterpret_cast<const __m128i*>(lpBytes + 16 * part);
            const __m128i x = _mm_loadu_si128(lpPart);
            const __m128i y =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(lpBytes + 16 * part + 1));
            __m128i hit = _mm_setzero_si128();
            for (int n = 0; n < lpFind->nFirstByte; n++)
                hit = _mm_or_si128(
                    hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(lpFind->FirstByte[n]))));
            for (int n = 0; n < lpFind->nFirstPair; n++) {
                const __m128i first =
                    _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(lpFind->FirstPair[n][0])));
                const __m128i second =
                    _mm_cmpeq_epi8(y, _mm_set1_epi8(static_cast<char>(lpFind->FirstPair[n][1])));
                hit = _mm_or_si128(hit, _mm_and_si128(first, second));
            }
            mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(hit)))
                    << (16 * part);
        }
        return mask;
    }
#endif
    (void)cbAfter;
    std::uint64_t mask = 0;
    for (int i = 0; i < count; i++)
        mask |= static_cast<std::uint64_t>(lpFind->bFirst[lpBytes[i]]) << i;
    return mask;
}

// How far back from a place one that the bytes show to begin a unit is looked for.
constexpr int cbLookBack = 256;

// The first unit that begins at iAt or after, in a wide reading, found a unit at a time from
// the last place before iAt that the bytes show to begin one, or from iKnown, which begins one.
static int UnitStartFrom(TEXTREADING nReading, const unsigned char* lpBytes, int cbBytes,
                         int iKnown, int iAt) {
    const int iSure =
        UnitStartBefore(nReading, lpBytes, std::max(iKnown, iAt - cbLookBack), iAt, iKnown);
    int i = std::max(iKnown, iSure);
    while (i < iAt) {
        bool bLineEnd;
        i += WideUnitLength(nReading, lpBytes + i, cbBytes - i, &bLineEnd);
    }
    return i;
}

int FindInBytes(const FINDTEXT* lpFind, const unsigned char* lpBytes, int cbStarts, int cbBytes,
                int* lpcbCarried, bool bLast, int* lpcbMatch) {
    // A wide reading's division is dearer than the look for the first character's bytes: there
    // only a place where it may begin is tried for a unit's start, from the bytes before it.
    const TEXTREADING nReading = lpFind->nReading;
    const bool bDivide = !IsWideReading(nReading);
    int iKnown = *lpcbCarried; // where a unit begins, in a wide reading
    int iFound = -1;
    for (int i = 0; i < cbStarts; i += 64) {
        const int cbBlock = std::min(64, cbStarts - i);
        std::uint64_t candidates = Candidates(lpFind, lpBytes + i, cbBlock, cbBytes - i);
        if (bDivide) {
            TEXTBLOCK block;
            *lpcbCarried = DivideTextBlock(nReading, lpBytes + i, cbBlock, cbBytes - i - cbBlock,
                                           *lpcbCarried, &block);
            candidates &= block.charStarts;
        }
        for (; candidates; candidates &= candidates - 1) {
            const int at = i + __builtin_ctzll(candidates);
            if (!bDivide) {
                iKnown = UnitStartFrom(nReading, lpBytes, cbBytes, iKnown, at);
                if (iKnown != at)
                    continue;
            }
            const int cbMatch = MatchLength(lpFind, lpBytes + at, cbBytes - at);
            if (cbMatch < 0)
                continue;
            iFound = at;
            *lpcbMatch = cbMatch;
            if (!bLast)
                return iFound;
        }
    }
    if (!bDivide)
        *lpcbCarried = UnitStartFrom(nReading, lpBytes, cbBytes, iKnown, cbStarts) - cbStarts;
    return iFound;
}

void SearchChunkStarts(const DOCINDEX* lpIndex, std::int32_t fpFrom, std::int32_t fpTo,
                       std::vector<std::int32_t>* lpStarts) {
    lpStarts->clear();
    if (fpFrom >= fpTo)
        return;
    lpStarts->push_back(fpFrom);
    const std::int64_t nPerChunk = std::max(1, Seam.cbIndexChunk / Seam.cbCheckpoint);
    const std::int64_t nCheckpoint = static_cast<std::int64_t>(lpIndex->Checkpoint.size());
    std::int64_t j = (CheckpointAtOrAfter(fpFrom) + nPerChunk - 1) / nPerChunk * nPerChunk;
    for (; j < nCheckpoint; j += nPerChunk) {
        const std::int32_t fpUnit = lpIndex->Checkpoint[static_cast<std::size_t>(j)].fpUnit;
        if (fpUnit >= fpTo)
            break;
        if (fpUnit > lpStarts->back())
            lpStarts->push_back(fpUnit);
    }
}

// One search over the chunks: down, each thread takes the next chunk from the start; up, from
// the end. Once a chunk holds a match, the chunks farther from the start are not needed.
struct SEARCH {
    const FINDTEXT* lpFind;
    BYTESTREAM fp;
    std::int32_t fpTo;    // where matches begin before
    std::int32_t fpReach; // and where they end by
    const std::vector<std::int32_t>* lpStarts;
    bool bUp;
    const std::atomic<bool>* lpbStop;
    std::atomic<int> iNextChunk{0};
    std::atomic<int> iBestChunk{-1};          // the chunk nearest the start found to hold a match
    std::vector<std::int32_t> fpFound, fpEnd; // each chunk's, written by its own thread
};

static bool Nearer(const SEARCH* lpSearch, int iChunk, int iThan) {
    return iThan < 0 || (lpSearch->bUp ? iChunk > iThan : iChunk < iThan);
}

// Up, a chunk goes on past its own match to find its last.
static bool Needed(const SEARCH* lpSearch, int iChunk) {
    const int iBest = lpSearch->iBestChunk.load();
    return !lpSearch->lpbStop->load() && (iChunk == iBest || Nearer(lpSearch, iChunk, iBest));
}

static void Found(SEARCH* lpSearch, int iChunk) {
    int iBest = lpSearch->iBestChunk.load();
    while (Nearer(lpSearch, iChunk, iBest) &&
           !lpSearch->iBestChunk.compare_exchange_weak(iBest, iChunk)) {
    }
}

constexpr int cbSearchPiece = 64 << 10;

static void SearchChunk(SEARCH* lpSearch, int iChunk, unsigned char* lpBuffer) {
    const std::vector<std::int32_t>& Starts = *lpSearch->lpStarts;
    const auto c = static_cast<std::size_t>(iChunk);
    const std::int32_t fpEnd = c + 1 < Starts.size() ? Starts[c + 1] : lpSearch->fpTo;
    // A match that begins in the chunk may end past it, by four bytes a character at most.
    const int cbOverlap = cbMostPerChar * lpSearch->lpFind->nCode;
    int cbCarried = 0;
    for (std::int32_t fpPiece = Starts[c]; fpPiece < fpEnd && Needed(lpSearch, iChunk);) {
        int cbStarts = std::min(cbSearchPiece, fpEnd - fpPiece);
        const int cbWanted = static_cast<int>(
            std::min<std::int64_t>(cbStarts + cbOverlap, lpSearch->fpReach - fpPiece));
        const int cbGot = ReadBytesAt(lpSearch->fp, fpPiece, lpBuffer, cbWanted);
        cbStarts = std::min(cbStarts, cbGot); // the text ends where a read came short
        int cbMatch = 0;
        const int iAt = FindInBytes(lpSearch->lpFind, lpBuffer, cbStarts, cbGot, &cbCarried,
                                    lpSearch->bUp, &cbMatch);
        if (iAt >= 0) {
            lpSearch->fpFound[c] = fpPiece + iAt;
            lpSearch->fpEnd[c] = fpPiece + iAt + cbMatch;
            Found(lpSearch, iChunk);
            if (!lpSearch->bUp)
                return;
        }
        if (cbGot < cbWanted)
            return;
        fpPiece += cbStarts;
    }
}

static void SearchChunks(void* lpParameter) {
    auto* lpSearch = static_cast<SEARCH*>(lpParameter);
    unsigned char Buffer[cbSearchPiece + cbMostPerChar * cbMaxFindText];
    const int nChunk = static_cast<int>(lpSearch->lpStarts->size());
    for (;;) {
        const int iTaken = lpSearch->iNextChunk.fetch_add(1);
        if (iTaken >= nChunk)
            return;
        const int iChunk = lpSearch->bUp ? nChunk - 1 - iTaken : iTaken;
        if (!Needed(lpSearch, iChunk))
            return; // every chunk after it is farther still
        SearchChunk(lpSearch, iChunk, Buffer);
    }
}

BOOL FindInFile(const FINDTEXT* lpFind, HBOOKFILE hFile, std::int32_t fpTo, std::int32_t fpReach,
                const std::vector<std::int32_t>* lpStarts, bool bUp,
                const std::atomic<bool>* lpbStop, std::int32_t* lpfpFound, std::int32_t* lpfpEnd) {
    SEARCH search;
    search.lpFind = lpFind;
    search.fp = OpenBookStream(hFile);
    search.fpTo = fpTo;
    search.fpReach = fpReach;
    search.lpStarts = lpStarts;
    search.bUp = bUp;
    search.lpbStop = lpbStop;
    search.fpFound.assign(lpStarts->size(), -1);
    search.fpEnd.assign(lpStarts->size(), -1);
    RunOnThreads(SearchChunks, &search, static_cast<int>(lpStarts->size()));
    CloseByteStream(search.fp);
    const int iBest = search.iBestChunk.load();
    if (lpbStop->load() || iBest < 0)
        return FALSE;
    *lpfpFound = search.fpFound[static_cast<std::size_t>(iBest)];
    *lpfpEnd = search.fpEnd[static_cast<std::size_t>(iBest)];
    return TRUE;
}
