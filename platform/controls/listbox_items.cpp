/*
 * Keeps the items in a vector, and the selection and the top as indexes into it. add picks a place
 * and leaves the storing to insert; insert and remove then shift the selection so that it stays on
 * the same item. The top does not follow them: setTop holds it to the items and needs the number
 * of rows from the caller, so it has to be called again after items are removed.
 */
#include "controls/listbox_items.h"

#include "files/utf8.h"

#include <algorithm>

namespace platform {

namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameCharacter(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return folded(x) == folded(y);
           });
}

} // namespace

bool ComesBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared unsigned, so that bytes from 0x80 up, as in UTF-8 names, come after ASCII even
        // where char is signed.
        return static_cast<unsigned char>(folded(x)) < static_cast<unsigned char>(folded(y));
    });
}

std::string_view ListBoxItems::at(int index) const {
    return valid(index) ? std::string_view(items_[static_cast<std::size_t>(index)])
                        : std::string_view();
}

int ListBoxItems::sortedPlace(std::string_view text) const {
    // The new item goes after its equals: "A.GB" added to "a.gb" and "b.gb" gets index 1.
    const auto place = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](std::string_view value, const std::string& item) { return ComesBefore(value, item); });
    return static_cast<int>(place - items_.begin());
}

void ListBoxItems::keepSelectionOnInsert(int index) {
    // An equal index counts too: an item inserted at 2 pushes a selection at 2 on to 3.
    if (selection_ != kNone && index <= selection_)
        ++selection_;
}

int ListBoxItems::add(std::string text) {
    const int index = sorted_ ? sortedPlace(text) : count();
    return insert(index, std::move(text));
}

int ListBoxItems::insert(int index, std::string text) {
    if (index == kNone)
        index = count();
    if (index < 0 || index > count())
        return kNone;
    items_.insert(items_.begin() + index, std::move(text));
    keepSelectionOnInsert(index);
    return index;
}

bool ListBoxItems::remove(int index) {
    if (!valid(index))
        return false;
    items_.erase(items_.begin() + index);
    if (index == selection_)
        selection_ = kNone;
    else if (index < selection_)
        --selection_;
    return true;
}

void ListBoxItems::clear() {
    items_.clear();
    selection_ = kNone;
    top_ = 0;
}

bool ListBoxItems::select(int index) {
    if (index != kNone && !valid(index))
        return false;
    selection_ = index;
    return true;
}

void ListBoxItems::setTop(int index, int rows) {
    const int highest = std::max(count() - std::max(rows, 1), 0);
    top_ = std::clamp(index, 0, highest);
}

void ListBoxItems::bringIntoView(int index, int rows) {
    if (!valid(index))
        return;
    // With the top at 0 and 8 rows, item 10 moves the top to 3 and shows in the last row.
    rows = std::max(rows, 1);
    if (index < top_)
        setTop(index, rows);
    else if (index >= top_ + rows)
        setTop(index - rows + 1, rows);
}

int ListBoxItems::nextStartingWith(int after, std::string_view character) const {
    if (character.empty())
        return kNone;
    const int total = count();
    for (int step = 1; step <= total; ++step) {
        // From 2 among 5 items the order is 3, 4, 0, 1, 2. No selection counts as -1, so the
        // search then starts at item 0.
        const int index = ((after < 0 ? -1 : after) + step) % total;
        const std::string_view item = at(index);
        if (sameCharacter(item.substr(0, utf8::characterLength(item)), character))
            return index;
    }
    return kNone;
}

} // namespace platform
