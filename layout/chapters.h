// The chapters of the open book, as the index's pass found them (document/chapterscan.h): where
// each one's line begins, and its line's text, read from the book's file when it is asked for.
#pragma once

#include "platform/win.h"

#include <cstdint>

// None until the pass has ended.
int ChapterCount();
// Where the line of chapter i (from 0) begins.
std::int32_t ChapterStart(int i);
// The last chapter whose line begins at or before fpByte, -1 when none does; and the first that
// begins after it, ChapterCount() when none does.
int ChapterAtOrBefore(std::int32_t fpByte);
int ChapterAfter(std::int32_t fpByte);
// Every chapter's line, in order, as its text in UTF-8 without its leading blanks, handed to
// lpfnTitle with lParam; the book's file is read for them now.
using CHAPTERTITLEPROC = void (*)(LPCSTR lpszTitle, LPARAM lParam);
void EnumChapterTitles(CHAPTERTITLEPROC lpfnTitle, LPARAM lParam);
