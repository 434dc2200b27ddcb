// The line table: the file offset at which each screen line of the open document begins.
// The text itself is never held in memory; the paint re-reads the lines it shows.
#pragma once

#include <cstdint>
#include <vector>

// Grows with the document, so every screen line of a book of any size is reachable. Entries
// from nTotalLine on are stale and never read.
extern std::vector<std::int32_t> fpLine;
extern int nTotalLine;

void SetLineTable();
