#include "layout/findpass.h"

#include "document/docindex.h"
#include "layout/document.h"

#include <atomic>
#include <vector>

// A search and what it holds, the book's file among it, held open by it even past a Close.
// Both the loop and the search's thread hold it; whichever lets go last frees it, so a stopped
// search needs nobody to wait for it.
struct FINDPASS {
    FINDTEXT Find;
    HBOOKFILE hFile;
    std::int32_t fpTo, fpReach;
    bool bUp;
    std::vector<std::int32_t> Starts;
    std::atomic<bool> bStop{false};
    BOOL bFound = FALSE;
    std::int32_t fpFound = 0, fpEnd = 0;
    HWND hwnd;
    LPARAM lFind;
    std::atomic<int> nHolder{2};
};

static FINDPASS* lpFindNow;
static LPARAM lFindCount;

static void LetGoFind(FINDPASS* lpPass) {
    if (lpPass->nHolder.fetch_sub(1) == 1) {
        CloseBookFile(lpPass->hFile);
        delete lpPass;
    }
}

// The search's end is posted whether it found or not; a stopped search posts nothing.
static void RunFind(FINDPASS* lpPass) {
    lpPass->bFound =
        FindInFile(&lpPass->Find, lpPass->hFile, lpPass->fpTo, lpPass->fpReach, &lpPass->Starts,
                   lpPass->bUp, &lpPass->bStop, &lpPass->fpFound, &lpPass->fpEnd);
    if (!lpPass->bStop.load())
        PostMessage(lpPass->hwnd, WM_DOCFIND, 0, lpPass->lFind);
}

static DWORD FindThread(LPVOID lpParameter) {
    auto* lpPass = static_cast<FINDPASS*>(lpParameter);
    RunFind(lpPass);
    LetGoFind(lpPass);
    return 0;
}

void StopDocumentFind() {
    if (lpFindNow == nullptr)
        return;
    lpFindNow->bStop = true;
    LetGoFind(lpFindNow);
    lpFindNow = nullptr;
}

void StartDocumentFind(HWND hwnd, const FINDTEXT* lpFind, std::int32_t fpFrom, std::int32_t fpTo,
                       std::int32_t fpReach, bool bUp) {
    StopDocumentFind();
    auto* lpPass = new FINDPASS;
    lpPass->Find = *lpFind;
    ReadFindTextIn(&lpPass->Find, FileReading);
    lpPass->hFile = ShareBookFile(hBookFile);
    lpPass->fpTo = fpTo;
    lpPass->fpReach = fpReach;
    lpPass->bUp = bUp;
    SearchChunkStarts(&Index, fpFrom, fpTo, &lpPass->Starts);
    lpPass->hwnd = hwnd;
    lpPass->lFind = ++lFindCount;
    lpFindNow = lpPass;
    const HANDLE hFind = CreateThread(nullptr, 0, FindThread, lpPass, 0, nullptr);
    if (!hFind) { // no thread to be had: the search runs here and now
        lpPass->nHolder = 1;
        RunFind(lpPass);
        return;
    }
    CloseHandle(hFind);
}

BOOL TakeDocumentFind(LPARAM lFind, BOOL* lpbFound, std::int32_t* lpfpFound,
                      std::int32_t* lpfpEnd) {
    if (lpFindNow == nullptr || lFind != lpFindNow->lFind)
        return FALSE;
    // The search posted once it was over, and touches its results no more.
    *lpbFound = lpFindNow->bFound;
    *lpfpFound = lpFindNow->fpFound;
    *lpfpEnd = lpFindNow->fpEnd;
    LetGoFind(lpFindNow);
    lpFindNow = nullptr;
    return TRUE;
}

BOOL DocumentFindPending() {
    return lpFindNow != nullptr ? TRUE : FALSE;
}
