// From characters to glyph numbers: map gives a single byte the code pair of its full-width
// GB2312 form (or the blank), order turns a code pair into the number of its glyph.
#pragma once

#include <cstdint>

// charcode holds the byte on entry and receives the row byte; fontcode receives the cell byte.
void map(char* charcode, char* fontcode);

// Any two bytes give a number; numbers outside 0 to 7425 name no glyph of the store.
short order(char fontid, char glyphid);

// For each single byte, the code pair it is drawn with (row byte high, cell byte low), as map
// gives it: what a search compares, since bytes drawn alike look the same on screen.
void MakeDrawnCodes(std::uint16_t wDrawnCode[256]);
