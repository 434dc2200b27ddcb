#include "layout/linetable.h"

#include "document/docindex.h"
#include "document/stretchread.h"
#include "layout/openbook.h"
#include "platform/bytestream.h"
#include "text/textunit.h"

#include <algorithm>
#include <climits>
#include <vector>

LINETABLE fpLine;
int nTotalLine;

static int nLineWidth; // characters per screen line, as laid out last
// While the index is being built: the entries laid out so far, byte by byte from the start of
// the file, and the reading behind them, open until it meets the end.
static std::vector<std::int32_t> fpEarlyLine;
static BYTESTREAM fpEarly;
static int nEarlyChar; // characters of the screen line the reading is in

// The file as read behind the entries, open from the first such read until the next layout
// from a new index or the Close: entries read one after another then cost no open.
static BYTESTREAM fpText;

// For a width above the widest a window lays out, the index keeps no counts: the screen lines
// ended at each checkpoint at that width are counted once, from the file, when it is laid out.
static std::vector<std::int64_t> nWideLineEnded;

static void ForgetScan() {
    ForgetStretch();
    if (fpText) {
        CloseByteStream(fpText);
        fpText = nullptr;
    }
}

static void CloseEarly() {
    if (fpEarly) {
        CloseByteStream(fpEarly);
        fpEarly = nullptr;
    }
}

// Entries up to nWanted, or all there are, a unit at a time: a screen line breaks after its
// nLineWidth-th character and after each line end.
static void LayOutEarlyLines(std::size_t nWanted) {
    TEXTUNIT unit;
    while (fpEarly && fpEarlyLine.size() < nWanted) {
        const UNITKIND nKind = ReadTextUnit(FileReading, fpEarly, &unit);
        if (nKind == UNIT_END) {
            CloseEarly();
            break;
        }
        if (nKind == UNIT_LINEEND || ++nEarlyChar == nLineWidth) {
            fpEarlyLine.push_back(StreamOffset(fpEarly));
            nEarlyChar = 0;
        }
    }
    nTotalLine = static_cast<int>(fpEarlyLine.size());
}

// The screen and the line after it: enough to tell whether the document is longer than the
// window.
static void LayOutFirstScreen(int nScreenLine) {
    CloseEarly();
    fpEarlyLine.assign(1, 0);
    fpEarly = OpenBookStream(hBookFile);
    nEarlyChar = 0;
    LayOutEarlyLines(static_cast<std::size_t>(std::max(nScreenLine, 0)) + 1);
}

BOOL LayOutLineTableTo(int nEntry) {
    if (!DocumentIndexPending() || nEntry <= nTotalLine)
        return FALSE;
    const int nBefore = nTotalLine;
    LayOutEarlyLines(static_cast<std::size_t>(nEntry));
    return nTotalLine != nBefore;
}

// The screen lines ended at checkpoint j at the width laid out.
static std::int64_t LineEndedAt(std::size_t j) {
    if (nLineWidth <= nMaxCharPerLine)
        return Index.Checkpoint[j].nLineEnded[nLineWidth - 1];
    return nWideLineEnded[j];
}

static BYTESTREAM TextStream() {
    if (!fpText)
        fpText = OpenBookStream(hBookFile);
    return fpText;
}

// A width the index keeps no counts for: one reading of the whole file, a stretch at a time.
static std::int64_t CountWideLineEnds() {
    const std::size_t nCheckpoint = Index.Checkpoint.size();
    nWideLineEnded.assign(nCheckpoint, 0);
    std::int64_t nLineEnded = 0;
    for (std::size_t j = 0; j < nCheckpoint; j++) {
        nWideLineEnded[j] = nLineEnded;
        nLineEnded += CountLineEnds(&Index, FileReading, TextStream(), static_cast<std::int64_t>(j),
                                    nLineWidth);
    }
    return nLineEnded;
}

void LayOutLineTable(int nWidth, int nScreenLine) {
    nLineWidth = nWidth > 1 ? nWidth : 1;
    if (DocumentIndexPending()) {
        LayOutFirstScreen(nScreenLine);
        return;
    }
    fpEarlyLine = {};
    CloseEarly();
    nWideLineEnded = {};
    ForgetStretch();
    const std::int64_t nLineEnded =
        nLineWidth <= nMaxCharPerLine ? Index.nLineEndedAtEnd[nLineWidth - 1] : CountWideLineEnds();
    // Past INT_MAX entries (only a file of ~2 GiB at one character a line) the rest is out of
    // reach, as the counts are 32-bit.
    nTotalLine = nLineEnded < INT_MAX ? static_cast<int>(nLineEnded + 1) : INT_MAX;
}

// FileName opened afresh as the book's file, the one before let go with what was read of it.
static void ReopenBook() {
    ForgetScan();
    OpenNamedBook();
}

static void IndexBook(int nWidth) {
    BuildBookIndex();
    LayOutLineTable(nWidth, 0);
}

void SetLineTable(int nWidth) {
    ReopenBook();
    ChooseBookReading();
    IndexBook(nWidth);
}

void SetLineTableIn(TEXTREADING nReading, int nWidth) {
    ReopenBook();
    SetBookReading(nReading);
    IndexBook(nWidth);
}

void StartLineTable(HWND hwnd, int nWidth, int nScreenLine) {
    ChooseBookReading();
    StartDocumentIndex(hwnd);
    ForgetScan();
    LayOutLineTable(nWidth, nScreenLine);
}

void LayOutLineTableStart(int nWidth, int nEntry) {
    StopLineTable();
    ChooseBookReading();
    nLineWidth = nWidth > 1 ? nWidth : 1;
    LayOutFirstScreen(nEntry - 1);
}

BOOL EndLineTable(LPARAM lPass) {
    if (!TakeDocumentIndex(lPass))
        return FALSE;
    ForgetScan();
    LayOutLineTable(nLineWidth, 0);
    return TRUE;
}

void StopLineTable() {
    fpEarlyLine = {};
    CloseEarly();
    ForgetScan();
}

// Entry k begins where the k-th screen line ends: in the stretch after the last checkpoint by
// which fewer than k have ended.
std::int32_t LINETABLE::operator[](long long k) const {
    if (!fpEarlyLine.empty())
        return fpEarlyLine[static_cast<std::size_t>(k)];
    if (k <= 0 || Index.Checkpoint.empty())
        return 0;
    const std::size_t lo = LastCheckpointBelow(&Index, k, LineEndedAt);
    return FindLineStart(&Index, FileReading, TextStream(), static_cast<std::int64_t>(lo),
                         LineEndedAt(lo), nLineWidth, k);
}

std::size_t LINETABLE::size() const {
    return static_cast<std::size_t>(nTotalLine);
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
