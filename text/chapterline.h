// The lines that open a chapter of a book, by their characters: "第十二章 …", "卷三 第5回",
// "【第一章】", "序", "楔子 …", "Chapter 7". Only a short line can be one, so a book's long
// paragraphs that happen to begin with 第 never are.
#pragma once

// The most characters a line that opens a chapter holds, blanks included.
constexpr int cchMaxChapterLine = 40;

// Whether a line, its characters lpch[0] to lpch[cch - 1] without its line end, opens a chapter:
// after blanks and an optional 【 or volume (卷, a number, a blank), 第, a number in Chinese
// numerals or digits, and a unit (章 回 节 卷 部 篇 集); or one of the names of a book's front
// and back matter (序, 楔子, 后记, 番外 …) alone or with a blank and a title after it; or
// "Chapter" or "CHAPTER", a blank and digits. Traditional forms count as the simplified do.
bool OpensChapter(const char32_t* lpch, int cch);
// Whether a line whose first character after its blanks is ch can open a chapter at all: most
// short lines are told apart by it alone.
bool MayOpenChapter(char32_t ch);
// The blanks that may stand before a chapter's mark and between its parts.
bool IsChapterBlank(char32_t ch);
// Every character a line that opens a chapter can begin with: those of the two above.
extern const char32_t chChapterLineFirst[];
extern const int nChapterLineFirst;
