#include "document/stretchread.h"

#include "document/seam.h"
#include "text/textblock.h"

#include <algorithm>

// The stretch last read, with the few bytes after it that its last unit may take, and where the
// last search in it began its last block: the next entry of the same width reads on from there.
static unsigned char StretchBytes[cbMaxCheckpoint + cbMostCarried];
static std::int64_t jHeld = -1;
static int cbHeld, cbHeldAhead;

// The reading at a 64-byte block's start: the block's first bytes may belong to a unit begun
// before it; iChar characters of the text line come before it, and nLineEnded screen lines have
// ended.
struct READING {
    int iBlock; // byte of the stretch
    int cbCarried;
    std::int64_t iChar;
    std::int64_t nLineEnded;
};
static READING Resume;
static int nResumeWidth;

void ForgetStretch() {
    jHeld = -1;
    nResumeWidth = 0;
}

static void HoldStretch(const DOCINDEX* lpIndex, TEXTREADING nReading, BYTESTREAM fp,
                        std::int64_t j) {
    if (j == jHeld)
        return;
    const std::int64_t fpStretch = CheckpointByte(j);
    const int cbWanted =
        static_cast<int>(std::min<std::int64_t>(Seam.cbCheckpoint, lpIndex->cbText - fpStretch));
    const int cbAheadWanted = static_cast<int>(
        std::min<std::int64_t>(MostCarried(nReading), lpIndex->cbText - fpStretch - cbWanted));
    const int cbGot = ReadBytesAt(fp, static_cast<std::int32_t>(fpStretch), StretchBytes,
                                  cbWanted + cbAheadWanted);
    cbHeld = std::min(cbGot, cbWanted);
    cbHeldAhead = std::max(0, cbGot - cbWanted);
    jHeld = j;
    nResumeWidth = 0;
}

// The m-th (from 1) of the bits set in x.
static int NthBit(std::uint64_t x, std::int64_t m) {
    for (; m > 1; m--)
        x &= x - 1;
    return __builtin_ctzll(x);
}

// Reads on from *lpReading to the start of the screen line after nTarget lines ended: its offset
// in the stretch, with *lpReading left at the start of the block it ends in; or -1 when the
// stretch ends first, *lpReading at its end. A break follows each nWidth-th character of a text
// line and each line end. The text, in nReading, ends at cbText.
static int WalkStretch(TEXTREADING nReading, std::int32_t cbText, READING* lpReading,
                       std::int64_t fpStretch, int nWidth, std::int64_t nTarget) {
    while (lpReading->iBlock < cbHeld) {
        const int iBlock = lpReading->iBlock;
        const int cbBlock = std::min(64, cbHeld - iBlock);
        TEXTBLOCK block;
        const int cbNextCarried =
            DivideTextBlock(nReading, StretchBytes + iBlock, cbBlock,
                            cbHeld - iBlock - cbBlock + cbHeldAhead, lpReading->cbCarried, &block);
        std::uint64_t chars = block.charStarts;
        std::uint64_t crs = block.lineEnds;
        if (cbNextCarried > 0 && fpStretch + iBlock + cbBlock == cbText) {
            const std::uint64_t last = 1ull << (cbBlock - 1); // cut off by the end
            chars &= ~last;
            crs &= ~last;
        }
        std::int64_t iChar = lpReading->iChar;
        std::int64_t nLineEnded = lpReading->nLineEnded;
        // Short lines: when no screen line of the block can fill, its line ends are its only
        // breaks, counted at once.
        const int nCr = __builtin_popcountll(crs);
        if (iChar + __builtin_popcountll(chars) < nWidth && nLineEnded + nCr < nTarget) {
            if (nCr > 0) {
                const int lastCr = 63 - __builtin_clzll(crs);
                iChar = __builtin_popcountll(chars & ~((2ull << lastCr) - 1));
            } else {
                iChar += __builtin_popcountll(chars);
            }
            *lpReading = {iBlock + cbBlock, cbNextCarried, iChar, nLineEnded + nCr};
            continue;
        }
        for (;;) {
            const int cr = crs ? __builtin_ctzll(crs) : 64;
            const std::uint64_t before = cr < 64 ? (1ull << cr) - 1 : ~0ull;
            const std::uint64_t segment = chars & before;
            const std::int64_t n = __builtin_popcountll(segment);
            const std::int64_t nWrap = (iChar + n) / nWidth - iChar / nWidth;
            if (nLineEnded + nWrap >= nTarget) {
                // The character that fills the screen line: the break comes right after it.
                const std::int64_t m = (iChar / nWidth + nTarget - nLineEnded) * nWidth - iChar;
                const int at = NthBit(segment, m);
                return iBlock + UnitEnd(&block, at);
            }
            nLineEnded += nWrap;
            iChar += n;
            if (cr == 64)
                break;
            if (++nLineEnded == nTarget)
                return iBlock + UnitEnd(&block, cr);
            iChar = 0;
            chars &= ~before;
            crs &= crs - 1;
        }
        *lpReading = {iBlock + cbBlock, cbNextCarried, iChar, nLineEnded};
    }
    return -1;
}

static READING CheckpointReading(const DOCINDEX* lpIndex, std::int64_t j,
                                 std::int64_t nLineEndedAtCheckpoint) {
    const CHECKPOINT& point = lpIndex->Checkpoint[static_cast<std::size_t>(j)];
    return {0, static_cast<int>(point.fpUnit - CheckpointByte(j)), point.iChar,
            nLineEndedAtCheckpoint};
}

std::int32_t FindLineStart(const DOCINDEX* lpIndex, TEXTREADING nReading, BYTESTREAM fp,
                           std::int64_t j, std::int64_t nLineEndedAtCheckpoint, int nWidth,
                           std::int64_t nLineEnded) {
    HoldStretch(lpIndex, nReading, fp, j);
    READING reading = CheckpointReading(lpIndex, j, nLineEndedAtCheckpoint);
    if (nResumeWidth == nWidth && Resume.nLineEnded < nLineEnded &&
        Resume.nLineEnded >= nLineEndedAtCheckpoint)
        reading = Resume;
    const int at =
        WalkStretch(nReading, lpIndex->cbText, &reading, CheckpointByte(j), nWidth, nLineEnded);
    Resume = reading;
    nResumeWidth = nWidth;
    return static_cast<std::int32_t>(CheckpointByte(j) + (at >= 0 ? at : cbHeld));
}

std::int64_t CountLineEnds(const DOCINDEX* lpIndex, TEXTREADING nReading, BYTESTREAM fp,
                           std::int64_t j, int nWidth) {
    HoldStretch(lpIndex, nReading, fp, j);
    READING reading = CheckpointReading(lpIndex, j, 0);
    WalkStretch(nReading, lpIndex->cbText, &reading, CheckpointByte(j), nWidth, INT64_MAX);
    nResumeWidth = 0;
    return reading.nLineEnded;
}
