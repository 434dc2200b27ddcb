// The line table: the file offset at which each screen line of the open document begins. The
// text itself is never held in memory; the paint re-reads the lines it shows. Nor is the table:
// each entry is worked out from the document index when it is read.
#pragma once

#include <cstddef>
#include <cstdint>

// fpLine[k] is the offset of screen line k, for k below nTotalLine.
struct LINETABLE {
    std::int32_t operator[](long long k) const;
    std::size_t size() const;
};

extern LINETABLE fpLine;
extern int nTotalLine;

// Indexes FileName afresh and lays it out at the current nCharPerLine.
void SetLineTable();
// Lays the index of the last SetLineTable out again at the current nCharPerLine. It reads no
// byte of the file: the counts in the index are enough.
void LayOutLineTable();
