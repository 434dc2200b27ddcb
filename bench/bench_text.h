// The benchmarks' book: a GB2312 text of a given size, mostly hanzi with some symbols of row
// 0xA1 and ASCII, in lines of 10 to 300 characters ending in CR LF. Always the same bytes.
#pragma once

#include <string>

namespace bench {

// Writes the book to `path` unless a file of that size is already there.
void WriteBenchText(const std::string& path, long long bytes);
// The same for a file of nothing but CR LF: a text line every two bytes.
void WriteLineEnds(const std::string& path, long long bytes);

} // namespace bench
