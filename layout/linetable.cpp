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
// While the index is being built: the entries laid out so far, byte by byte from the start of
// the file, and the reading behind them, open until it meets the end.
static std::vector<std::int32_t> fpEarlyLine;
static BYTESTREAM fpEarly;
static int nEarlyChar; // characters of the screen line the reading is in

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

static void ForgetScan() {
    bScanKept = false;
    if (fpText) {
        CloseByteStream(fpText);
        fpText = nullptr;
    }
}

// A text line of nChar characters is cut into nChar / nLineWidth full screen lines and what is
// left, which is its last entry: empty when nChar is a multiple of the width, so that the CR pair
// of a full line, or the end of the file after one, has an entry of its own.
static long long EntriesOfLine(int nChar) {
    return nChar / nLineWidth + 1LL;
}

static void CloseEarly() {
    if (fpEarly) {
        CloseByteStream(fpEarly);
        fpEarly = nullptr;
    }
}

// Entries up to nWanted, or all there are, one byte at a time: a lead byte takes the byte after
// it into one character, a CR takes it into a line end, and a screen line breaks after its
// nLineWidth-th character and after each line end.
static void LayOutEarlyLines(std::size_t nWanted) {
    while (fpEarly && fpEarlyLine.size() < nWanted) {
        const int b = ReadByte(fpEarly);
        if (b == -1 || ((b >= 0xA1 || b == 0x0D) && ReadByte(fpEarly) == -1)) {
            CloseEarly();
            break;
        }
        if (b == 0x0D || ++nEarlyChar == nLineWidth) {
            fpEarlyLine.push_back(StreamOffset(fpEarly));
            nEarlyChar = 0;
        }
    }
    nTotalLine = static_cast<int>(fpEarlyLine.size());
}

// The screen and the line after it: enough to tell whether the document is longer than the
// window.
static void LayOutFirstScreen() {
    CloseEarly();
    fpEarlyLine.assign(1, 0);
    fpEarly = OpenByteStream(FileName);
    nEarlyChar = 0;
    LayOutEarlyLines(static_cast<std::size_t>(nLinePerScreen) + 1);
}

BOOL LayOutLineTableTo(int nEntry) {
    if (!DocumentIndexPending() || nEntry <= nTotalLine)
        return FALSE;
    const int nBefore = nTotalLine;
    LayOutEarlyLines(static_cast<std::size_t>(nEntry));
    return nTotalLine != nBefore;
}

void LayOutLineTable() {
    nLineWidth = nCharPerLine > 1 ? nCharPerLine : 1;
    if (DocumentIndexPending()) {
        LayOutFirstScreen();
        return;
    }
    fpEarlyLine = {};
    CloseEarly();
    // Each text line gives nChar / nLineWidth + 1 entries: a block gives its wrap sum at this
    // width and one entry a line.
    const std::size_t nLine = Index.TextLine.size();
    nBlockEntry.clear();
    long long nEntry = 0;
    for (std::size_t iBlock = 0; iBlock * nLinePerBlock < nLine; iBlock++) {
        nBlockEntry.push_back(nEntry);
        const std::size_t iFirst = iBlock * nLinePerBlock;
        const std::size_t iEnd = std::min<std::size_t>(nLine, iFirst + nLinePerBlock);
        nEntry += static_cast<long long>(iEnd - iFirst);
        if (nLineWidth <= nMaxCharPerLine) {
            nEntry += Index.nBlockWrap[iBlock * nMaxCharPerLine +
                                       static_cast<std::size_t>(nLineWidth) - 1];
        } else { // wider than any window lays out: no sums kept
            for (std::size_t i = iFirst; i < iEnd; i++)
                nEntry += Index.TextLine[i].nChar / nLineWidth;
        }
    }
    nBlockEntry.push_back(nEntry);
    // Past INT_MAX entries (only a file of ~2 GiB at one character a line) the rest is out of
    // reach, as the counts are 32-bit.
    nTotalLine = nEntry < INT_MAX ? static_cast<int>(nEntry) : INT_MAX;
}

void SetLineTable() {
    StopDocumentIndex();
    BuildDocumentIndex(&Index, nullptr);
    ForgetScan();
    LayOutLineTable();
}

void StartLineTable(HWND hwnd) {
    StartDocumentIndex(hwnd);
    ForgetScan();
    LayOutLineTable();
}

BOOL EndLineTable(LPARAM lPass) {
    if (!TakeDocumentIndex(lPass))
        return FALSE;
    LayOutLineTable();
    return TRUE;
}

void StopLineTable() {
    StopDocumentIndex();
    CloseEarly();
    ForgetScan();
}

// Where character iChar of text line iLine begins: from the last mark in the line at or before
// it, or from the last read when that lies between, reading on a character at a time. A file that
// has changed since its index gives what it gives, and no read is kept.
static std::int32_t CharOffset(std::size_t iLine, int iChar) {
    const TEXTLINE& line = Index.TextLine[iLine];
    if (iChar == 0)
        return line.fpStart;
    const std::int32_t fpEnd =
        iLine + 1 < Index.TextLine.size() ? Index.TextLine[iLine + 1].fpStart : Index.cbText;
    // The marks whose byte lies in the line; the last may stand for the next line's first unit.
    const auto first = Index.Mark.begin() + (line.fpStart + nBytePerMark - 1) / nBytePerMark;
    auto end = Index.Mark.begin() + (fpEnd - 1) / nBytePerMark + 1;
    if (end > first && (end - 1)->fpUnit >= fpEnd)
        --end;
    const auto after =
        std::upper_bound(first, end, iChar, [](int i, const MARK& mark) { return i < mark.iChar; });
    int iFrom = 0;
    std::int32_t fpFrom = line.fpStart;
    if (after != first) {
        iFrom = (after - 1)->iChar;
        fpFrom = (after - 1)->fpUnit;
    }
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
    if (!fpEarlyLine.empty())
        return fpEarlyLine[static_cast<std::size_t>(k)];
    const std::size_t nBlock = nBlockEntry.size() - 1;
    const auto block = static_cast<std::size_t>(
        std::upper_bound(nBlockEntry.begin(), nBlockEntry.begin() + nBlock, k) -
        nBlockEntry.begin() - 1);
    std::size_t iLine = block * nLinePerBlock;
    long long nEntryBefore = nBlockEntry[block];
    while (iLine + 1 < Index.TextLine.size() &&
           nEntryBefore + EntriesOfLine(Index.TextLine[iLine].nChar) <= k) {
        nEntryBefore += EntriesOfLine(Index.TextLine[iLine].nChar);
        iLine++;
    }
    return CharOffset(iLine, static_cast<int>((k - nEntryBefore) * nLineWidth));
}

std::size_t LINETABLE::size() const {
    return static_cast<std::size_t>(nTotalLine);
}
