#include "document/textline.h"

#include "text/textblock.h"

#include <climits>

long long TextLineCount(const DOCINDEX* lpIndex) {
    return lpIndex->nCrPairAtEnd + (lpIndex->nCharAfterLast > 0 ? 1 : 0);
}

// The line ends after lpPoint, read in order up to the nWanted-th of the text or up to the
// first that ends past fpLimit, whichever comes first: *lpnSeen counts the line ends of the
// text up to there, and TRUE tells that the nWanted-th was reached, ending at *lpfpEnd.
static BOOL ReadLineEnds(HBOOKFILE hFile, TEXTREADING nReading, const CHECKPOINT* lpPoint,
                         long long nWanted, std::int32_t fpLimit, long long* lpnSeen,
                         std::int32_t* lpfpEnd) {
    long long nSeen = lpPoint->nCrPair;
    std::int32_t fpBlock = lpPoint->fpUnit; // a unit begins there
    int cbCarried = 0;
    // Read with the few bytes after them that their last unit may take.
    constexpr int cbRead = 4096;
    unsigned char Bytes[cbRead + cbMostCarried];
    BYTESTREAM fp = OpenBookStream(hFile);
    BOOL bFound = FALSE, bPast = FALSE;
    while (!bFound && !bPast && fpBlock <= fpLimit) {
        const int cbAll = ReadBytesAt(fp, fpBlock, Bytes, sizeof Bytes);
        const int cbGot = cbAll < cbRead ? cbAll : cbRead;
        if (cbGot <= 0)
            break;
        for (int i = 0; i < cbGot && !bFound && !bPast; i += 64) {
            const int cbBlock = cbGot - i < 64 ? cbGot - i : 64;
            TEXTBLOCK block;
            cbCarried = DivideTextBlock(nReading, Bytes + i, cbBlock, cbAll - i - cbBlock,
                                        cbCarried, &block);
            for (std::uint64_t ends = block.lineEnds; ends != 0; ends &= ends - 1) {
                const std::int32_t fpEnd = fpBlock + i + UnitEnd(&block, __builtin_ctzll(ends));
                bPast = fpEnd > fpLimit;
                if (bPast)
                    break;
                bFound = ++nSeen == nWanted;
                if (bFound) {
                    *lpfpEnd = fpEnd;
                    break;
                }
            }
        }
        fpBlock += cbGot;
    }
    CloseByteStream(fp);
    *lpnSeen = nSeen;
    return bFound;
}

BOOL FindTextLine(const DOCINDEX* lpIndex, HBOOKFILE hFile, TEXTREADING nReading,
                  long long nTextLine, std::int32_t* lpfpLine) {
    if (nTextLine < 1 || nTextLine > TextLineCount(lpIndex))
        return FALSE;
    if (nTextLine == 1) {
        *lpfpLine = 0;
        return TRUE;
    }
    const long long nWanted = nTextLine - 1;
    const CHECKPOINT* lpPoint = &lpIndex->Checkpoint[LastCheckpointBelow(
        lpIndex, nWanted, [lpIndex](std::size_t j) { return lpIndex->Checkpoint[j].nCrPair; })];
    long long nSeen;
    return ReadLineEnds(hFile, nReading, lpPoint, nWanted, INT32_MAX, &nSeen, lpfpLine);
}

long long TextLineOf(const DOCINDEX* lpIndex, HBOOKFILE hFile, TEXTREADING nReading,
                     std::int32_t fpByte) {
    // While the pass runs there is no index yet: the reading starts from the file's start.
    CHECKPOINT Start{};
    const CHECKPOINT* lpPoint = &Start;
    if (!lpIndex->Checkpoint.empty())
        lpPoint = &lpIndex->Checkpoint[LastCheckpointBelow(
            lpIndex, static_cast<long long>(fpByte) + 1, [lpIndex](std::size_t j) {
                return static_cast<long long>(lpIndex->Checkpoint[j].fpUnit);
            })];
    long long nSeen;
    std::int32_t fpUnused;
    ReadLineEnds(hFile, nReading, lpPoint, LLONG_MAX, fpByte, &nSeen, &fpUnused);
    return nSeen + 1;
}
