// The entries behind the last directory listing of each list box. The list shows readable text;
// a selection has to hand back the raw name, which only the listing still knows.
#pragma once

#include "base/wintypes.h"
#include "files/directory_listing.h"

#include <unordered_map>
#include <vector>

namespace platform {

class ListedDirectories {
  public:
    // The list box now shows `entries`; whatever it showed before is forgotten.
    void replace(HWND listBox, std::vector<ListedEntry> entries);
    // The entry at `index` of the list box's last listing; nullptr when there is none.
    const ListedEntry* find(HWND listBox, LRESULT index) const;
    void forget(HWND listBox);
    // Drops the listings of list boxes that are gone.
    template <class StillThere> void forgetUnless(StillThere stillThere) {
        std::erase_if(byListBox_, [&](const auto& item) { return !stillThere(HWND(item.first)); });
    }
    void clear();

  private:
    std::unordered_map<WORD, std::vector<ListedEntry>> byListBox_;
};

// The listings of the running program. For now one registry for the whole process, keyed by the
// list box's handle, until the layer's context owns one: a handle reused by a later list box may
// still find an old listing, so a selection is only trusted while the list box shows the same
// text at that index (see DlgDirSelectEx), and every listing replaces the one before it.
ListedDirectories& CurrentListedDirectories();

} // namespace platform
