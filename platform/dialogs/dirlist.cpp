#include "dialogs/windirlist.h"

#include "controls/listbox.h"
#include "controls/wincontrols.h"
#include "core/pointer_param.h"
#include "dialogs/windialogs.h"
#include "files/dir_selection.h"
#include "files/directory_listing.h"
#include "files/listed_directories.h"
#include "files/posix_path.h"
#include "files/utf8.h"
#include "core/winmessages.h"
#include "core/winwindows.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::ListedEntry;

void fillListBox(HWND hDlg, int nIDListBox, std::vector<ListedEntry> entries) {
    SendDlgItemMessage(hDlg, nIDListBox, LB_RESETCONTENT, 0, 0L);
    for (const auto& entry : entries) {
        const platform::PointerParam text(entry.display.c_str());
        SendDlgItemMessage(hDlg, nIDListBox, LB_ADDSTRING, 0, text.value());
    }
    auto& listings = platform::CurrentListedDirectories();
    listings.forgetUnless([](HWND hList) { return IsWindow(hList) != FALSE; });
    listings.replace(GetDlgItem(hDlg, nIDListBox), std::move(entries));
}

// Whether the list box still shows `display` at `index`: anything else means it was refilled
// by someone other than DlgDirList, and the remembered raw name belongs to another list. Asked
// of the list box itself, since LB_GETTEXT's 16-bit index would not reach the end of a long list.
bool listShows(HWND hList, LRESULT index, const std::string& display) {
    return platform::ListBoxItemText(hList, static_cast<int>(index)) == display;
}

} // namespace

// The directory as the display shows it: readable, and with every '&' doubled, since the
// display takes a single '&' for the mark of a mnemonic.
static std::string shownPath(const std::string& directory) {
    std::string shown;
    for (const char c : platform::utf8::readable(directory)) {
        shown.push_back(c);
        if (c == '&')
            shown.push_back('&');
    }
    return shown;
}

int DlgDirList(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT wFiletype) {
    if (lpPathSpec == nullptr)
        return 0;
    const std::string current = platform::currentDirectory();
    const std::string home = platform::homeDirectory();
    const platform::ListingRequest request{
        .patternPath = lpPathSpec,
        .currentDirectory = current,
        .homeDirectory = home,
        .files = (wFiletype & DDL_EXCLUSIVE) == 0,
        .directories = (wFiletype & DDL_DIRECTORY) != 0,
        .drives = (wFiletype & DDL_DRIVES) != 0,
        .systemName = (wFiletype & DDL_SYSTEMNAME) != 0,
    };
    auto listing = platform::listDirectory(request);
    // Nothing changes unless everything can: the list, the display and the buffer are touched
    // only once the directory has become the current one.
    if (!listing || ::chdir(listing->directory.c_str()) != 0)
        return 0;
    if (nIDListBox != 0)
        fillListBox(hDlg, nIDListBox, std::move(listing->entries));
    if (nIDStaticPath != 0)
        SetDlgItemText(hDlg, nIDStaticPath, shownPath(listing->directory).c_str());
    std::memcpy(lpPathSpec, listing->pattern.c_str(), listing->pattern.size() + 1);
    return TRUE;
}

BOOL DlgDirSelectEx(HWND hDlg, LPSTR lpString, int nCount, int nIDListBox) {
    if (lpString == nullptr || nCount < 1)
        return FALSE;
    const HWND hList = GetDlgItem(hDlg, nIDListBox);
    const LRESULT index = SendMessage(hList, LB_GETCURSEL, 0, 0L);
    const ListedEntry* entry = platform::CurrentListedDirectories().find(hList, index);
    if (entry == nullptr || !listShows(hList, index, entry->display))
        return FALSE;
    const platform::DirSelection selection = platform::selectionOf(*entry);
    platform::copyWholeCharacters(selection.text, lpString, nCount);
    return selection.directory ? TRUE : FALSE;
}
