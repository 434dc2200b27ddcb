#include "document/docindex.h"

#include "text/textblock.h"

#include <algorithm>

int cbCheckpoint = cbMaxCheckpoint;
bool bIndexChapters = true;

std::int64_t CheckpointByte(std::int64_t j) {
    return j * cbCheckpoint;
}

std::int64_t CheckpointAtOrAfter(std::int64_t fpByte) {
    return (fpByte + cbCheckpoint - 1) / cbCheckpoint;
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

static void AddShortLines(STRETCH* lpStretch) {
    for (int nChar = 1; nChar < nMaxCharPerLine; nChar++) {
        const std::int32_t nLine = lpStretch->nShortLine[nChar];
        if (nLine == 0)
            continue;
        for (int w = 1; w <= nChar; w++)
            lpStretch->nWrap[w - 1] += static_cast<std::int64_t>(nLine) * (nChar / w);
        lpStretch->nShortLine[nChar] = 0;
    }
}

static void EndLine(STRETCH* lpStretch, std::int64_t fpBlock, std::int64_t nLineChar) {
    if (!lpStretch->bLineEnd) {
        lpStretch->bLineEnd = true;
        lpStretch->nCharBefore = nLineChar;
        lpStretch->jAfterLine = fpBlock / cbCheckpoint + 1;
        return;
    }
    lpStretch->nLine++;
    if (nLineChar < nMaxCharPerLine)
        lpStretch->nShortLine[nLineChar]++;
    else
        AddWraps(lpStretch->nWrap, nLineChar);
}

static void PutCheckpoint(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int64_t fpBlock) {
    lpCheckpoint->fpUnit = static_cast<std::int32_t>(fpBlock + lpStretch->cbCarried);
    lpCheckpoint->iChar = static_cast<std::int32_t>(lpStretch->nchar);
    if (!lpStretch->bLineEnd)
        return; // the join counts its screen lines and its CR pairs
    lpCheckpoint->nCrPair = static_cast<std::int32_t>(lpStretch->nLine);
    AddShortLines(lpStretch);
    std::int64_t nWrapNow[nMaxCharPerLine] = {};
    AddWraps(nWrapNow, lpStretch->nchar);
    for (int w = 0; w < nMaxCharPerLine; w++)
        lpCheckpoint->nLineEnded[w] =
            static_cast<std::int32_t>(lpStretch->nLine + lpStretch->nWrap[w] + nWrapNow[w]);
}

// Sixty-four bytes (fewer at the end of the text) at fpBlock, cbAhead more after them, as the
// byte-wise reading counts them: every character counts towards its text line, and a line end
// ends it. A unit whose second byte lies past the end of the text counts for nothing.
template <bool bChapters>
static void ScanBlock(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int32_t cbText,
                      const unsigned char* lpBytes, std::int64_t fpBlock, int cbBlock,
                      int cbAhead) {
    if (fpBlock % cbCheckpoint == 0) {
        const std::int64_t j = fpBlock / cbCheckpoint;
        PutCheckpoint(lpStretch, &lpCheckpoint[j], fpBlock);
        lpStretch->jTo = j + 1;
    }
    TEXTBLOCK block;
    lpStretch->cbCarried = DivideTextBlock(lpStretch->nReading, lpBytes, cbBlock, cbAhead,
                                           lpStretch->cbCarried, &block);
    std::uint64_t chars = block.charStarts;
    std::uint64_t crs = block.lineEnds;
    if (lpStretch->cbCarried > 0 && fpBlock + cbBlock == cbText) {
        const std::uint64_t last = 1ull << (cbBlock - 1); // cut off by the end
        chars &= ~last;
        crs &= ~last;
    }
    while (crs) {
        const int cr = __builtin_ctzll(crs);
        const std::uint64_t before = (1ull << cr) - 1;
        const std::int64_t nLineChar = lpStretch->nchar + __builtin_popcountll(chars & before);
        if constexpr (bChapters)
            ChapterLineEnd(&lpStretch->chapters, fpBlock + cr, nLineChar,
                           fpBlock + UnitEnd(&block, cr));
        EndLine(lpStretch, fpBlock, nLineChar);
        lpStretch->nchar = 0;
        chars &= ~before;
        crs &= crs - 1;
    }
    lpStretch->nchar += __builtin_popcountll(chars);
}

void ScanBytes(STRETCH* lpStretch, CHECKPOINT* lpCheckpoint, std::int32_t cbText,
               const unsigned char* lpBytes, std::int64_t fpFrom, int cbBytes, int cbAhead) {
    BeginChapterPiece(&lpStretch->chapters, lpBytes, fpFrom, cbBytes);
    for (int i = 0; i < cbBytes; i += 64) {
        const int cbBlock = std::min(64, cbBytes - i);
        const int cbAfter = cbBytes - i - cbBlock + cbAhead;
        if (bIndexChapters)
            ScanBlock<true>(lpStretch, lpCheckpoint, cbText, lpBytes + i, fpFrom + i, cbBlock,
                            cbAfter);
        else
            ScanBlock<false>(lpStretch, lpCheckpoint, cbText, lpBytes + i, fpFrom + i, cbBlock,
                             cbAfter);
    }
    EndChapterPiece(&lpStretch->chapters);
}

void JoinStretch(DOCINDEX* lpIndex, STRETCH* lpStretch, JOINED* lpJoined, std::int64_t jLast) {
    JoinChapters(&lpJoined->chapters, &lpStretch->chapters,
                 lpJoined->nchar + lpStretch->nCharBefore);
    AddShortLines(lpStretch);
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
