// The benchmarks' book: a GB2312 text of a given size, mostly hanzi with some symbols of row
// 0xA1 and ASCII, in lines of 10 to 300 characters ending in CR LF. Always the same bytes; and
// the same text in the other forms a file may come in.
#pragma once

#include "text/readings.h"

#include <string>
#include <utility>
#include <vector>

namespace bench {

// Writes the book to `path` unless a file of that size is already there.
void WriteBenchText(const std::string& path, long long bytes);
// The same for a file of nothing but CR LF: a text line every two bytes.
void WriteLineEnds(const std::string& path, long long bytes);
// The books a benchmark of whole programs times, each with the name its figures carry: the one
// its command line names (as "book"), else the 100 MiB and the 2 GiB book, written if need be.
std::vector<std::pair<std::string, std::string>> BenchBooks(int argc, char** argv);

// The same for a file of nothing but 0xFF, a lead byte: no byte of it settles how the bytes
// after it pair up.
void WriteLeadBytes(const std::string& path, long long bytes);

// A novel as one is found today: UTF-8 with LF line ends, `chapters` chapters of about the same
// length, each a line "第…章" and a title, then paragraphs indented by two ideographic spaces
// and short lines of dialogue; of `bytes` bytes exactly, blank lines at its end filling it out.
void WriteNovel(const std::string& path, long long bytes, int chapters);

// The forms today's systems write a GB2312 book in: the same text with LF line ends, and the
// same text in UTF-8 with LF line ends; and, with LF line ends too, the same text as GBK (with a
// first line of a character past GB2312), the same shape in Big5 (each pair a hanzi of Big5's
// first level), and the text in UTF-16 LE, or BE, with its byte order mark.
enum class BookForm { Gb2312Lf, Utf8Lf, GbkLf, Big5Lf, Utf16Le, Utf16Be };
// Writes `source`, a GB2312 book with CR LF line ends, to `path` in `form`, unless `path` is
// there already and newer than `source`. A pair without a Unicode character becomes U+FFFD, so
// that every character stays one character; an incomplete last character is left out.
void WriteConvertedBook(const std::string& source, const std::string& path, BookForm form);

// The forms of the readings beyond GB2312 and UTF-8, each with the reading its file is read in.
struct OtherForm {
    const char* name;
    BookForm form;
    TEXTREADING reading;
};
extern const OtherForm kOtherForms[3];
// Writes the 100 MiB book `source` in `other`'s form, as WriteConvertedBook does; its path.
std::string WriteOtherForm(const std::string& source, const OtherForm& other);

} // namespace bench
