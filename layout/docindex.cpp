#include "layout/docindex.h"

#include "layout/document.h"
#include "layout/textblock.h"
#include "platform/bytestream.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

DOCINDEX Index;
int cbIndexChunk = 1 << 20;

// A stretch of the file divided into characters from a known pairing state: the text lines its
// CR pairs begin, and the characters before its first CR pair, which belong to a text line begun
// before it. Its marks stand in the index already; those before its first CR pair count only the
// stretch's characters until the stretch is joined to the ones before it.
struct STRETCH {
    bool bSecondByte;              // at its end: the next byte belongs to a unit begun before it
    int nchar;                     // characters since its last CR pair, or since its start
    int nCharBeforeLineEnd;        // characters before its first CR pair
    std::vector<TEXTLINE> NewLine; // a text line for each CR pair; the last one's count is nchar
    std::int32_t jMarkFrom;        // its marks that count from its start: jMarkFrom to jMarkOwn - 1
    std::int32_t jMarkOwn;
};

static void StartStretch(STRETCH* lpStretch, std::int32_t fpFrom, bool bSecondByte) {
    lpStretch->bSecondByte = bSecondByte;
    lpStretch->nchar = 0;
    lpStretch->nCharBeforeLineEnd = 0;
    lpStretch->NewLine.clear();
    lpStretch->jMarkFrom = (fpFrom + nBytePerMark - 1) / nBytePerMark;
    lpStretch->jMarkOwn = lpStretch->jMarkFrom;
}

static void EndLine(STRETCH* lpStretch, std::int32_t fpNext, int nLineChar) {
    if (lpStretch->NewLine.empty())
        lpStretch->nCharBeforeLineEnd = nLineChar;
    else
        lpStretch->NewLine.back().nChar = nLineChar;
    lpStretch->NewLine.push_back({fpNext, 0});
}

// Sixty-four bytes (fewer at the end of the text) at fpBlock, as the byte-wise reading counts
// them: every character counts towards its text line, and a CR pair ends the line after the byte
// that follows the CR. A unit whose second byte lies past the end of the text counts for nothing.
static void ScanBlock(STRETCH* lpStretch, MARK* lpMark, std::int32_t cbText,
                      const unsigned char* lpBytes, std::int32_t fpBlock, int cbBlock) {
    if (fpBlock % nBytePerMark == 0) {
        const std::int32_t j = fpBlock / nBytePerMark;
        lpMark[j] = {fpBlock + (lpStretch->bSecondByte ? 1 : 0), lpStretch->nchar};
        if (lpStretch->NewLine.empty())
            lpStretch->jMarkOwn = j + 1;
    }
    TEXTBLOCK block;
    lpStretch->bSecondByte = DivideTextBlock(lpBytes, cbBlock, lpStretch->bSecondByte, &block);
    std::uint64_t chars = block.charStarts;
    std::uint64_t crs = block.crStarts;
    if (lpStretch->bSecondByte && fpBlock + cbBlock == cbText) {
        const std::uint64_t last = 1ull << (cbBlock - 1); // cut off by the end
        chars &= ~last;
        crs &= ~last;
    }
    while (crs) {
        const int cr = __builtin_ctzll(crs);
        const std::uint64_t before = (1ull << cr) - 1;
        EndLine(lpStretch, fpBlock + cr + 2,
                lpStretch->nchar + __builtin_popcountll(chars & before));
        lpStretch->nchar = 0;
        chars &= ~before;
        crs &= crs - 1;
    }
    lpStretch->nchar += __builtin_popcountll(chars);
}

// The text ends at cbText: the file's end, or where a read came short.
static void ScanBytes(STRETCH* lpStretch, MARK* lpMark, std::int32_t cbText,
                      const unsigned char* lpBytes, std::int32_t fpFrom, int cbBytes) {
    for (int i = 0; i < cbBytes; i += 64)
        ScanBlock(lpStretch, lpMark, cbText, lpBytes + i, fpFrom + i, std::min(64, cbBytes - i));
}

// Appends a stretch to the index, whose last text line, still open, holds *lpnchar characters
// so far.
static void JoinStretch(DOCINDEX* lpIndex, const STRETCH* lpStretch, int* lpnchar) {
    for (std::int32_t j = lpStretch->jMarkFrom; j < lpStretch->jMarkOwn; j++)
        lpIndex->Mark[static_cast<std::size_t>(j)].iChar += *lpnchar;
    if (lpStretch->NewLine.empty()) {
        *lpnchar += lpStretch->nchar;
        return;
    }
    lpIndex->TextLine.back().nChar = *lpnchar + lpStretch->nCharBeforeLineEnd;
    lpIndex->TextLine.insert(lpIndex->TextLine.end(), lpStretch->NewLine.begin(),
                             lpStretch->NewLine.end());
    *lpnchar = lpStretch->nchar;
}

// One chunk as a core leaves it. Where the chunk begins, whether its first byte is a second
// byte is not known until the chunks before it are joined; but once a byte below 0xA1 that is
// not a CR has been met, the division no longer depends on it. So the chunk is divided both ways
// until the two agree at a 64-byte block's end (at once, in text of any sort but a run of lead
// bytes and CRs as long as the chunk), and from there on once. The bytes before that point are
// kept, for the join to divide from the state it then knows.
struct CHUNK {
    std::vector<unsigned char> Unsettled;
    STRETCH Settled; // from there to the chunk's end
    int cbRead;      // fewer than the chunk's size: the file has shrunk since the open
    bool bDone;      // under the pass's lock
};

// One build: its chunks and who works on which.
struct PASS {
    DOCINDEX* lpIndex;
    BYTESTREAM fp;
    std::int32_t cbFile; // as the open found it; the index's cbText ends where a read came short
    const std::atomic<bool>* lpbStop;
    int nChunk;
    std::vector<CHUNK> Chunk;
    std::atomic<int> iNextChunk;
    int nJoined;    // under lock
    BOOL bCut;      // a chunk came short: the chunks after it are not needed
    int nCoreAhead; // cores waiting for the join to come nearer
    std::mutex lock;
    std::condition_variable chunkDone; // for the join
    std::condition_variable joined;    // for the cores that wait
};

static BOOL Stopped(const PASS* lpPass) {
    return lpPass->lpbStop != nullptr && lpPass->lpbStop->load();
}

// A chunk is read a piece at a time into the core's buffer, small enough to stay in its caches.
constexpr int cbPiece = 64 << 10;

static void ScanChunk(PASS* lpPass, int iChunk, unsigned char* lpBuffer) {
    CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
    const std::int32_t fpChunk = iChunk * cbIndexChunk;
    const int cbChunk = std::min<std::int64_t>(cbIndexChunk, lpPass->cbFile - fpChunk);
    BOOL bSettled = iChunk == 0;
    bool bFromFirst = false, bFromSecond = true; // the two ways of dividing, until they agree
    StartStretch(&lpChunk->Settled, fpChunk, false);
    lpChunk->cbRead = 0;
    while (lpChunk->cbRead < cbChunk) {
        const std::int32_t fpRead = fpChunk + lpChunk->cbRead;
        const int cbWanted = std::min(cbPiece, cbChunk - lpChunk->cbRead);
        const int cbGot = ReadBytesAt(lpPass->fp, fpRead, lpBuffer, cbWanted);
        lpChunk->cbRead += cbGot;
        int i = 0;
        while (!bSettled && i < cbGot) {
            const int cbBlock = std::min(64, cbGot - i);
            TEXTBLOCK block;
            bFromFirst = DivideTextBlock(lpBuffer + i, cbBlock, bFromFirst, &block);
            bFromSecond = DivideTextBlock(lpBuffer + i, cbBlock, bFromSecond, &block);
            i += cbBlock;
            if (bFromFirst == bFromSecond) {
                bSettled = TRUE;
                StartStretch(&lpChunk->Settled, fpRead + i, bFromFirst);
            }
        }
        lpChunk->Unsettled.insert(lpChunk->Unsettled.end(), lpBuffer, lpBuffer + i);
        // Past a short read the text ends where the read did: units cut off there count for
        // nothing.
        const std::int32_t cbText = cbGot < cbWanted ? fpRead + cbGot : lpPass->cbFile;
        ScanBytes(&lpChunk->Settled, lpPass->lpIndex->Mark.data(), cbText, lpBuffer + i, fpRead + i,
                  cbGot - i);
        if (cbGot < cbWanted)
            break;
    }
}

// A core takes the next chunk until none is left, staying a few chunks ahead of the join at
// most, so that chunks waiting to be joined never take much room.
static void ScanChunks(PASS* lpPass, int nAhead, unsigned char* lpBuffer) {
    for (;;) {
        const int iChunk = lpPass->iNextChunk.fetch_add(1);
        if (iChunk >= lpPass->nChunk)
            return;
        {
            std::unique_lock hold(lpPass->lock);
            lpPass->nCoreAhead++;
            lpPass->joined.wait(hold, [&] {
                return iChunk < lpPass->nJoined + nAhead || lpPass->bCut || Stopped(lpPass);
            });
            lpPass->nCoreAhead--;
            if (lpPass->bCut || Stopped(lpPass)) {
                // This chunk will never be done: the join, waiting for it, must see the stop.
                lpPass->chunkDone.notify_one();
                return;
            }
        }
        ScanChunk(lpPass, iChunk, lpBuffer);
        {
            const std::scoped_lock hold(lpPass->lock);
            lpPass->Chunk[static_cast<std::size_t>(iChunk)].bDone = true;
        }
        lpPass->chunkDone.notify_one();
    }
}

// The chunks in order: the bytes before each one's division settled, from the state the chunk
// before it ended in, then the rest as its core divided it.
static BOOL JoinChunks(PASS* lpPass) {
    DOCINDEX* lpIndex = lpPass->lpIndex;
    int nchar = 0;
    bool bSecondByte = false;
    STRETCH unsettled;
    for (int iChunk = 0; iChunk < lpPass->nChunk; iChunk++) {
        CHUNK* lpChunk = &lpPass->Chunk[static_cast<std::size_t>(iChunk)];
        {
            std::unique_lock hold(lpPass->lock);
            lpPass->chunkDone.wait(hold, [&] { return lpChunk->bDone || Stopped(lpPass); });
        }
        if (Stopped(lpPass))
            return FALSE;
        const std::int32_t fpChunk = iChunk * cbIndexChunk;
        const int cbUnsettled = static_cast<int>(lpChunk->Unsettled.size());
        const BOOL bShort =
            lpChunk->cbRead < std::min<std::int64_t>(cbIndexChunk, lpPass->cbFile - fpChunk);
        if (bShort)
            lpIndex->cbText = fpChunk + lpChunk->cbRead;
        StartStretch(&unsettled, fpChunk, bSecondByte);
        ScanBytes(&unsettled, lpIndex->Mark.data(), lpIndex->cbText, lpChunk->Unsettled.data(),
                  fpChunk, cbUnsettled);
        JoinStretch(lpIndex, &unsettled, &nchar);
        bSecondByte = unsettled.bSecondByte;
        if (cbUnsettled < lpChunk->cbRead) { // the two ways agreed: bSecondByte is the same here
            JoinStretch(lpIndex, &lpChunk->Settled, &nchar);
            bSecondByte = lpChunk->Settled.bSecondByte;
        }
        *lpChunk = CHUNK{};
        BOOL bCoreAhead;
        {
            const std::scoped_lock hold(lpPass->lock);
            lpPass->nJoined = iChunk + 1;
            lpPass->bCut = bShort;
            bCoreAhead = lpPass->nCoreAhead > 0;
        }
        if (bCoreAhead)
            lpPass->joined.notify_all();
        if (bShort)
            break;
    }
    lpIndex->TextLine.back().nChar = nchar;
    return TRUE;
}

// The wrap sums of blocks iFirst, iFirst + nStep ... A line's count is divided by every width
// through the reciprocals, half a character on: (nChar + 1/2) / W stays at least 1 / (2 W) clear
// of every whole number, far more than the product's rounding error, so its truncation is
// exactly nChar / W.
static void SumBlockWraps(DOCINDEX* lpIndex, std::size_t iFirst, std::size_t nStep) {
    double rWidth[nMaxCharPerLine];
    for (int w = 0; w < nMaxCharPerLine; w++)
        rWidth[w] = 1.0 / (w + 1);
    const std::size_t nLine = lpIndex->TextLine.size();
    for (std::size_t iBlock = iFirst; iBlock * nLinePerBlock < nLine; iBlock += nStep) {
        std::int32_t nWrap[nMaxCharPerLine] = {};
        const std::size_t iEnd = std::min(nLine, (iBlock + 1) * nLinePerBlock);
        for (std::size_t i = iBlock * nLinePerBlock; i < iEnd; i++) {
            const double nChar = lpIndex->TextLine[i].nChar + 0.5;
            for (int w = 0; w < nMaxCharPerLine; w++)
                nWrap[w] += static_cast<std::int32_t>(nChar * rWidth[w]);
        }
        std::copy(nWrap, nWrap + nMaxCharPerLine,
                  lpIndex->nBlockWrap.begin() +
                      static_cast<std::ptrdiff_t>(iBlock * nMaxCharPerLine));
    }
}

static void SumAllBlockWraps(DOCINDEX* lpIndex, int nCore) {
    const std::size_t nBlock = (lpIndex->TextLine.size() + nLinePerBlock - 1) / nLinePerBlock;
    lpIndex->nBlockWrap.assign(nBlock * nMaxCharPerLine, 0);
    const auto nThread = static_cast<std::size_t>(std::min<long long>(nCore, nBlock / 16 + 1));
    std::vector<std::thread> cores;
    for (std::size_t i = 1; i < nThread; i++)
        cores.emplace_back(SumBlockWraps, lpIndex, i, nThread);
    SumBlockWraps(lpIndex, 0, nThread);
    for (std::thread& core : cores)
        core.join();
}

BOOL BuildDocumentIndex(DOCINDEX* lpIndex, const std::atomic<bool>* lpbStop) {
    // The last document's index goes first, so that two are never held at once.
    *lpIndex = DOCINDEX{};
    PASS pass;
    pass.lpIndex = lpIndex;
    pass.fp = OpenByteStream(FileName);
    pass.lpbStop = lpbStop;
    pass.cbFile = StreamSize(pass.fp);
    lpIndex->cbText = pass.cbFile;
    lpIndex->TextLine.push_back({0, 0});
    lpIndex->Mark.resize(static_cast<std::size_t>(lpIndex->cbText / nBytePerMark + 1));
    pass.nChunk = static_cast<int>((static_cast<long long>(lpIndex->cbText) + cbIndexChunk - 1) /
                                   cbIndexChunk);
    pass.Chunk.resize(static_cast<std::size_t>(pass.nChunk));
    pass.iNextChunk = 0;
    pass.nJoined = 0;
    pass.bCut = FALSE;
    pass.nCoreAhead = 0;
    const int nCore = std::max(
        1, std::min<int>(static_cast<int>(std::thread::hardware_concurrency()), pass.nChunk));
    // The buffers are taken and given back here, on one thread, so that the next pass reuses
    // them rather than leaving them with the threads' own heaps.
    std::vector<std::unique_ptr<unsigned char[]>> Buffer;
    std::vector<std::thread> cores;
    for (int i = 0; i < nCore; i++) {
        Buffer.emplace_back(new unsigned char[cbPiece]);
        cores.emplace_back(ScanChunks, &pass, 4 * nCore, Buffer.back().get());
    }
    const BOOL bDone = JoinChunks(&pass);
    if (!bDone) {
        const std::scoped_lock hold(pass.lock);
        pass.bCut = TRUE;
    }
    pass.joined.notify_all();
    for (std::thread& core : cores)
        core.join();
    CloseByteStream(pass.fp);
    if (bDone) {
        // Past a short read no mark is needed, and every core is done with them.
        lpIndex->Mark.resize(static_cast<std::size_t>(lpIndex->cbText / nBytePerMark + 1));
        SumAllBlockWraps(lpIndex, nCore);
    }
    return bDone;
}

// The pass beside the loop builds into an index of its own, which replaces the one in use only
// on the loop's thread, when the pass's message arrives.
static DOCINDEX NewIndex;
static HANDLE hPass;
static HWND hwndPass;
static LPARAM lPassNow;
static std::atomic<bool> bStopPass;

static DWORD IndexPass(LPVOID lpPass) {
    if (BuildDocumentIndex(&NewIndex, &bStopPass))
        PostMessage(hwndPass, WM_DOCINDEX, 0,
                    static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(lpPass)));
    return 0;
}

// The pass's thread, which has ended or is about to, is waited for and let go.
static void EndPass() {
    WaitForSingleObject(hPass, INFINITE);
    CloseHandle(hPass);
    hPass = HANDLE();
}

void StopDocumentIndex() {
    if (!hPass)
        return;
    bStopPass = true;
    EndPass();
    NewIndex = DOCINDEX{};
}

void StartDocumentIndex(HWND hwnd) {
    StopDocumentIndex();
    Index = DOCINDEX{}; // two documents' indexes are never held at once
    bStopPass = false;
    hwndPass = hwnd;
    lPassNow++;
    hPass =
        CreateThread(nullptr, 0, IndexPass,
                     reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(lPassNow)), 0, nullptr);
    if (!hPass) // no thread to be had: the index is built here and now
        BuildDocumentIndex(&Index, nullptr);
}

BOOL TakeDocumentIndex(LPARAM lPass) {
    if (lPass != lPassNow || !hPass)
        return FALSE;
    EndPass();
    Index = std::move(NewIndex);
    NewIndex = DOCINDEX{};
    return TRUE;
}

BOOL DocumentIndexPending() {
    return hPass ? TRUE : FALSE;
}
