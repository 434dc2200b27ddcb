// GB2312 bytes as UTF-8, by glibc's iconv, apart from the program's own conversions: for tests
// that write the same text in either form.
#pragma once

#include <iconv.h>
#include <string>

namespace testing_support {

// What iconv cannot convert is left out.
inline std::string Utf8OfGb2312(const std::string& gb2312) {
    iconv_t converter = ::iconv_open("UTF-8", "GB2312");
    std::string utf8(4 * gb2312.size(), '\0');
    char* in = const_cast<char*>(gb2312.data());
    char* out = utf8.data();
    std::size_t inLeft = gb2312.size(), outLeft = utf8.size();
    ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

} // namespace testing_support
