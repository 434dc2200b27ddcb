// The search beside the message loop: a search of the open file runs on threads of its own, as
// the index pass does, and its end reaches the window as a message; it never holds up the loop.
#pragma once

#include "document/search.h"
#include "platform/win.h"

// A search's end reaches the window it was started for, numbered in lParam.
constexpr UINT WM_DOCFIND = WM_USER + 0x101;

// The book's file, as it is now, searched for *lpFind from fpFrom to fpTo, as FindInFile does
// (matches begin before fpTo and end by fpReach; with bUp, the last) on threads of their own;
// WM_DOCFIND reaches hwnd when the search is over. It needs the document index in use, which it
// reads only here. A search under way is stopped first.
void StartDocumentFind(HWND hwnd, const FINDTEXT* lpFind, std::int32_t fpFrom, std::int32_t fpTo,
                       std::int32_t fpReach, bool bUp);
// On WM_DOCFIND: TRUE when it comes from the search last started, which is then over, with
// whether it found a match and where (*lpfpFound up to *lpfpEnd); an older search's message is
// stale.
BOOL TakeDocumentFind(LPARAM lFind, BOOL* lpbFound, std::int32_t* lpfpFound, std::int32_t* lpfpEnd);
// The search under way, if any, is told to stop and left to end on its own.
void StopDocumentFind();
BOOL DocumentFindPending();
