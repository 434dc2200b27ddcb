// Every reading a file can be read in, by name, for the tests that hold for each of them.
#pragma once

#include "text/textreading.h"

namespace reading_testing {

struct ReadingCase {
    const char* what;
    TEXTREADING reading;
};

inline constexpr ReadingCase kReadings[] = {
    {"GB2312 with CR pairs", READ_GB2312},
    {"GB2312 with LF line ends", READ_GB2312_LF},
    {"UTF-8", READ_UTF8},
    {"UTF-8 with the byte order mark", READ_UTF8_MARKED},
    {"GBK", READ_GBK},
    {"GB18030 with the byte order mark", READ_GBK_MARKED},
    {"Big5", READ_BIG5},
    {"UTF-16 LE", READ_UTF16LE},
    {"UTF-16 LE with the byte order mark", READ_UTF16LE_MARKED},
    {"UTF-16 BE", READ_UTF16BE},
    {"UTF-16 BE with the byte order mark", READ_UTF16BE_MARKED},
};

} // namespace reading_testing
