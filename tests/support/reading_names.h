// What a command line that takes --reading says the readings are, joined here from the names
// one by one: so a list that leaves one out, or runs two together, is caught.
#pragma once

#include "text/readingchoice.h"

#include <string>

namespace testing_support {

inline std::string ReadingNames() {
    std::string names;
    for (int n = 0; n < nReadChoices; ++n)
        names += (n > 0 ? ", " : "") + std::string(ReadChoiceName(static_cast<READCHOICE>(n)));
    return names;
}

} // namespace testing_support
