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
    bool bSecondByte = false;
    unsigned char Bytes[4096];
    BYTESTREAM fp = OpenByteStream(FileName);
    BOOL bFound = FALSE;
    while (!bFound) {
        const int cbGot = fp ? ReadBytesAt(fp, fpBlock, Bytes, sizeof Bytes) : 0;
        if (cbGot <= 0)
            break;
        for (int i = 0; i < cbGot && !bFound; i += 64) {
            const int cbBlock = cbGot - i < 64 ? cbGot - i : 64;
            TEXTBLOCK block;
            bSecondByte = DivideTextBlock(Bytes + i, cbBlock, bSecondByte, &block);
            for (std::uint64_t crs = block.crStarts; crs != 0; crs &= crs - 1) {
                if (++nSeen == nWanted) {
                    *lpfpLine = fpBlock + i + __builtin_ctzll(crs) + 2;
                    bFound = TRUE;
                    break;
                }
            }
        }
        fpBlock += cbGot;
    }
    if (fp)
        CloseByteStream(fp);
    return bFound;
}

int ScreenLineOf(std::int32_t fpByte) {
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
