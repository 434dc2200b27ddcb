/*
 * Holds what the program keeps of the open book: its file, the reading it is decoded in, its index
 * and the mark, and runs the index and search passes over it. A pass works on an object of its
 * own, and its results reach the globals or the caller when the end message is taken. Opening and
 * closing stop the index pass and empty the index before the file changes, because both describe
 * the old bytes.
 */
#include "layout/openbook.h"

#include "document/indexpass.h"
#include "layout/clipcopy.h"
#include "layout/document.h"
#include "layout/passholder.h"

#include <atomic>
#include <vector>

TEXTREADING FileReading;
READCHOICE FileReadChoice;
HBOOKFILE hBookFile;
DOCINDEX Index;
std::int32_t fpMarkFrom;
std::int32_t fpMarkTo;

// The pass last started of each kind, until its end is taken or it is stopped.
static PASSSLOT IndexSlot;
static PASSSLOT FindSlot;

// Gives 0 while a pass is building the index, since the index in use was emptied before the pass
// began.
std::int32_t DocumentEnd(void) {
    return Index.cbText;
}

// Takes hFile over: a later call closes it, so the caller must not.
void SetBookFile(HBOOKFILE hFile) {
    CloseBookFile(hBookFile);
    hBookFile = hFile;
}

// When the file does not open, the former book is gone all the same: hBookFile is null and the
// index empty.
BOOL OpenNamedBook(void) {
    StopDocumentIndex();
    LetGoDocumentIndex();
    SetBookFile(OpenBookFile(FileName));
    return hBookFile != nullptr ? TRUE : FALSE;
}

void SetReadChoice(READCHOICE nChoice) {
    FileReadChoice = nChoice;
}

// Works from the file and the choice as they stand, so it has to be called again after either
// changes.
void ChooseBookReading(void) {
    FileReading = ReadingOfBookAs(hBookFile, FileReadChoice);
}

void SetBookReading(TEXTREADING nReading) {
    FileReading = nReading;
}

void SetMark(std::int32_t fpFrom, std::int32_t fpTo) {
    fpMarkFrom = fpFrom;
    fpMarkTo = fpTo;
}

void ClearMark(void) {
    SetMark(0, 0);
}

void CopyMarkedText(HWND hwnd) {
    if (FileOpen)
        CopyToClipboard(hwnd, hBookFile, FileReading, fpMarkFrom, fpMarkTo);
}

// An index pass: the reading it reads the book's file in, and the index it builds.
struct INDEXPASS {
    TEXTREADING nReading;
    DOCINDEX NewIndex;
};

static BOOL IndexWork(void* lpWork, HBOOKFILE hFile, const std::atomic<bool>* lpbStop) {
    auto* lpPass = static_cast<INDEXPASS*>(lpWork);
    // FALSE from a stopped build tells that NewIndex is unfinished.
    return BuildDocumentIndex(&lpPass->NewIndex, hFile, lpbStop, lpPass->nReading);
}

static void FreeIndexPass(void* lpWork) {
    delete static_cast<INDEXPASS*>(lpWork);
}

void StopDocumentIndex(void) {
    StopPass(&IndexSlot);
}

static DWORD FreeIndex(LPVOID lpIndex) {
    delete static_cast<DOCINDEX*>(lpIndex);
    return 0;
}

void LetGoDocumentIndex(void) {
    if (Index.Checkpoint.empty())
        return;
    auto* lpOld = new DOCINDEX(std::move(Index));
    // The move empties the vector but merely copies the arrays and cbText; this reset is what
    // zeroes them.
    Index = DOCINDEX{};
    const HANDLE hFree = CreateThread(nullptr, 0, FreeIndex, lpOld, 0, nullptr);
    // Closing the handle does not end the thread, which goes on to delete lpOld.
    if (hFree)
        CloseHandle(hFree);
    else // no thread to be had: freed here and now
        FreeIndex(lpOld);
}

void StartDocumentIndex(HWND hwnd) {
    StopDocumentIndex();
    LetGoDocumentIndex(); // two documents' indexes are never held at once
    auto* lpPass = new INDEXPASS;
    // Copied, because the loop may change FileReading while the pass is still reading.
    lpPass->nReading = FileReading;
    StartPass(&IndexSlot, hwnd, WM_DOCINDEX, hBookFile, IndexWork, FreeIndexPass, lpPass);
}

// Builds straight into Index on the caller's thread; without a stop flag it runs to the end.
void BuildBookIndex(void) {
    BuildDocumentIndex(&Index, hBookFile, nullptr, FileReading);
}

BOOL TakeDocumentIndex(LPARAM lPass) {
    auto* lpPass = static_cast<INDEXPASS*>(PassEnded(&IndexSlot, lPass));
    if (lpPass == nullptr)
        return FALSE;
    // Moved out before StopPass, after which FreeIndexPass may delete lpPass.
    Index = std::move(lpPass->NewIndex);
    StopPass(&IndexSlot);
    return TRUE;
}

BOOL DocumentIndexPending(void) {
    return PassPending(&IndexSlot);
}

// A search: what it looks for and where, and what it found.
struct FINDPASS {
    FINDTEXT Find;
    std::int32_t fpTo, fpReach;
    bool bUp;
    std::vector<std::int32_t> Starts;
    BOOL bFound = FALSE;
    std::int32_t fpFound = 0, fpEnd = 0;
};

// The search's end is posted whether it found or not.
static BOOL FindWork(void* lpWork, HBOOKFILE hFile, const std::atomic<bool>* lpbStop) {
    auto* lpPass = static_cast<FINDPASS*>(lpWork);
    lpPass->bFound =
        FindInFile(&lpPass->Find, hFile, lpPass->fpTo, lpPass->fpReach, &lpPass->Starts,
                   lpPass->bUp, lpbStop, &lpPass->fpFound, &lpPass->fpEnd);
    return TRUE;
}

static void FreeFindPass(void* lpWork) {
    delete static_cast<FINDPASS*>(lpWork);
}

void StopDocumentFind(void) {
    StopPass(&FindSlot);
}

void StartDocumentFind(HWND hwnd, const FINDTEXT* lpFind, std::int32_t fpFrom, std::int32_t fpTo,
                       std::int32_t fpReach, bool bUp) {
    StopDocumentFind();
    auto* lpPass = new FINDPASS;
    lpPass->Find = *lpFind;
    // Works on the pass's own copy, so the caller's FINDTEXT stays as it was.
    ReadFindTextIn(&lpPass->Find, FileReading);
    lpPass->fpTo = fpTo;
    lpPass->fpReach = fpReach;
    lpPass->bUp = bUp;
    // Worked out before the pass starts, so the search itself never reads Index, which the loop
    // may empty or replace meanwhile.
    SearchChunkStarts(&Index, fpFrom, fpTo, &lpPass->Starts);
    StartPass(&FindSlot, hwnd, WM_DOCFIND, hBookFile, FindWork, FreeFindPass, lpPass);
}

BOOL TakeDocumentFind(LPARAM lFind, BOOL* lpbFound, std::int32_t* lpfpFound,
                      std::int32_t* lpfpEnd) {
    const auto* lpPass = static_cast<const FINDPASS*>(PassEnded(&FindSlot, lFind));
    if (lpPass == nullptr)
        return FALSE;
    *lpbFound = lpPass->bFound;
    *lpfpFound = lpPass->fpFound;
    *lpfpEnd = lpPass->fpEnd;
    // The results are copied out first, as lpPass may be freed here.
    StopDocumentFind();
    return TRUE;
}

BOOL DocumentFindPending(void) {
    return PassPending(&FindSlot);
}

// Leaves FileOpen and FileName to the caller.
void CloseBook(void) {
    StopDocumentFind();
    StopDocumentIndex();
    LetGoDocumentIndex();
    ClearMark();
    SetBookFile(nullptr);
    SetReadChoice(CHOOSE_AUTOMATIC);
}
