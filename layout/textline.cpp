/*
 * Turns a text line number into a file offset, and a file offset into a screen line. The first
 * starts at a checkpoint of Index and counts line ends through the file in 64-byte blocks; the
 * second bisects fpLine. The count holds only while Index, FileName and FileReading describe the
 * same document.
 */
#include "layout/textline.h"

#include "layout/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/textblock.h"
#include "platform/bytestream.h"

long long TextLineCount() {
    return Index.nCrPairAtEnd + (Index.nCharAfterLast > 0 ? 1 : 0);
}

BOOL FindTextLine(long long nTextLine, std::int32_t* lpfpLine) {
    if (nTextLine < 1 || nTextLine > TextLineCount())
        return FALSE;
    if (nTextLine == 1) {
        *lpfpLine = 0;
        return TRUE;
    }
    const long long nWanted = nTextLine - 1;
    const CHECKPOINT* lpPoint = &Index.Checkpoint[LastCheckpointBelow(
        nWanted, [](std::size_t j) { return Index.Checkpoint[j].nCrPair; })];
    long long nSeen = lpPoint->nCrPair;
    std::int32_t fpBlock = lpPoint->fpUnit; // a unit begins there
    int cbCarried = 0;
    // Read with the few bytes after them that their last unit may take.
    constexpr int cbRead = 4096, cbMostAhead = 3;
    unsigned char Bytes[cbRead + cbMostAhead];
    BYTESTREAM fp = OpenByteStream(FileName);
    BOOL bFound = FALSE;
    while (!bFound) {
        const int cbAll = fp ? ReadBytesAt(fp, fpBlock, Bytes, sizeof Bytes) : 0;
        const int cbGot = cbAll < cbRead ? cbAll : cbRead;
        if (cbGot <= 0)
            break;
        for (int i = 0; i < cbGot && !bFound; i += 64) {
            const int cbBlock = cbGot - i < 64 ? cbGot - i : 64;
            TEXTBLOCK block;
            cbCarried = DivideTextBlock(FileReading, Bytes + i, cbBlock, cbAll - i - cbBlock,
                                        cbCarried, &block);
            for (std::uint64_t ends = block.lineEnds; ends != 0; ends &= ends - 1) {
                if (++nSeen == nWanted) {
                    *lpfpLine = fpBlock + i + UnitEnd(&block, __builtin_ctzll(ends));
                    bFound = TRUE;
                    break;
                }
            }
        }
        // Steps by cbGot, not cbAll, so the look-ahead bytes are read again; cbCarried tells the
        // next block which are already taken.
        fpBlock += cbGot;
    }
    if (fp)
        CloseByteStream(fp);
    return bFound;
}

int ScreenLineOf(std::int32_t fpByte) {
    // Entry 0 is never tested, so an offset before it gives 0.
    int kLow = 0, kHigh = nTotalLine;
    while (kHigh - kLow > 1) {
        const int kMid = kLow + (kHigh - kLow) / 2;
        if (fpLine[kMid] <= fpByte)
            kLow = kMid;
        else
            kHigh = kMid;
    }
    return kLow;
}
