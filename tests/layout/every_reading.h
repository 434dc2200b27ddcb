// Every reading a file can be read in, by name, for the tests that hold for each of them.
#pragma once

#include "layout/textreading.h"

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
};

} // namespace reading_testing
