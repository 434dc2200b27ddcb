#include "document/docindex.h"

#include "document/seam.h"
#include "text/textblock.h"

#include <algorithm>

std::int64_t CheckpointByte(std::int64_t j) {
    return j * Seam.cbCheckpoint;
}

std::int64_t CheckpointAtOrAfter(std::int64_t fpByte) {
    return (fpByte + Seam.cbCheckpoint - 1) / Seam.cbCheckpoint;
}

// n / W for every width W from 1 to 64 at once, through the reciprocals, half a character on:
// (n + 1/2) / W stays at least 1 / (2 W) clear of every whole number, far more than the
// product's rounding error for any n a file can hold, so its truncation is exactly n / W.
static const double* Reciprocals() {
    static const auto* const rWidth = [] {
        static double r[nMaxCharPerLine];
        for (int w = 0; w < nMaxCharPerLine; w++)
            r[w] = 1.0 / (w + 1);
        return r;
    }();
    return rWidth;
}

static void AddWraps(std::int64_t* lpnWrap, std::int64_t nChar) {
    const double* rWidth = Reciprocals();
    const double n = static_cast<double>(nChar) + 0.5;
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpnWrap[w] += static_cast<std::int64_t>(n * rWidth[w]);
}

void StartStretch(STRETCH* lpStretch, TEXTREADING nReading, std::int64_t fpFrom, int cbCarried,
                  std::atomic<int>* lpnChapterLeft) {
    *lpStretch = STRETCH{};
    StartChapterScan(&lpStretch->chapters, nReading, fpFrom, lpnChapterLeft);
    lpStretch->nReading = nReading;
    lpStretch->cbCarried = cbCarried;
    lpStretch->jFrom = CheckpointAtOrAfter(fpFrom);
    lpStretch->jAfterLine = lpStretch->jTo = lpStretch->jFrom;
}

// Text lines of fewer than nShortLine characters wait here by length, since the screen lines
// were last added up, so that their wraps at all 64 widths are added for all of them at once:
// a line of n characters wraps n / W times at width W, once for every k with k W <= n, so at W
// the lines wrap as often as the sum over k of the lines of at least k W characters. That is a
// few additions a character of the longest line rather than 64 divisions a line. A longer line,
// of fewer than nMostCounted characters, adds its 64 wraps from a table row into two-byte
// counts, eight at once; they are added up before they could overflow.
constexpr int nShortLine = 64;
constexpr int nMostCounted = 1024;
constexpr int nMostLongLines = 64; // 64 lines of 1023 characters wrap fewer than 2^16 times
struct LINELENGTHS {
    std::int32_t nLine[nShortLine];
    int nLongest;
    std::uint16_t nLongWrap[nMaxCharPerLine];
    int nLongLine;
};

// Row n: how often a line of n characters wraps at each width, for n below nMostCounted.
static const std::uint16_t (*LongLineWraps())[nMaxCharPerLine] {
    static const auto* const Wraps = [] {
        static std::uint16_t Row[nMostCounted][nMaxCharPerLine];
        // Counted up rather than divided: 65 536 divisions would cost a short file's whole pass.
        for (int w = 0; w < nMaxCharPerLine; w++)
            for (int n = 1, nPast = 1; n < nMostCounted; n++, nPast++) {
                const bool bWrap = nPast == w + 1; // n is a multiple of the width
                Row[n][w] = static_cast<std::uint16_t>(Row[n - 1][w] + (bWrap ? 1 : 0));
                nPast = bWrap ? 0 : nPast;
            }
        return Row;
    }();
    return Wraps;
}

static void AddLongLineWraps(STRETCH* lpStretch, LINELENGTHS* lpLengths) {
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpStretch->nWrap[w] += lpLengths->nLongWrap[w];
    std::fill(lpLengths->nLongWrap, lpLengths->nLongWrap + nMaxCharPerLine, 0);
    lpLengths->nLongLine = 0;
}

static void AddLineLengths(STRETCH* lpStretch, LINELENGTHS* lpLengths) {
    if (lpLengths->nLongLine > 0)
        AddLongLineWraps(lpStretch, lpLengths);
    const int nLongest = lpLengths->nLongest;
    if (nLongest == 0)
        return;
    std::int32_t* nAtLeast = lpLengths->nLine; // from here on, the lines of at least n
    for (int n = nLongest - 1; n >= 1; n--)
        nAtLeast[n] += nAtLeast[n + 1];
    for (int w = 1; w <= nMaxCharPerLine && w <= nLongest; w++) {
        std::int64_t nWrap = 0;
        for (int n = w; n <= nLongest; n += w)
            nWrap += nAtLeast[n];
        lpStretch->nWrap[w - 1] += nWrap;
    }
    std::fill(nAtLeast + 1, nAtLeast + nLongest + 1, 0);
    lpLengths->nLongest = 0;
}

static void CountLongLine(STRETCH* lpStretch, LINELENGTHS* lpLengths, int nLineChar) {
    const std::uint16_t* lpRow = LongLineWraps()[nLineChar];
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpLengths->nLongWrap[w] = static_cast<std::uint16_t>(lpLengths->nLongWrap[w] + lpRow[w]);
    if (++lpLengths->nLongLine == nMostLongLines)
        AddLongLineWraps(lpStretch, lpLengths);
}

static void EndLine(STRETCH* lpStretch, LINELENGTHS* lpLengths, std::int64_t fpBlock,
                    std::int64_t nLineChar) {
    if (!lpStretch->bLineEnd) {
        lpStretch->bLineEnd = true;
        lpStretch->nCharBefore = nLineChar;
        lpStretch->jAfterLine = fpBlock / Seam.cbCheckpoint + 1;
        return;
    }
    lpStretch->nLine++;
    if (nLineChar >= nMostCounted) {
        AddWraps(lpStretch->nWrap, nLineChar);
    } else if (nLineChar >= nShortLine) {
        CountLongLine(lpStretch, lpLengths, static_cast<int>(nLineChar));
    } else if (nLineChar > 0) {
        lpLengths->nLine[nLineChar]++;
        lpLengths->nLongest = std::max(lpLengths->nLongest, static_cast<int>(nLineChar));
    }
}

static void PutCheckpoint(STRETCH* lpStretch, LINELENGTHS* lpLengths, CHECKPOINT* lpCheckpoint,
                          std::int64_t fpBlock) {
    lpCheckpoint->fpUnit = static_cast<std::int32_t>(fpBlock + lpStretch->cbCarried);
    lpCheckpoint->iChar = static_cast<std::int32_t>(lpStretch->nchar);
    if (!lpStretch->bLineEnd)
        return; // the join counts its screen lines and its CR pairs
    lpCheckpoint->nCrPair = static_cast<std::int32_t>(lpStretch->nLine);
    AddLineLengths(lpStretch, lpLengths);
    std::int64_t nWrapNow[nMaxCharPerLine] = {};
    AddWraps(nWrapNow, lpStretch->nchar);
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpCheckpoint->nLineEnded[w] =
            static_cast<std::int32_t>(lpStretch->nLine + lpStretch->nWrap[w] + nWrapNow[w]);
}

// Blocks are divided a batch at a time, which the processor overlaps, before they are counted.
constexpr int nBatch = 16;

// The line ends after one just met, up to the batch's next character, which end empty lines:
// those lines only count, and open no chapter. From bit `after` of block *lpk on; *lpk and
// *lpcrs move on to the block holding that character and its line ends still to be met.
template <bool bChapters>
static void CountEmptyLines(STRETCH* lpStretch, const TEXTBLOCK* Block, int nBlock,
                            std::int64_t fpBatch, int* lpk, std::uint64_t* lpcrs,
                            std::uint64_t after) {
    int k = *lpk;
    std::uint64_t chars = Block[k].charStarts & after;
    std::uint64_t empty = *lpcrs & ((chars & -chars) - 1);
    int kLast = k;
    std::uint64_t lastEmpty = empty;
    std::int64_t nEmpty = __builtin_popcountll(empty);
    *lpcrs &= ~empty;
    while (chars == 0 && k + 1 < nBlock) { // on through blocks of nothing but line ends
        k++;
        chars = Block[k].charStarts;
        empty = Block[k].lineEnds & ((chars & -chars) - 1);
        if (empty != 0) {
            kLast = k;
            lastEmpty = empty;
            nEmpty += __builtin_popcountll(empty);
        }
        *lpk = k;
        *lpcrs = Block[k].lineEnds & ~empty;
    }
    if (nEmpty == 0)
        return;
    lpStretch->nLine += nEmpty;
    if constexpr (bChapters)
        ChapterEmptyLinesEnd(&lpStretch->chapters,
                             fpBatch + 64 * kLast +
                                 UnitEnd(&Block[kLast], 63 - __builtin_clzll(lastEmpty)));
}

// The nBlock blocks from fpBatch on (the last fewer than 64 bytes at the end of the text),
// divided, as the byte-wise reading counts them: every character counts towards its text line,
// and a line end ends it. Line ends are met batch-wide, so that how many a block holds does not
// decide a branch of every block.
template <bool bChapters>
static void ScanBatch(STRETCH* lpStretch, LINELENGTHS* lpLengths, const TEXTBLOCK* Block,
                      int nBlock, std::int64_t fpBatch) {
    int nCharBefore[nBatch + 1]; // the batch's characters before each block
    unsigned wEnds = 0;          // a bit for each block that holds a line end
    nCharBefore[0] = 0;
    for (int k = 0; k < nBlock; k++) {
        nCharBefore[k + 1] = nCharBefore[k] + __builtin_popcountll(Block[k].charStarts);
        wEnds |= static_cast<unsigned>(Block[k].lineEnds != 0) << k;
    }
    std::int64_t nOpenBefore = lpStretch->nchar; // the open line's characters before the batch
    int nOpenFrom = 0; // the batch's characters before the open line's first
    int k = 0;
    std::uint64_t crs = Block[0].lineEnds;
    for (;;) {
        while (crs == 0) {
            wEnds &= ~((2u << k) - 1);
            if (wEnds == 0) {
                lpStretch->nchar = nOpenBefore + nCharBefore[nBlock] - nOpenFrom;
                lpStretch->cbCarried = Block[nBlock - 1].cbCarried;
                return;
            }
            k = __builtin_ctz(wEnds);
            crs = Block[k].lineEnds;
        }
        const int cr = __builtin_ctzll(crs);
        const std::uint64_t before = (1ull << cr) - 1;
        const int nCharTo = nCharBefore[k] + __builtin_popcountll(Block[k].charStarts & before);
        const std::int64_t nLineChar = nOpenBefore + nCharTo - nOpenFrom;
        const std::int64_t fpBlock = fpBatch + 64 * k;
        if constexpr (bChapters)
            ChapterLineEnd(&lpStretch->chapters, fpBlock + cr, nLineChar,
                           fpBlock + UnitEnd(&Block[k], cr));
        EndLine(lpStretch, lpLengths, fpBlock, nLineChar);
        nOpenBefore = 0;
        nOpenFrom = nCharTo;
        crs &= crs - 1;
        CountEmptyLines<bChapters>(lpStretch, Block, nBlock, fpBatch, &k, &crs, ~before << 1);
    }
}

// A unit whose second byte lies past the end of the text counts for nothing.
static void CutAtTextEnd(TEXTBLOCK* Block, int nBlock, std::int64_t fpBatch, std::int32_t cbText) {
    for (int k = 0; k < nBlock; k++)
        if (fpBatch + 64 * k + Block[k].count == cbText && Block[k].cbCarried > 0) {
            const std::uint64_t last = 1ull << (Block[k].count - 1);
            Block[k].charStarts &= ~last;
            Block[k].lineEnds &= ~last;
        }
}

void ScanBytes(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int32_t cbText,
               const unsigned char* lpBytes, std::int64_t fpFrom, int cbBytes, int cbAhead) {
    BeginChapterPiece(&lpStretch->chapters, lpBytes, fpFrom, cbBytes);
    TEXTBLOCK Block[nBatch];
    LINELENGTHS lengths{};
    std::int64_t j = CheckpointAtOrAfter(fpFrom);
    std::int64_t fpCheckpoint = CheckpointByte(j);
    for (int i = 0; i < cbBytes;) {
        const std::int64_t fpBatch = fpFrom + i;
        if (fpBatch == fpCheckpoint) {
            PutCheckpoint(lpStretch, &lengths, &lpCheckpoint[j], fpBatch);
            lpStretch->jTo = ++j;
            fpCheckpoint += Seam.cbCheckpoint;
        }
        // A batch ends at the next checkpoint, which is put where the batch after it begins.
        const int cbBatch = static_cast<int>(
            std::min<std::int64_t>(std::min(64 * nBatch, cbBytes - i), fpCheckpoint - fpBatch));
        DivideTextBlocks(lpStretch->nReading, lpBytes + i, cbBatch, cbBytes - i - cbBatch + cbAhead,
                         lpStretch->cbCarried, Block);
        const int nBlock = (cbBatch + 63) / 64;
        if (fpBatch + cbBatch >= cbText)
            CutAtTextEnd(Block, nBlock, fpBatch, cbText);
        if (Seam.bIndexChapters)
            ScanBatch<true>(lpStretch, &lengths, Block, nBlock, fpBatch);
        else
            ScanBatch<false>(lpStretch, &lengths, Block, nBlock, fpBatch);
        i += cbBatch;
    }
    AddLineLengths(lpStretch, &lengths);
    EndChapterPiece(&lpStretch->chapters);
}

void JoinStretch(DOCINDEX* lpIndex, STRETCH* lpStretch, JOINED* lpJoined, std::int64_t jLast) {
    JoinChapters(&lpJoined->chapters, &lpStretch->chapters,
                 lpJoined->nchar + lpStretch->nCharBefore);
    CHECKPOINT* lpCheckpoint = lpIndex->Checkpoint.data();
    const std::int64_t jTo = std::min(lpStretch->jTo, jLast);
    const std::int64_t jAfterLine =
        lpStretch->bLineEnd ? std::min(lpStretch->jAfterLine, jLast) : jTo;
    for (std::int64_t j = lpStretch->jFrom; j < jAfterLine; j++) {
        CHECKPOINT* lpPoint = &lpCheckpoint[j];
        const std::int64_t iChar = lpJoined->nchar + lpPoint->iChar;
        std::int64_t nWrapNow[nMaxCharPerLine] = {};
        AddWraps(nWrapNow, iChar);
        lpPoint->iChar = static_cast<std::int32_t>(iChar);
        lpPoint->nCrPair = static_cast<std::int32_t>(lpJoined->nCrPair);
        for (int w = 0; w < nMaxCharPerLine; w++)
            lpPoint->nLineEnded[w] =
                static_cast<std::int32_t>(lpJoined->nLineEnded[w] + nWrapNow[w]);
    }
    if (!lpStretch->bLineEnd) {
        lpJoined->nchar += lpStretch->nchar;
    } else {
        // The text line open before the stretch ends at its first CR pair.
        AddWraps(lpJoined->nLineEnded, lpJoined->nchar + lpStretch->nCharBefore);
        for (int w = 0; w < nMaxCharPerLine; w++)
            lpJoined->nLineEnded[w]++;
        lpJoined->nCrPair++;
        for (std::int64_t j = jAfterLine; j < jTo; j++) {
            for (int w = 0; w < nMaxCharPerLine; w++)
                lpCheckpoint[j].nLineEnded[w] += static_cast<std::int32_t>(lpJoined->nLineEnded[w]);
            lpCheckpoint[j].nCrPair += static_cast<std::int32_t>(lpJoined->nCrPair);
        }
        for (int w = 0; w < nMaxCharPerLine; w++)
            lpJoined->nLineEnded[w] += lpStretch->nLine + lpStretch->nWrap[w];
        lpJoined->nCrPair += lpStretch->nLine;
        lpJoined->nchar = lpStretch->nchar;
    }
    lpJoined->cbCarried = lpStretch->cbCarried;
}

void EndDocumentIndex(DOCINDEX* lpIndex, const JOINED* lpJoined) {
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpIndex->nLineEndedAtEnd[w] = lpJoined->nLineEnded[w] + lpJoined->nchar / (w + 1);
    lpIndex->nCrPairAtEnd = lpJoined->nCrPair;
    lpIndex->nCharAfterLast = lpJoined->nchar;
    EndChapters(&lpIndex->Chapter, &lpJoined->chapters, lpJoined->nchar);
}
