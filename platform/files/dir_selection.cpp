/*
 * Turns a picked list entry into the text the program gets, built from the entry's raw name and
 * not its display form, and cuts text to fit a fixed buffer.
 */
#include "files/dir_selection.h"

#include "files/utf8.h"

#include <cstring>

namespace platform {

DirSelection selectionOf(const ListedEntry& entry) {
    switch (entry.kind) {
    case ListedKind::File:
        return {entry.name, false};
    case ListedKind::Directory:
        return {entry.name + "\\", true};
    case ListedKind::ParentDirectory:
        return {"..\\", true};
    case ListedKind::RootDrive:
        return {"/", true};
    case ListedKind::HomeDrive:
        return {entry.name.ends_with('/') ? entry.name : entry.name + "/", true};
    }
    return {};
}

void copyWholeCharacters(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size < 1)
        return;
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    std::size_t kept = 0;
    while (kept < text.size()) {
        // A malformed byte counts as one character, so the loop still advances. "aé" is 3 bytes;
        // with a size of 3 the room is 2, and only "a" is kept.
        const std::size_t next = kept + utf8::characterLength(text.substr(kept));
        if (next > room)
            break;
        kept = next;
    }
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
}

} // namespace platform
