// The open book: what the program holds of the document FileName names, beside the design's own
// variables: the file it was opened from, how its bytes are read, the document index in use, the
// passes over it beside the message loop (the index's and a search's), and the marked text. This
// unit alone writes them; the engine's procedures are handed them, and Close lets them all go.
#pragma once

#include "document/docindex.h"
#include "document/search.h"
#include "platform/bytestream.h"
#include "platform/win.h"
#include "text/readingchoice.h"

#include <cstdint>

// Chosen from the file's first bytes when the layout indexes it afresh, that is once an Open.
extern TEXTREADING FileReading;
// How the reader asked for it to be read (File / Read As..., --reading): CHOOSE_AUTOMATIC, the
// reading its first bytes choose, until the reader asks for another, which then holds through a
// Reload until Close forgets it.
extern READCHOICE FileReadChoice;
// The file FileName named when it was opened: every read of the document goes to it until
// Close, so a file renamed over or deleted since still reads as the one text it was. Null while
// none is open.
extern HBOOKFILE hBookFile;
// The index the line table is laid out from, of the book's file in FileReading.
extern DOCINDEX Index;
// The marked text: a match that a search found, or what the reader selected, the characters
// from fpMarkFrom up to, not including, fpMarkTo; none when they are equal. The paint draws them
// white on red, so the window still holds only the two colours.
extern std::int32_t fpMarkFrom;
extern std::int32_t fpMarkTo;

// The end of the book's text: the bytes its index read, the file as it was then.
std::int32_t DocumentEnd(void);

// The book's file replaced by hFile (null: none), the one before let go; the passes that still
// read that one hold it themselves.
void SetBookFile(HBOOKFILE hFile);
// FileName opened afresh as the book's file, the one before let go with its index and its pass;
// FALSE when no readable file has that name, and no book is open.
BOOL OpenNamedBook(void);
// The reading the reader asked for, which the next indexing of the book reads it in.
void SetReadChoice(READCHOICE nChoice);
// The book's file read as its choice gives it now (SetBookReading: as nReading whatever its
// bytes), for the index built next.
void ChooseBookReading(void);
void SetBookReading(TEXTREADING nReading);

void SetMark(std::int32_t fpFrom, std::int32_t fpTo);
// Nothing marked: a new search, a selection begun, a Close.
void ClearMark(void);
// Edit / Copy: the marked text onto the clipboard; with no book open, nothing.
void CopyMarkedText(HWND hwnd);

// The pass's end reaches the window it was started for, numbered in lParam.
constexpr UINT WM_DOCINDEX = WM_USER + 0x100;
// The index in use is let go, and the book's file, as it is now, in FileReading, is indexed on a
// thread of its own; WM_DOCINDEX reaches hwnd when the pass is over. A pass under way is stopped
// first.
void StartDocumentIndex(HWND hwnd);
// The book's file indexed in FileReading before it returns, into the index in use.
void BuildBookIndex(void);
// On WM_DOCINDEX: TRUE when it comes from the pass last started, whose index then replaces the
// one in use; an older pass's message is stale.
BOOL TakeDocumentIndex(LPARAM lPass);
// The pass under way, if any, is told to stop and left to end on its own, taking its index with
// it: the loop goes on at once, however slow the file is to read.
void StopDocumentIndex(void);
BOOL DocumentIndexPending(void);
// The index in use is emptied; its memory goes back to the system from a thread of its own.
void LetGoDocumentIndex(void);

// A search's end reaches the window it was started for, numbered in lParam.
constexpr UINT WM_DOCFIND = WM_USER + 0x101;
// The book's file, as it is now, searched for *lpFind from fpFrom to fpTo, as FindInFile does
// (matches begin before fpTo and end by fpReach; with bUp, the last) on a thread of its own;
// WM_DOCFIND reaches hwnd when the search is over. It needs the index in use, which it reads
// only here. A search under way is stopped first.
void StartDocumentFind(HWND hwnd, const FINDTEXT* lpFind, std::int32_t fpFrom, std::int32_t fpTo,
                       std::int32_t fpReach, bool bUp);
// On WM_DOCFIND: TRUE when it comes from the search last started, which is then over, with
// whether it found a match and where (*lpfpFound up to *lpfpEnd); an older search's message is
// stale.
BOOL TakeDocumentFind(LPARAM lFind, BOOL* lpbFound, std::int32_t* lpfpFound, std::int32_t* lpfpEnd);
// The search under way, if any, is told to stop and left to end on its own.
void StopDocumentFind(void);
BOOL DocumentFindPending(void);

// Close: the passes come to nothing, the index and the mark go, the file is let go (a pass still
// reading it lets go of it when it ends) and the next book is read as its bytes choose.
void CloseBook(void);
