// What picking an entry of the directory list hands back to the program: a name it can open,
// or a prefix it can append a pattern to and list.
#pragma once

#include "files/directory_listing.h"

#include <string>
#include <string_view>

namespace platform {

struct DirSelection {
    std::string text;
    bool directory = false; // a directory or a drive: text ends in a separator
};

// A file: its raw name. A directory: "name\" (raw). The parent: "..\". The root drive: "/".
// The home drive: the home path and "/".
DirSelection selectionOf(const ListedEntry& entry);

// Copies as much of `text` as fits into `size` bytes with the terminator, cut only between
// whole characters so that no half character is left at the end. Nothing for a size below 1.
void copyWholeCharacters(std::string_view text, char* buffer, int size);

} // namespace platform
