// The folder a random user walks in, and what the user types and pastes there: names that
// open, names that do not, folders, patterns, the way up and the way home.
#pragma once

#include "tests/support/temp_file.h"

#include <string>
#include <vector>

namespace random_walk {

extern const std::string kThirtyLetters;
extern const std::string kChineseName; // 红楼梦, in UTF-8

// Lines of hanzi and letters, long and short, enough to need the scroll bar at any size.
std::string LongBook();

// Books, short and empty files, Chinese and long names, folders two deep and a FIFO.
void MakeWalkTree(const testing_support::TempDir& dir);

// What a user types into the name edit.
extern const std::vector<std::string> kTypedNames;
extern const std::vector<std::string> kClipboardTexts;

} // namespace random_walk
