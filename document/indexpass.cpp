#include "document/indexpass.h"

#include "document/threads.h"
#include "platform/bytestream.h"
#include "text/textblock.h"

#include <algorithm>
#include <mutex>

int cbIndexChunk = 1 << 20;
int (*lpfnReadIndexPiece)(BYTESTREAM, std::int32_t, unsigned char*, int) = ReadBytesAt;

// A chunk is read a piece at a time into its thread's buffer, small enough to stay in its
// caches, and a stop is seen between two pieces; with each piece, the few bytes after it that
// its last unit may take.
constexpr int cbPiece = 64 << 10;
constexpr int cbMostAhead = 3;

// One chunk as a thread leaves it. Where the chunk begins, how many of its first bytes belong to
// a unit begun before it is not known until the chunks before it are joined; but soon the
// division no longer depends on it (in GB2312 once a byte below 0xA1 that is not a CR has been
// met, in UTF-8 past the first few bytes). So the chunk is divided every way until they all
// agree at a 64-byte block's end (at once, in text of any sort but a run of lead bytes and CRs
// as long as the chunk), and from there on once. The join divides the bytes before that point
// from the state it then knows: from the few kept here, or read again when there were more, so
// that no chunk keeps more than a block whatever the file.
struct CHUNK {
    int cbUnsettled;
    int cbUnsettledAhead; // kept after them, for their last unit
    unsigned char Unsettled[64 + cbMostAhead];
    STRETCH Settled; // from there to the chunk's end
    int cbRead;      // fewer than the chunk's size: the file has shrunk since the open
    bool bDone;      // set and read through ChunkDone: the threads meet on it
};

static std::atomic_ref<bool> ChunkDone(CHUNK* lpChunk) {
    return std::atomic_ref<bool>(lpChunk->bDone);
}

// One build: its chunks, who works on which, and how far the join has come.
struct PASS {
    DOCINDEX* lpIndex;
    TEXTREADING nReading;
    BYTESTREAM fp;
    std::int32_t cbFile; // as the open found it; the index's cbText ends where a read came short
    const std::atomic<bool>* lpbStop;
    int nChunk;
    // Pages of their own, like the index: what a pass held goes back to the system with it.
    std::vector<CHUNK, platform::PageAllocator<CHUNK>> Chunk;
    std::atomic<int> iNextChunk;
    std::mutex joining;       // held by the one thread that joins at a time
    std::atomic<int> nJoined; // the chunks joined, in order
    std::atomic<bool> bCut;   // a chunk came short: the chunks after it are not needed
    JOINED joined;            // under joining
    std::atomic<int> nChapterLeft;
};

static bool Stopped(const PASS* lpPass) {
    return (lpPass->lpbStop != nullptr && lpPass->lpbStop->load()) || lpPass->bCut.load();
}

static std::int64_t ChunkByte(int iChunk) {
    return static_cast<std::int64_t>(iChunk) * cbIndexChunk;
}

static int ChunkSize(const PASS* lpPass, int iChunk) {
    return static_cast<int>(
        std::min<std::int64_t>(cbIndexChunk, lpPass->cbFile - ChunkByte(iChunk)));
}

// Up to cbWanted bytes at fpRead, and after them the bytes of the text a unit may take, as far
// as the file as opened goes: the bytes got before the ones after, which go to *lpcbAhead.
static int ReadPiece(const PASS* lpPass, std::int64_t fpRead, unsigned char* lpBuffer, int cbWanted,
                     int* lpcbAhead) {
    const int cbAheadWanted = static_cast<int>(std::clamp<std::int64_t>(
        lpPass->cbFile - fpRead - cbWanted, 0, MostCarried(lpPass->nReading)));
    const int cbGot = lpfnReadIndexPiece(lpPass->fp, static_cast<std::int32_t>(fpRead), lpBuffer,
                                         cbWanted + cbAheadWanted);
    *lpcbAhead = std::max(0, cbGot - cbWanted);
    return std::min(cbGot, cbWanted);
}

static void ScanChunk(PASS* lpPass, int iChunk, unsigned char* lpBuffer) {
    CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
    CHECKPOINT* lpCheckpoint = lpPass->lpIndex->Checkpoint.data();
    const TEXTREADING nReading = lpPass->nReading;
    const std::int64_t fpChunk = ChunkByte(iChunk);
    const int cbChunk = ChunkSize(lpPass, iChunk);
    bool bSettled = iChunk == 0;
    // Every way of dividing, by the bytes carried into the chunk, until they agree.
    int cbCarriedWay[4];
    int nWay = 0;
    for (int cb = 0; cb <= MostCarried(nReading); cb++)
        if (UnitCanBeginAt(nReading, fpChunk + cb))
            cbCarriedWay[nWay++] = cb;
    StartStretch(&lpChunk->Settled, nReading, fpChunk, TextStart(nReading), &lpPass->nChapterLeft);
    lpChunk->cbRead = 0;
    lpChunk->cbUnsettled = 0;
    lpChunk->cbUnsettledAhead = 0;
    while (lpChunk->cbRead < cbChunk && !Stopped(lpPass)) {
        const std::int64_t fpRead = fpChunk + lpChunk->cbRead;
        const int cbWanted = std::min(cbPiece, cbChunk - lpChunk->cbRead);
        int cbAhead;
        const int cbGot = ReadPiece(lpPass, fpRead, lpBuffer, cbWanted, &cbAhead);
        lpChunk->cbRead += cbGot;
        int i = 0;
        while (!bSettled && i < cbGot) {
            const int cbBlock = std::min(64, cbGot - i);
            TEXTBLOCK block;
            bSettled = true;
            for (int w = 0; w < nWay; w++) {
                cbCarriedWay[w] =
                    DivideTextBlock(nReading, lpBuffer + i, cbBlock, cbGot - i - cbBlock + cbAhead,
                                    cbCarriedWay[w], &block);
                bSettled = bSettled && cbCarriedWay[w] == cbCarriedWay[0];
            }
            i += cbBlock;
            if (bSettled)
                StartStretch(&lpChunk->Settled, nReading, fpRead + i, cbCarriedWay[0],
                             &lpPass->nChapterLeft);
        }
        const int cbKept = std::min(cbGot + cbAhead, i + cbMostAhead);
        if (lpChunk->cbUnsettled + i <= 64) {
            std::copy(lpBuffer, lpBuffer + cbKept, lpChunk->Unsettled + lpChunk->cbUnsettled);
            lpChunk->cbUnsettledAhead = cbKept - i;
        }
        lpChunk->cbUnsettled += i;
        // Past a short read the text ends where the read did: units cut off there count for
        // nothing.
        const std::int32_t cbText =
            cbGot < cbWanted ? static_cast<std::int32_t>(fpRead + cbGot) : lpPass->cbFile;
        ScanBytes(&lpChunk->Settled, lpCheckpoint, cbText, lpBuffer + i, fpRead + i, cbGot - i,
                  cbAhead);
        if (cbGot < cbWanted)
            break;
    }
}

// The bytes of a chunk before its division settled, divided from the state the join knows: the
// block kept, or the bytes read again. A read again that comes short cuts the text there.
static BOOL JoinUnsettled(PASS* lpPass, const CHUNK* lpChunk, std::int64_t fpChunk,
                          unsigned char* lpBuffer) {
    DOCINDEX* lpIndex = lpPass->lpIndex;
    STRETCH unsettled;
    StartStretch(&unsettled, lpPass->nReading, fpChunk, lpPass->joined.cbCarried,
                 &lpPass->nChapterLeft);
    BOOL bWhole = TRUE;
    if (lpChunk->cbUnsettled <= 64) {
        ScanBytes(&unsettled, lpIndex->Checkpoint.data(), lpIndex->cbText, lpChunk->Unsettled,
                  fpChunk, lpChunk->cbUnsettled, lpChunk->cbUnsettledAhead);
    } else {
        for (int cbDone = 0; cbDone < lpChunk->cbUnsettled && bWhole && !Stopped(lpPass);) {
            const int cbWanted = std::min(cbPiece, lpChunk->cbUnsettled - cbDone);
            const std::int64_t fpRead = fpChunk + cbDone;
            int cbAhead;
            const int cbGot = ReadPiece(lpPass, fpRead, lpBuffer, cbWanted, &cbAhead);
            if (cbGot < cbWanted) {
                lpIndex->cbText = static_cast<std::int32_t>(fpRead + cbGot);
                bWhole = FALSE;
                cbAhead = 0;
            }
            ScanBytes(&unsettled, lpIndex->Checkpoint.data(), lpIndex->cbText, lpBuffer, fpRead,
                      cbGot, cbAhead);
            cbDone += cbGot;
        }
    }
    JoinStretch(lpIndex, &unsettled, &lpPass->joined, CheckpointAtOrAfter(lpIndex->cbText));
    return bWhole;
}

// Joins chunk nJoined, which is done, to those before it.
static void JoinChunk(PASS* lpPass, unsigned char* lpBuffer) {
    DOCINDEX* lpIndex = lpPass->lpIndex;
    const int iChunk = lpPass->nJoined.load();
    CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
    const std::int64_t fpChunk = ChunkByte(iChunk);
    BOOL bShort = lpChunk->cbRead < ChunkSize(lpPass, iChunk);
    if (bShort)
        lpIndex->cbText = static_cast<std::int32_t>(fpChunk + lpChunk->cbRead);
    if (!JoinUnsettled(lpPass, lpChunk, fpChunk, lpBuffer))
        bShort = TRUE;
    else if (lpChunk->cbUnsettled < lpChunk->cbRead) // the ways agreed: the state is the same
        JoinStretch(lpIndex, &lpChunk->Settled, &lpPass->joined,
                    CheckpointAtOrAfter(lpIndex->cbText));
    if (bShort)
        lpPass->bCut = true;
    lpPass->nJoined = iChunk + 1;
}

// Whichever thread finishes a chunk joins every chunk done in order, if no other thread is
// joining: nobody waits for the join and nothing wakes anybody. A thread that finds the join
// taken leaves its chunk to the thread in there, which looks once more after it lets go.
static void JoinDoneChunks(PASS* lpPass, unsigned char* lpBuffer) {
    for (;;) {
        {
            const std::unique_lock hold(lpPass->joining, std::try_to_lock);
            if (!hold.owns_lock())
                return;
            while (lpPass->nJoined < lpPass->nChunk && !Stopped(lpPass) &&
                   ChunkDone(&lpPass->Chunk[static_cast<std::size_t>(lpPass->nJoined.load())]))
                JoinChunk(lpPass, lpBuffer);
        }
        const int iNext = lpPass->nJoined.load();
        if (iNext >= lpPass->nChunk || Stopped(lpPass) ||
            !ChunkDone(&lpPass->Chunk[static_cast<std::size_t>(iNext)]))
            return;
    }
}

static void ScanChunks(void* lpParameter) {
    auto* lpPass = static_cast<PASS*>(lpParameter);
    unsigned char Buffer[cbPiece + cbMostAhead];
    for (;;) {
        const int iChunk = lpPass->iNextChunk.fetch_add(1);
        if (iChunk >= lpPass->nChunk || Stopped(lpPass))
            return;
        ScanChunk(lpPass, iChunk, Buffer);
        ChunkDone(&lpPass->Chunk[static_cast<std::size_t>(iChunk)]) = true;
        JoinDoneChunks(lpPass, Buffer);
    }
}

BOOL BuildDocumentIndex(DOCINDEX* lpIndex, HBOOKFILE hFile, const std::atomic<bool>* lpbStop,
                        TEXTREADING nReading) {
    PASS pass;
    pass.lpIndex = lpIndex;
    pass.nReading = nReading;
    pass.fp = OpenBookStream(hFile);
    pass.lpbStop = lpbStop;
    pass.cbFile = StreamSize(pass.fp);
    lpIndex->cbText = pass.cbFile;
    lpIndex->Checkpoint.assign(
        static_cast<std::size_t>(std::max<std::int64_t>(1, CheckpointAtOrAfter(pass.cbFile))),
        CHECKPOINT{});
    pass.nChunk = static_cast<int>((static_cast<std::int64_t>(pass.cbFile) + cbIndexChunk - 1) /
                                   cbIndexChunk);
    pass.Chunk.resize(static_cast<std::size_t>(pass.nChunk));
    pass.iNextChunk = 0;
    pass.nJoined = 0;
    pass.bCut = false;
    pass.joined = JOINED{};
    pass.nChapterLeft = cChapterHeld;
    lpIndex->Chapter.clear();
    RunOnThreads(ScanChunks, &pass, pass.nChunk);
    // Every thread is gone: what is done and not yet joined is joined here.
    unsigned char Buffer[cbPiece + cbMostAhead];
    JoinDoneChunks(&pass, Buffer);
    CloseByteStream(pass.fp);
    if ((lpbStop != nullptr && lpbStop->load()) || (!pass.bCut && pass.nJoined < pass.nChunk))
        return FALSE;
    // Past a short read no checkpoint is needed.
    lpIndex->Checkpoint.resize(
        static_cast<std::size_t>(std::max<std::int64_t>(1, CheckpointAtOrAfter(lpIndex->cbText))));
    EndDocumentIndex(lpIndex, &pass.joined);
    return TRUE;
}
