#include "layout/search.h"

#include "layout/indexpass.h"
#include "layout/textblock.h"
#include "layout/threads.h"
#include "platform/bytestream.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Full-width small letters (the form small ASCII letters are drawn in too) as capitals.
static std::uint16_t Folded(std::uint16_t wCode, bool bMatchCase) {
    if (!bMatchCase && wCode >= 0xA3E1 && wCode <= 0xA3FA)
        return static_cast<std::uint16_t>(wCode - 0x20);
    return wCode;
}

static std::uint16_t UnitCode(const FINDTEXT* lpFind, const unsigned char* lpUnit, int cbUnit) {
    return Folded(UnitDrawnCode(lpFind->nReading, lpUnit, cbUnit, lpFind->lpDrawnCode),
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
            if (UnitCode(lpFind, lpBytes + i + u, cbUnit) != lpFind->wCode[k])
                return -1;
            u += cbUnit;
            k++;
        }
        i += u;
    }
    return i;
}

// More ways than the pairs hold are tried through bFirst, every byte that begins one.
static void AddFirstBytes(FINDTEXT* lpFind, const unsigned char* lpBytes) {
    lpFind->bFirst[lpBytes[0]] = true;
    if (lpFind->nFirstPair == static_cast<int>(std::size(lpFind->FirstPair))) {
        lpFind->bFirstByAll = true;
        return;
    }
    lpFind->FirstPair[lpFind->nFirstPair][0] = lpBytes[0];
    lpFind->FirstPair[lpFind->nFirstPair][1] = lpBytes[1];
    lpFind->nFirstPair++;
}

static void AddFirstCode(FINDTEXT* lpFind, std::uint16_t wCode) {
    unsigned char Bytes[4];
    if (CodeUnitBytes(lpFind->nReading, wCode, Bytes) != 0)
        AddFirstBytes(lpFind, Bytes);
    if (OtherCodeUnitBytes(lpFind->nReading, wCode, Bytes) != 0)
        AddFirstBytes(lpFind, Bytes);
}

// The ways the first character can begin in the reading: its code pair's bytes, the small
// letter's too, and every byte drawn with it, or the two bytes of an ASCII character drawn with
// it where ASCII takes two (UTF-16).
static void FindFirstWays(FINDTEXT* lpFind) {
    lpFind->nFirstPair = lpFind->nFirstByte = 0;
    lpFind->bFirstByAll = false;
    std::fill(std::begin(lpFind->bFirst), std::end(lpFind->bFirst), false);
    const std::uint16_t wFirst = lpFind->wCode[0];
    AddFirstCode(lpFind, wFirst);
    if (!lpFind->bMatchCase && wFirst >= 0xA3C1 && wFirst <= 0xA3DA)
        AddFirstCode(lpFind, static_cast<std::uint16_t>(wFirst + 0x20));
    for (int b = 0; b < 256; b++) {
        const auto byte = static_cast<unsigned char>(b);
        unsigned char Bytes[4];
        if (b < 0x80 && Folded(lpFind->lpDrawnCode[b], lpFind->bMatchCase) == wFirst &&
            CharacterBytes(lpFind->nReading, static_cast<char32_t>(b), Bytes) == 2)
            AddFirstBytes(lpFind, Bytes);
        if (UnitCode(lpFind, &byte, 1) != wFirst)
            continue;
        lpFind->bFirst[b] = true;
        if (lpFind->nFirstByte < static_cast<int>(sizeof lpFind->FirstByte))
            lpFind->FirstByte[lpFind->nFirstByte] = byte;
        lpFind->nFirstByte++;
    }
    lpFind->bFirstByAll =
        lpFind->bFirstByAll || lpFind->nFirstByte > static_cast<int>(sizeof lpFind->FirstByte);
}

BOOL MakeFindText(FINDTEXT* lpFind, const unsigned char* lpText, int cbText, bool bMatchCase,
                  const std::uint16_t* lpDrawnCode) {
    if (cbText <= 0 || cbText > cbMaxFindText)
        return FALSE;
    *lpFind = FINDTEXT{};
    lpFind->nReading = READ_GB2312;
    lpFind->bMatchCase = bMatchCase;
    lpFind->lpDrawnCode = lpDrawnCode;
    int cbCarried = 0;
    for (int i = 0; i < cbText; i += 64) {
        const int cbBlock = std::min(64, cbText - i);
        TEXTBLOCK block;
        cbCarried = DivideTextBlock(READ_GB2312, lpText + i, cbBlock, cbText - i - cbBlock,
                                    cbCarried, &block);
        for (std::uint64_t starts = block.charStarts; starts; starts &= starts - 1) {
            const int u = __builtin_ctzll(starts);
            const int cbUnit = UnitEnd(&block, u) - u;
            if (i + u + cbUnit > cbText)
                break; // a lead byte at the end: no character
            lpFind->wCode[lpFind->nCode++] = UnitCode(lpFind, lpText + i + u, cbUnit);
        }
    }
    if (lpFind->nCode == 0)
        return FALSE;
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

int FindInBytes(const FINDTEXT* lpFind, const unsigned char* lpBytes, int cbStarts, int cbBytes,
                int* lpcbCarried, bool bLast, int* lpcbMatch) {
    int iFound = -1;
    for (int i = 0; i < cbStarts; i += 64) {
        const int cbBlock = std::min(64, cbStarts - i);
        TEXTBLOCK block;
        *lpcbCarried = DivideTextBlock(lpFind->nReading, lpBytes + i, cbBlock,
                                       cbBytes - i - cbBlock, *lpcbCarried, &block);
        std::uint64_t candidates =
            Candidates(lpFind, lpBytes + i, cbBlock, cbBytes - i) & block.charStarts;
        for (; candidates; candidates &= candidates - 1) {
            const int at = i + __builtin_ctzll(candidates);
            const int cbMatch = MatchLength(lpFind, lpBytes + at, cbBytes - at);
            if (cbMatch < 0)
                continue;
            iFound = at;
            *lpcbMatch = cbMatch;
            if (!bLast)
                return iFound;
        }
    }
    return iFound;
}

void SearchChunkStarts(const DOCINDEX* lpIndex, std::int32_t fpFrom, std::int32_t fpTo,
                       std::vector<std::int32_t>* lpStarts) {
    lpStarts->clear();
    if (fpFrom >= fpTo)
        return;
    lpStarts->push_back(fpFrom);
    const std::int64_t nPerChunk = std::max(1, cbIndexChunk / cbCheckpoint);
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
    std::int32_t fpTo;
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
// The bytes of a character in the file, at most, for each code looked for.
constexpr int cbMostPerCode = 4;

static void SearchChunk(SEARCH* lpSearch, int iChunk, unsigned char* lpBuffer) {
    const std::vector<std::int32_t>& Starts = *lpSearch->lpStarts;
    const auto c = static_cast<std::size_t>(iChunk);
    const std::int32_t fpEnd = c + 1 < Starts.size() ? Starts[c + 1] : lpSearch->fpTo;
    // A match that begins in the chunk may end past it, by four bytes a character at most.
    const int cbOverlap = cbMostPerCode * lpSearch->lpFind->nCode;
    int cbCarried = 0;
    for (std::int32_t fpPiece = Starts[c]; fpPiece < fpEnd && Needed(lpSearch, iChunk);) {
        int cbStarts = std::min(cbSearchPiece, fpEnd - fpPiece);
        const int cbWanted = static_cast<int>(
            std::min<std::int64_t>(cbStarts + cbOverlap, lpSearch->fpTo - fpPiece));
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
    unsigned char Buffer[cbSearchPiece + cbMostPerCode * cbMaxFindText];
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

BOOL FindInFile(const FINDTEXT* lpFind, HBOOKFILE hFile, std::int32_t fpTo,
                const std::vector<std::int32_t>* lpStarts, bool bUp,
                const std::atomic<bool>* lpbStop, std::int32_t* lpfpFound, std::int32_t* lpfpEnd) {
    SEARCH search;
    search.lpFind = lpFind;
    search.fp = OpenBookStream(hFile);
    search.fpTo = fpTo;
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
