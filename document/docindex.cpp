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

// Text lines of fewer than nMostCounted characters wait here by length, since the screen lines
// were last added up, so that their wraps at all 64 widths are added for all of them at once:
// a line of n characters wraps n / W times at width W, once for every k with k W <= n, so at W
// the lines wrap as often as the sum over k of the lines of at least k W characters. That is a
// few additions a character of the longest line rather than 64 divisions a line.
constexpr int nMostCounted = 1024;
struct LINELENGTHS {
    std::int32_t nLine[nMostCounted];
    int nLongest;
};

static void AddLineLengths(STRETCH* lpStretch, LINELENGTHS* lpLengths) {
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

// A block of 64 bytes (fewer at the end of the text) at fpBlock, divided, as the byte-wise
// reading counts it: every character counts towards its text line, and a line end ends it. A
// unit whose second byte lies past the end of the text counts for nothing.
template <bool bChapters>
static void ScanBlock(STRETCH* lpStretch, LINELENGTHS* lpLengths, std::int32_t cbText,
                      const TEXTBLOCK* lpBlock, std::int64_t fpBlock) {
    std::uint64_t chars = lpBlock->charStarts;
    std::uint64_t crs = lpBlock->lineEnds;
    if (fpBlock + lpBlock->count == cbText && lpBlock->cbCarried > 0) {
        const std::uint64_t last = 1ull << (lpBlock->count - 1); // cut off by the end
        chars &= ~last;
        crs &= ~last;
    }
    while (crs) {
        const int cr = __builtin_ctzll(crs);
        const std::uint64_t before = (1ull << cr) - 1;
        const std::int64_t nLineChar = lpStretch->nchar + __builtin_popcountll(chars & before);
        if constexpr (bChapters)
            ChapterLineEnd(&lpStretch->chapters, fpBlock + cr, nLineChar,
                           fpBlock + UnitEnd(lpBlock, cr));
        EndLine(lpStretch, lpLengths, fpBlock, nLineChar);
        lpStretch->nchar = 0;
        chars &= ~before;
        crs &= crs - 1;
        // The line ends before the next character end empty lines, which only count, and open
        // no chapter.
        const std::uint64_t empty = crs & ((chars & -chars) - 1);
        if (empty != 0) {
            lpStretch->nLine += __builtin_popcountll(empty);
            if constexpr (bChapters)
                ChapterEmptyLinesEnd(&lpStretch->chapters,
                                     fpBlock + UnitEnd(lpBlock, 63 - __builtin_clzll(empty)));
            crs &= ~empty;
        }
    }
    lpStretch->nchar += __builtin_popcountll(chars);
    lpStretch->cbCarried = lpBlock->cbCarried;
}

void ScanBytes(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int32_t cbText,
               const unsigned char* lpBytes, std::int64_t fpFrom, int cbBytes, int cbAhead) {
    BeginChapterPiece(&lpStretch->chapters, lpBytes, fpFrom, cbBytes);
    // Divided a few blocks at a time, which the processor overlaps, before they are counted.
    constexpr int nBatch = 16;
    TEXTBLOCK Block[nBatch];
    LINELENGTHS lengths{};
    std::int64_t j = CheckpointAtOrAfter(fpFrom);
    std::int64_t fpCheckpoint = CheckpointByte(j);
    for (int i = 0; i < cbBytes; i += 64 * nBatch) {
        const int cbBatch = std::min(64 * nBatch, cbBytes - i);
        DivideTextBlocks(lpStretch->nReading, lpBytes + i, cbBatch, cbBytes - i - cbBatch + cbAhead,
                         lpStretch->cbCarried, Block);
        for (int k = 0; k * 64 < cbBatch; k++) {
            const std::int64_t fpBlock = fpFrom + i + 64 * k;
            if (fpBlock == fpCheckpoint) {
                PutCheckpoint(lpStretch, &lengths, &lpCheckpoint[j], fpBlock);
                lpStretch->jTo = ++j;
                fpCheckpoint += Seam.cbCheckpoint;
            }
            if (Seam.bIndexChapters)
                ScanBlock<true>(lpStretch, &lengths, cbText, &Block[k], fpBlock);
            else
                ScanBlock<false>(lpStretch, &lengths, cbText, &Block[k], fpBlock);
        }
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
