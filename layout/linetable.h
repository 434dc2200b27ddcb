// The line table: the file offset at which each screen line of the open document begins. The
// text itself is never held in memory; the paint re-reads the lines it shows. Nor is the table:
// each entry is worked out from the document index when it is read.
#pragma once

#include "platform/win.h"
#include "text/textreading.h"

#include <cstddef>
#include <cstdint>

// fpLine[k] is the offset of screen line k, for k below nTotalLine.
struct LINETABLE {
    std::int32_t operator[](long long k) const;
    std::size_t size() const;
};

extern LINETABLE fpLine;
extern int nTotalLine;

// The screen line of the line table whose entry is the last at or before fpByte.
int ScreenLineOf(std::int32_t fpByte);

// Opens FileName afresh as the book's file (none when it does not open: an empty document),
// indexes it in the reading FileReadChoice gives it now, and lays it out nWidth characters to a
// screen line (0 lays out as 1), all before it returns.
void SetLineTable(int nWidth);
// The same, read as nReading whatever its bytes.
void SetLineTableIn(TEXTREADING nReading, int nWidth);
// Lays the index out again nWidth characters to a screen line. It reads no byte of the file: the
// counts in the index are enough. While a pass builds the index, only the first screen of
// nScreenLine lines is laid out.
void LayOutLineTable(int nWidth, int nScreenLine);

// The same as SetLineTable for the book's file as it is open now (the reading chosen too), but
// only the first screen (nScreenLine entries and the one after them) is laid out now, read
// from the start of the file; the index is built beside the message loop, and nTotalLine counts
// only the entries laid out so far until EndLineTable.
void StartLineTable(HWND hwnd, int nWidth, int nScreenLine);
// Only the first nEntry entries of the book's file as it is open now (the reading chosen too),
// read from its start, with no index and no pass: a page near the start of a book costs the
// same whatever its length. Where the file ends first, nTotalLine counts every entry it has.
void LayOutLineTableStart(int nWidth, int nEntry);
// While the pass runs: the entries up to nEntry are laid out too, read on from the last of them;
// TRUE when nTotalLine grew.
BOOL LayOutLineTableTo(int nEntry);
// On WM_DOCINDEX: the whole table at the width last laid out. FALSE for a stale message, which
// changes nothing.
BOOL EndLineTable(LPARAM lPass);
// The table reads the file no more, before a Close lets the book go (CloseBook).
void StopLineTable();
