#include "layout/docpass.h"

#include "document/docindex.h"
#include "document/indexpass.h"
#include "layout/document.h"

#include <atomic>

// A pass and what it holds: the book's file, held open by it even past a Close, its stop, the
// index it builds. Both the loop and the pass's thread hold it; whichever lets go last frees
// it, so a stopped pass takes its index and the file with it when it ends, off the loop's
// thread.
struct INDEXPASS {
    HBOOKFILE hFile;
    TEXTREADING nReading;
    std::atomic<bool> bStop{false};
    DOCINDEX NewIndex;
    HWND hwnd;
    LPARAM lPass;
    std::atomic<int> nHolder{2};
};

static INDEXPASS* lpPassNow;
static LPARAM lPassCount;

static void LetGoPass(INDEXPASS* lpPass) {
    if (lpPass->nHolder.fetch_sub(1) == 1) {
        CloseBookFile(lpPass->hFile);
        delete lpPass;
    }
}

static DWORD IndexPass(LPVOID lpParameter) {
    auto* lpPass = static_cast<INDEXPASS*>(lpParameter);
    if (BuildDocumentIndex(&lpPass->NewIndex, lpPass->hFile, &lpPass->bStop, lpPass->nReading))
        PostMessage(lpPass->hwnd, WM_DOCINDEX, 0, lpPass->lPass);
    LetGoPass(lpPass);
    return 0;
}

void StopDocumentIndex() {
    if (lpPassNow == nullptr)
        return;
    lpPassNow->bStop = true;
    LetGoPass(lpPassNow);
    lpPassNow = nullptr;
}

static DWORD FreeIndex(LPVOID lpIndex) {
    delete static_cast<DOCINDEX*>(lpIndex);
    return 0;
}

void LetGoDocumentIndex() {
    if (Index.Checkpoint.empty())
        return;
    auto* lpOld = new DOCINDEX(std::move(Index));
    Index = DOCINDEX{};
    const HANDLE hFree = CreateThread(nullptr, 0, FreeIndex, lpOld, 0, nullptr);
    if (hFree)
        CloseHandle(hFree);
    else // no thread to be had: freed here and now
        FreeIndex(lpOld);
}

void StartDocumentIndex(HWND hwnd) {
    StopDocumentIndex();
    LetGoDocumentIndex(); // two documents' indexes are never held at once
    auto* lpPass = new INDEXPASS;
    lpPass->hFile = ShareBookFile(hBookFile);
    lpPass->nReading = FileReading;
    lpPass->hwnd = hwnd;
    lpPass->lPass = ++lPassCount;
    const HANDLE hPass = CreateThread(nullptr, 0, IndexPass, lpPass, 0, nullptr);
    if (!hPass) { // no thread to be had: the index is built here and now
        lpPass->nHolder = 1;
        LetGoPass(lpPass);
        BuildDocumentIndex(&Index, hBookFile, nullptr, FileReading);
        return;
    }
    CloseHandle(hPass);
    lpPassNow = lpPass;
}

BOOL TakeDocumentIndex(LPARAM lPass) {
    if (lpPassNow == nullptr || lPass != lpPassNow->lPass)
        return FALSE;
    // The pass posted once its index was complete, and touches it no more.
    Index = std::move(lpPassNow->NewIndex);
    LetGoPass(lpPassNow);
    lpPassNow = nullptr;
    return TRUE;
}

BOOL DocumentIndexPending() {
    return lpPassNow != nullptr ? TRUE : FALSE;
}
