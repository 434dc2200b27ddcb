#include "layout/docindex.h"

#include "layout/document.h"
#include "layout/textblock.h"
#include "platform/bytestream.h"

std::deque<TEXTLINE> TextLine;
std::vector<std::int32_t> fpMark;
std::vector<std::int32_t> iBlockMark;

// State of one build, carried from block to block.
static int nchar;             // characters since the current text line's start or its last mark
static int nMarkInLine;       // marks of the current text line so far
static long long fpAvailable; // offset of the end of the bytes read so far
static long long fpDeferred;  // a mark or line end after a unit whose last byte is not read yet
static bool bDeferredLineEnd; // fpDeferred ends a text line rather than placing a mark
static int nDeferredLineChar; // the characters of the text line that fpDeferred ends

static int CharsInLine() {
    return nMarkInLine * nCharPerMark + nchar;
}

static void StartTextLine(std::int32_t fpStart) {
    if (TextLine.size() % nLinePerBlock == 0)
        iBlockMark.push_back(static_cast<std::int32_t>(fpMark.size()));
    TextLine.push_back({fpStart, 0});
    nMarkInLine = 0;
}

static void EndTextLine(std::int32_t fpNext, int nLineChar) {
    TextLine.back().nChar = nLineChar;
    StartTextLine(fpNext);
}

// A unit whose second byte lies beyond what has been read waits until that byte turns up; at the
// end of the file it never does, and the lead byte or CR that was the last byte counts for
// nothing.
static void RecordMark(long long fpAfterChar) {
    nMarkInLine++;
    if (fpAfterChar > fpAvailable) {
        fpDeferred = fpAfterChar;
        bDeferredLineEnd = false;
    } else {
        fpMark.push_back(static_cast<std::int32_t>(fpAfterChar));
    }
}

static void RecordLineEnd(long long fpAfterPair) {
    if (fpAfterPair > fpAvailable) {
        fpDeferred = fpAfterPair;
        bDeferredLineEnd = true;
        nDeferredLineChar = CharsInLine();
    } else {
        EndTextLine(static_cast<std::int32_t>(fpAfterPair), CharsInLine());
    }
}

static void ConfirmDeferred() {
    if (bDeferredLineEnd)
        EndTextLine(static_cast<std::int32_t>(fpDeferred), nDeferredLineChar);
    else
        fpMark.push_back(static_cast<std::int32_t>(fpDeferred));
    fpDeferred = 0;
}

// The characters and CR pairs that begin in one block at fpBlock, as the byte-wise reading
// counts them: a character counts towards the text line, and the nCharPerMark-th one since the
// last mark places a mark right after itself; a CR pair ends the text line after the byte that
// follows the CR.
static void IndexBlock(const TEXTBLOCK* block, long long fpBlock) {
    std::uint64_t chars = block->charStarts;
    std::uint64_t crs = block->crStarts;
    for (;;) {
        const std::uint64_t beforeCr = crs ? (crs & -crs) - 1 : ~0ull;
        std::uint64_t counted = chars & beforeCr;
        const int nCounted = __builtin_popcountll(counted);
        if (nchar + nCounted >= nCharPerMark) {
            for (int skip = nCharPerMark - nchar - 1; skip > 0; --skip)
                counted &= counted - 1;
            const int last = __builtin_ctzll(counted); // the character that completes the mark
            nchar = 0;
            RecordMark(fpBlock + last + 1 + ((block->takesNext >> last) & 1));
            chars &= ~((2ull << last) - 1);
            continue;
        }
        if (!crs) {
            nchar += nCounted;
            return;
        }
        const int cr = __builtin_ctzll(crs);
        nchar += nCounted;
        RecordLineEnd(fpBlock + cr + 2);
        nchar = 0;
        chars &= ~((2ull << cr) - 1);
        crs &= ~((2ull << cr) - 1);
    }
}

// One pass over the file, a buffer at a time, each buffer divided into characters 64 bytes at
// a time. The result is exactly that of reading the file byte by byte and counting characters.
void BuildDocumentIndex() {
    // The last document's index goes first, so that two are never held at once.
    TextLine = {};
    fpMark = {};
    iBlockMark = {};
    nchar = 0;
    fpAvailable = 0;
    fpDeferred = 0;
    BYTESTREAM fp = OpenByteStream(FileName);
    // Room for every mark the file can hold at once: the marks stay one array, and pages no mark
    // reaches are never touched.
    fpMark.reserve(static_cast<std::size_t>(StreamSize(fp) / nCharPerMark));
    StartTextLine(0);
    bool bSecondByte = false; // the next byte belongs to a unit begun before it
    const unsigned char* lpBytes;
    for (int cbRead; (cbRead = ReadBlock(fp, &lpBytes)) > 0;) {
        const long long fpRead = fpAvailable;
        fpAvailable += cbRead;
        if (fpDeferred)
            ConfirmDeferred();
        for (int i = 0; i < cbRead; i += 64) {
            const int cbBlock = cbRead - i < 64 ? cbRead - i : 64;
            TEXTBLOCK block;
            bSecondByte = DivideTextBlock(lpBytes + i, cbBlock, bSecondByte, &block);
            IndexBlock(&block, fpRead + i);
        }
    }
    CloseByteStream(fp);
    // What follows the last CR pair is the last text line. A CR that is the last byte ends no
    // line, and a lead byte that is the last byte is no character.
    if (fpDeferred && bDeferredLineEnd)
        TextLine.back().nChar = nDeferredLineChar;
    else
        TextLine.back().nChar = CharsInLine() - (bSecondByte ? 1 : 0);
}
