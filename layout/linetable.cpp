#include "layout/linetable.h"

#include "layout/docindex.h"
#include "layout/document.h"
#include "layout/view.h"
#include "platform/bytestream.h"

#include <algorithm>
#include <climits>
#include <vector>

LINETABLE fpLine;
int nTotalLine;

static int nLineWidth; // characters per screen line: nCharPerLine, and 1 for 0
// For each block of text lines, the entries of the lines before it; then the entries of all.
static std::vector<long long> nBlockEntry;

// The last read behind an entry ended where character iScanChar of text line iScanLine begins.
// The next entry of the same text line is read on from there, so that a paint reads the lines
// it shows and no more than one stretch between marks besides.
static bool bScanKept;
static std::size_t iScanLine;
static int iScanChar;
static std::int32_t fpScan;
// The file as read behind the entries, open from the first such read until the next
// SetLineTable: entries read one after another then cost no open, and a read only when they
// leave the stream's buffer.
static BYTESTREAM fpText;

// A text line of nChar characters is cut into nChar / nLineWidth full screen lines and what is
// left, which is its last entry: empty when nChar is a multiple of the width, so that the CR pair
// of a full line, or the end of the file after one, has an entry of its own.
static long long EntriesOfLine(int nChar) {
    return nChar / nLineWidth + 1LL;
}

void LayOutLineTable() {
    nLineWidth = nCharPerLine > 1 ? nCharPerLine : 1;
    nBlockEntry.clear();
    long long nEntry = 0;
    std::size_t iLine = 0;
    for (const TEXTLINE& line : TextLine) {
        if (iLine++ % nLinePerBlock == 0)
            nBlockEntry.push_back(nEntry);
        nEntry += EntriesOfLine(line.nChar);
    }
    nBlockEntry.push_back(nEntry);
    // Past INT_MAX entries (only a file of ~2 GiB at one character a line) the rest is out of
    // reach, as the counts are 32-bit.
    nTotalLine = nEntry < INT_MAX ? static_cast<int>(nEntry) : INT_MAX;
}

void SetLineTable() {
    BuildDocumentIndex();
    bScanKept = false;
    if (fpText) {
        CloseByteStream(fpText);
        fpText = nullptr;
    }
    LayOutLineTable();
}

// Where character iChar of text line iLine begins, iMark being the line's first mark: from the
// nearest mark before it, or from the last read when that lies between, reading on a character
// at a time. A file that has changed since its index gives what it gives, and no read is kept.
static std::int32_t CharOffset(std::size_t iLine, int iChar, long long iMark) {
    int iFrom = iChar / nCharPerMark * nCharPerMark;
    std::int32_t fpFrom = iFrom ? fpMark[static_cast<std::size_t>(iMark + iFrom / nCharPerMark - 1)]
                                : TextLine[iLine].fpStart;
    if (bScanKept && iScanLine == iLine && iScanChar >= iFrom && iScanChar <= iChar) {
        iFrom = iScanChar;
        fpFrom = fpScan;
    }
    if (iFrom == iChar)
        return fpFrom;
    if (!fpText)
        fpText = OpenByteStream(FileName);
    SeekByteStream(fpText, fpFrom);
    int n = iFrom;
    for (; n < iChar; n++) {
        const int b = ReadByte(fpText);
        if (b == -1 || (b >= 0xA1 && ReadByte(fpText) == -1))
            break;
    }
    const std::int32_t fpChar = StreamOffset(fpText);
    bScanKept = n == iChar;
    iScanLine = iLine;
    iScanChar = iChar;
    fpScan = fpChar;
    return fpChar;
}

// Entry k is entry k - (the entries before it) of its text line, which begins at character
// (that) * nLineWidth of the line.
std::int32_t LINETABLE::operator[](long long k) const {
    const std::size_t nBlock = nBlockEntry.size() - 1;
    const auto block = static_cast<std::size_t>(
        std::upper_bound(nBlockEntry.begin(), nBlockEntry.begin() + nBlock, k) -
        nBlockEntry.begin() - 1);
    std::size_t iLine = block * nLinePerBlock;
    long long nEntryBefore = nBlockEntry[block];
    long long iMark = iBlockMark[block];
    while (iLine + 1 < TextLine.size() &&
           nEntryBefore + EntriesOfLine(TextLine[iLine].nChar) <= k) {
        nEntryBefore += EntriesOfLine(TextLine[iLine].nChar);
        iMark += TextLine[iLine].nChar / nCharPerMark;
        iLine++;
    }
    return CharOffset(iLine, static_cast<int>((k - nEntryBefore) * nLineWidth), iMark);
}

std::size_t LINETABLE::size() const {
    return static_cast<std::size_t>(nTotalLine);
}
