/*
 * Keeps one current pass in each slot and hands its finished work back to the loop. StartPass
 * fills the slot, RunPass does the work and posts its number, and PassEnded matches that number to
 * the slot. A finished pass still counts as pending until StopPass.
 */
#include "layout/passholder.h"

struct PASSHOLD {
    PASSWORK lpfnWork;
    PASSFREE lpfnFree;
    void* lpWork;
    HBOOKFILE hFile;
    HWND hwnd;
    UINT wMsg;
    LPARAM lPass;
    std::atomic<bool> bStop{false};
    // One share for the slot, one for RunPass.
    std::atomic<int> nHolder{2};
};

static int nRunOnLoop;

static void LetGoHold(PASSHOLD* lpHold) {
    // fetch_sub returns the count before it: 2 for the first to let go, 1 for the last, which
    // frees.
    if (lpHold->nHolder.fetch_sub(1) == 1) {
        lpHold->lpfnFree(lpHold->lpWork);
        CloseBookFile(lpHold->hFile);
        delete lpHold;
    }
}

// A stopped pass posts nothing.
static DWORD RunPass(LPVOID lpParameter) {
    auto* lpHold = static_cast<PASSHOLD*>(lpParameter);
    if (lpHold->lpfnWork(lpHold->lpWork, lpHold->hFile, &lpHold->bStop) && !lpHold->bStop.load())
        PostMessage(lpHold->hwnd, lpHold->wMsg, 0, lpHold->lPass);
    LetGoHold(lpHold);
    return 0;
}

void StopPass(PASSSLOT* lpSlot) {
    if (lpSlot->lpNow == nullptr)
        return;
    // Set before the slot's share goes, since the hold may be freed after that.
    lpSlot->lpNow->bStop = true;
    LetGoHold(lpSlot->lpNow);
    lpSlot->lpNow = nullptr;
}

void StartPass(PASSSLOT* lpSlot, HWND hwnd, UINT wMsg, HBOOKFILE hFile, PASSWORK lpfnWork,
               PASSFREE lpfnFree, void* lpWork) {
    StopPass(lpSlot);
    auto* lpHold = new PASSHOLD;
    lpHold->lpfnWork = lpfnWork;
    lpHold->lpfnFree = lpfnFree;
    lpHold->lpWork = lpWork;
    lpHold->hFile = ShareBookFile(hFile);
    lpHold->hwnd = hwnd;
    lpHold->wMsg = wMsg;
    lpHold->lPass = ++lpSlot->lCount;
    lpSlot->lpNow = lpHold;
    const HANDLE hPass = CreateThread(nullptr, 0, RunPass, lpHold, 0, nullptr);
    if (!hPass) { // no thread to be had: the loop's thread runs the pass, here and now
        nRunOnLoop++;
        // Only RunPass's share goes here; the slot's keeps the work for PassEnded.
        RunPass(lpHold);
        return;
    }
    CloseHandle(hPass);
}

void* PassEnded(const PASSSLOT* lpSlot, LPARAM lPass) {
    // A stopped pass's message may still be queued: 3 arriving while 4 is current gets null.
    if (lpSlot->lpNow == nullptr || lPass != lpSlot->lpNow->lPass)
        return nullptr;
    // The pass posted once its work was over, and touches it no more.
    return lpSlot->lpNow->lpWork;
}

BOOL PassPending(const PASSSLOT* lpSlot) {
    return lpSlot->lpNow != nullptr ? TRUE : FALSE;
}

int PassesRunOnLoop(void) {
    return nRunOnLoop;
}
