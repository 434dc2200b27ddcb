#include "document/indexpass.h"

#include "document/seam.h"
#include "document/threads.h"
#include "platform/bytestream.h"
#include "text/textblock.h"

#include <algorithm>
#include <mutex>

// A chunk is read a piece at a time into its thread's buffer, small enough to stay in its
// caches, and a stop is seen between two pieces; with each piece, the few bytes after it that
// its last unit may take.
constexpr int cbPiece = 64 << 10;

// One chunk as the threads leave it. Where the chunk begins, how many of its first bytes belong
// to a unit begun before it is not known until the chunk before it is divided; but soon the
// division no longer depends on it (in GB2312 once a byte below 0xA1 that is not a CR has been
// met, in UTF-8 past the first few bytes). So the chunk's first bytes are divided every way
// until the ways agree at a 64-byte block's end, and from there on once, counted; the join
// divides the bytes before that point from the state it then knows, from the block kept here or
// read again. When the ways still disagree after a sixty-fourth of the chunk (a run of lead
// bytes and CRs), the chunk is only divided, every way, for the state each leaves at its end;
// once the chunks before it have told which way is right, any thread divides and counts it
// again from that state. So the join reads little of any chunk, whatever the file, and no
// chunk keeps more than a block.
struct CHUNK {
    int cbUnsettled;
    int cbUnsettledAhead; // kept after them, for their last unit
    unsigned char Unsettled[64 + cbMostCarried];
    STRETCH Settled; // from there to the chunk's end
    int cbRead;      // fewer than the chunk's size: the file has shrunk since the open
    // The ways it was divided: the bytes carried in, and out at its end; bRescan when the ways
    // did not agree and it is to be read again from cbCarriedIn, once that is known.
    int nWay;
    int cbWayIn[4];
    int cbWayOut[4];
    bool bRescan;
    int cbCarriedIn;
    // Set and read through Flag: the threads meet on them.
    bool bDivided; // every way: its state at the end is known for each state at its start
    bool bDone;    // ready for the join
};

static std::atomic_ref<bool> Flag(bool* lpb) {
    return std::atomic_ref<bool>(*lpb);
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
    // The chunks whose state at their start is known, in order, under chaining; those of them
    // to be read again, in Rescan, taken from iNextRescan on.
    std::mutex chaining;
    std::atomic<int> nChained;
    int cbChained; // the state at the end of the last chunk chained
    std::vector<int, platform::PageAllocator<int>> Rescan;
    std::atomic<int> nRescan;
    std::atomic<int> iNextRescan;
    // Counts every chunk divided, which a thread waiting for a chunk to read again waits on.
    std::atomic<int> nDivided;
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
    return static_cast<std::int64_t>(iChunk) * Seam.cbIndexChunk;
}

static int ChunkSize(const PASS* lpPass, int iChunk) {
    return static_cast<int>(
        std::min<std::int64_t>(Seam.cbIndexChunk, lpPass->cbFile - ChunkByte(iChunk)));
}

// Up to cbWanted bytes at fpRead, and after them the bytes of the text a unit may take, as far
// as the file as opened goes: the bytes got before the ones after, which go to *lpcbAhead.
static int ReadPiece(const PASS* lpPass, std::int64_t fpRead, unsigned char* lpBuffer, int cbWanted,
                     int* lpcbAhead) {
    const int cbAheadWanted = static_cast<int>(std::clamp<std::int64_t>(
        lpPass->cbFile - fpRead - cbWanted, 0, MostCarried(lpPass->nReading)));
    const int cbGot = Seam.lpfnReadIndexPiece(lpPass->fp, static_cast<std::int32_t>(fpRead),
                                              lpBuffer, cbWanted + cbAheadWanted);
    *lpcbAhead = std::max(0, cbGot - cbWanted);
    return std::min(cbGot, cbWanted);
}

// Reads the chunk and divides it from its start: every way it may begin when cbCarriedIn is
// below 0, or from cbCarriedIn.
static void ScanChunk(PASS* lpPass, int iChunk, unsigned char* lpBuffer, int cbCarriedIn) {
    CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
    CHECKPOINT* lpCheckpoint = lpPass->lpIndex->Checkpoint.data();
    const TEXTREADING nReading = lpPass->nReading;
    const std::int64_t fpChunk = ChunkByte(iChunk);
    const int cbChunk = ChunkSize(lpPass, iChunk);
    lpChunk->nWay = 0;
    if (cbCarriedIn >= 0)
        lpChunk->cbWayIn[lpChunk->nWay++] = cbCarriedIn;
    else
        for (int cb = 0; cb <= MostCarried(nReading); cb++)
            if (UnitCanBeginAt(nReading, fpChunk + cb))
                lpChunk->cbWayIn[lpChunk->nWay++] = cb;
    std::copy(lpChunk->cbWayIn, lpChunk->cbWayIn + lpChunk->nWay, lpChunk->cbWayOut);
    lpChunk->bRescan = false;
    StartStretch(&lpChunk->Settled, nReading, fpChunk, lpChunk->cbWayIn[0], &lpPass->nChapterLeft);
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
        if (fpRead == fpChunk && lpChunk->nWay > 1) {
            // As far as the join may divide alone without holding up the pass: a line of
            // hanzi in GB2312 is such a run.
            const int cbMostUnsettled = std::min(cbGot, std::max(64, Seam.cbIndexChunk / 64));
            bool bSettled = false;
            while (!bSettled && i < cbMostUnsettled) {
                const int cbBlock = std::min(64, cbGot - i);
                TEXTBLOCK block;
                bSettled = true;
                for (int w = 0; w < lpChunk->nWay; w++) {
                    lpChunk->cbWayOut[w] = DivideTextBlock(nReading, lpBuffer + i, cbBlock,
                                                           cbGot - i - cbBlock + cbAhead,
                                                           lpChunk->cbWayOut[w], &block);
                    bSettled = bSettled && lpChunk->cbWayOut[w] == lpChunk->cbWayOut[0];
                }
                i += cbBlock;
            }
            if (i <= 64) {
                const int cbKept = std::min(cbGot + cbAhead, i + cbMostCarried);
                std::copy(lpBuffer, lpBuffer + cbKept, lpChunk->Unsettled);
                lpChunk->cbUnsettledAhead = cbKept - i;
            }
            lpChunk->cbUnsettled = i;
            StartStretch(&lpChunk->Settled, nReading, fpRead + i, lpChunk->cbWayOut[0],
                         &lpPass->nChapterLeft);
            lpChunk->bRescan = !bSettled && i < cbChunk;
        }
        if (lpChunk->bRescan) {
            CarryEveryWay(nReading, lpBuffer + i, cbGot - i, cbAhead, lpChunk->nWay,
                          lpChunk->cbWayOut);
        } else {
            // Past a short read the text ends where the read did: units cut off there count
            // for nothing.
            const std::int32_t cbText =
                cbGot < cbWanted ? static_cast<std::int32_t>(fpRead + cbGot) : lpPass->cbFile;
            ScanBytes(&lpChunk->Settled, lpCheckpoint, cbText, lpBuffer + i, fpRead + i, cbGot - i,
                      cbAhead);
        }
        if (cbGot < cbWanted)
            break;
    }
}

// The state at the chunk's end when cbCarriedIn bytes at its start belong to a unit begun
// before it.
static int CarriedOut(const CHUNK* lpChunk, int cbCarriedIn) {
    if (!lpChunk->bRescan && lpChunk->cbUnsettled < lpChunk->cbRead)
        return lpChunk->Settled.cbCarried; // the ways agreed
    int w = 0;
    while (w + 1 < lpChunk->nWay && lpChunk->cbWayIn[w] != cbCarriedIn)
        w++;
    return lpChunk->cbWayOut[w];
}

// Every chunk divided in order after those chained is chained: the state at its start is the
// one the chunk before it leaves, and if it is to be read again, it can be now.
static void ChainDividedChunks(PASS* lpPass) {
    const std::lock_guard hold(lpPass->chaining);
    for (int k = lpPass->nChained.load(); k < lpPass->nChunk; k++) {
        CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(k)];
        if (!Flag(&lpChunk->bDivided))
            break;
        lpChunk->cbCarriedIn = lpPass->cbChained;
        lpPass->cbChained = CarriedOut(lpChunk, lpChunk->cbCarriedIn);
        if (lpChunk->bRescan) {
            const int nRescan = lpPass->nRescan.load();
            lpPass->Rescan[static_cast<std::size_t>(nRescan)] = k;
            lpPass->nRescan = nRescan + 1;
        }
        lpPass->nChained = k + 1;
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
                   Flag(&lpPass->Chunk[static_cast<std::size_t>(lpPass->nJoined.load())].bDone))
                JoinChunk(lpPass, lpBuffer);
        }
        const int iNext = lpPass->nJoined.load();
        if (iNext >= lpPass->nChunk || Stopped(lpPass) ||
            !Flag(&lpPass->Chunk[static_cast<std::size_t>(iNext)].bDone))
            return;
    }
}

// The next chunk to read again, or -1.
static int TakeRescan(PASS* lpPass) {
    int i = lpPass->iNextRescan.load();
    while (i < lpPass->nRescan.load())
        if (lpPass->iNextRescan.compare_exchange_weak(i, i + 1))
            return lpPass->Rescan[static_cast<std::size_t>(i)];
    return -1;
}

// A thread reads the chunks to be read again first, for the join waits on them, then the next
// chunk nobody has taken. With neither, it waits for a chunk to be divided while one may still
// have to be read again.
static void ScanChunks(void* lpParameter) {
    auto* lpPass = static_cast<PASS*>(lpParameter);
    unsigned char Buffer[cbPiece + cbMostCarried];
    while (!Stopped(lpPass)) {
        const int nDividedSeen = lpPass->nDivided.load();
        int iChunk = TakeRescan(lpPass);
        if (iChunk >= 0) {
            CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
            ScanChunk(lpPass, iChunk, Buffer, lpChunk->cbCarriedIn);
            Flag(&lpChunk->bDone) = true;
            JoinDoneChunks(lpPass, Buffer);
        } else if (lpPass->iNextChunk.load() < lpPass->nChunk &&
                   (iChunk = lpPass->iNextChunk.fetch_add(1)) < lpPass->nChunk) {
            CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
            ScanChunk(lpPass, iChunk, Buffer, iChunk == 0 ? TextStart(lpPass->nReading) : -1);
            // Once chained, a chunk to be read again is another thread's.
            const bool bRescan = lpChunk->bRescan;
            Flag(&lpChunk->bDivided) = true;
            ChainDividedChunks(lpPass);
            lpPass->nDivided++;
            lpPass->nDivided.notify_all();
            if (!bRescan) {
                Flag(&lpChunk->bDone) = true;
                JoinDoneChunks(lpPass, Buffer);
            }
        } else if (lpPass->nChained.load() == lpPass->nChunk) {
            return; // every chunk to be read again is taken
        } else {
            lpPass->nDivided.wait(nDividedSeen);
        }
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
    pass.nChunk = static_cast<int>(
        (static_cast<std::int64_t>(pass.cbFile) + Seam.cbIndexChunk - 1) / Seam.cbIndexChunk);
    pass.Chunk.resize(static_cast<std::size_t>(pass.nChunk));
    pass.Rescan.resize(static_cast<std::size_t>(pass.nChunk));
    pass.iNextChunk = 0;
    pass.nChained = 0;
    pass.cbChained = TextStart(nReading);
    pass.nRescan = 0;
    pass.iNextRescan = 0;
    pass.nDivided = 0;
    pass.nJoined = 0;
    pass.bCut = false;
    pass.joined = JOINED{};
    pass.nChapterLeft = cChapterHeld;
    lpIndex->Chapter.clear();
    RunOnThreads(ScanChunks, &pass, pass.nChunk);
    // Every thread is gone: what is done and not yet joined is joined here.
    unsigned char Buffer[cbPiece + cbMostCarried];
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
