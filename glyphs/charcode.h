// From characters to glyph numbers: map gives a single byte the code pair of its full-width
// GB2312 form (or the blank), order turns a code pair into the number of its glyph.
#pragma once

// charcode holds the byte on entry and receives the row byte; fontcode receives the cell byte.
void map(char* charcode, char* fontcode);

// Any two bytes give a number; numbers outside 0 to 7425 name no glyph of the store.
short order(char fontid, char glyphid);
