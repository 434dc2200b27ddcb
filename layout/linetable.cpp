#include "layout/linetable.h"

#include "layout/document.h"
#include "layout/textblock.h"
#include "layout/view.h"
#include "platform/bytestream.h"

#include <climits>

std::vector<std::int32_t> fpLine(1);
int nTotalLine;

// State of one build, carried from block to block.
static int nchar;             // characters in the current screen line so far
static int nLineWidth;        // characters per screen line: nCharPerLine, and 1 for 0
static long long fpAvailable; // offset of the end of the bytes read so far
static long long fpDeferred;  // a break after a unit whose last byte is not read yet, or 0

static void StoreBreak(std::int32_t fpBreak) {
    if (nTotalLine == INT_MAX) // the table is full; only a file of ~2 GiB of breaks gets here
        return;
    if (nTotalLine == static_cast<int>(fpLine.size()))
        fpLine.push_back(fpBreak);
    else
        fpLine[nTotalLine] = fpBreak;
    nTotalLine++;
}

// A break: the next screen line begins at fpBreak. A unit whose second byte lies beyond what
// has been read waits until that byte turns up; at the end of the file it never does, and the
// lead byte or CR that was the last byte records no break.
static void RecordBreak(long long fpBreak) {
    if (fpBreak > fpAvailable)
        fpDeferred = fpBreak;
    else
        StoreBreak(static_cast<std::int32_t>(fpBreak));
}

// Steps 4 to 8 for the characters and CR pairs that begin in one block at fpBlock: a character
// counts towards the screen line and the nLineWidth-th one breaks it right after itself; a CR
// pair breaks it after the byte that follows the CR.
static void LayOutBlock(const TEXTBLOCK* block, long long fpBlock) {
    std::uint64_t chars = block->charStarts;
    std::uint64_t crs = block->crStarts;
    for (;;) {
        const std::uint64_t beforeCr = crs ? (crs & -crs) - 1 : ~0ull;
        std::uint64_t counted = chars & beforeCr;
        const int nCounted = __builtin_popcountll(counted);
        if (nchar + nCounted >= nLineWidth) {
            for (int skip = nLineWidth - nchar - 1; skip > 0; --skip)
                counted &= counted - 1;
            const int last = __builtin_ctzll(counted); // the character that fills the line
            RecordBreak(fpBlock + last + 1 + ((block->takesNext >> last) & 1));
            nchar = 0;
            chars &= ~((2ull << last) - 1);
            continue;
        }
        if (!crs) {
            nchar += nCounted;
            return;
        }
        const int cr = __builtin_ctzll(crs);
        RecordBreak(fpBlock + cr + 2);
        nchar = 0;
        chars &= ~((2ull << cr) - 1);
        crs &= ~((2ull << cr) - 1);
    }
}

// One pass over the file, a buffer at a time, each buffer divided into characters 64 bytes at
// a time. The result is exactly that of reading the file byte by byte and counting characters.
void SetLineTable() {
    nchar = 0;
    nLineWidth = nCharPerLine > 1 ? nCharPerLine : 1;
    fpAvailable = 0;
    fpDeferred = 0;
    BYTESTREAM fp = OpenByteStream(FileName);
    // Room for a screen line per 32 bytes at once: a table grown by doubling would leave the
    // copies it outgrew behind in the heap, and pages no entry reaches are never touched.
    fpLine.reserve(static_cast<std::size_t>(StreamSize(fp) / 32) + 1);
    fpLine[0] = 0;
    nTotalLine = 1;
    bool bSecondByte = false; // the next byte belongs to a unit begun before it
    const unsigned char* lpBytes;
    for (int cbRead; (cbRead = ReadBlock(fp, &lpBytes)) > 0;) {
        const long long fpRead = fpAvailable;
        fpAvailable += cbRead;
        if (fpDeferred) {
            StoreBreak(static_cast<std::int32_t>(fpDeferred));
            fpDeferred = 0;
        }
        for (int i = 0; i < cbRead; i += 64) {
            const int cbBlock = cbRead - i < 64 ? cbRead - i : 64;
            TEXTBLOCK block;
            bSecondByte = DivideTextBlock(lpBytes + i, cbBlock, bSecondByte, &block);
            LayOutBlock(&block, fpRead + i);
        }
    }
    CloseByteStream(fp);
}
