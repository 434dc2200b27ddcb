/*
 * Keeps one vector of entries per list box handle, so that a selected index leads back to its
 * entry.
 */
#include "files/listed_directories.h"

namespace platform {

void ListedDirectories::replace(HWND listBox, std::vector<ListedEntry> entries) {
    byListBox_[listBox.value] = std::move(entries);
}

// The pointer leads into the stored vector: it dangles once this list box's listing is replaced,
// forgotten or cleared. The sign is tested before the cast, which would make -1 huge.
const ListedEntry* ListedDirectories::find(HWND listBox, LRESULT index) const {
    const auto found = byListBox_.find(listBox.value);
    if (found == byListBox_.end() || index < 0 ||
        static_cast<std::size_t>(index) >= found->second.size())
        return nullptr;
    return &found->second[static_cast<std::size_t>(index)];
}

void ListedDirectories::forget(HWND listBox) {
    byListBox_.erase(listBox.value);
}

void ListedDirectories::clear() {
    byListBox_.clear();
}

ListedDirectories& CurrentListedDirectories() {
    static ListedDirectories listings;
    return listings;
}

} // namespace platform
