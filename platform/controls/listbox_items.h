// The items of a single-selection list box, its selection and the item at its top. Indexes are
// those of LB_ messages; -1 stands for no item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ListBoxItems {
  public:
    static constexpr int kNone = -1;

    explicit ListBoxItems(bool sorted = false) : sorted_(sorted) {}

    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    // Empty for an index that names no item.
    std::string_view at(int index) const;

    // Unsorted at the end, sorted after the items that do not come after it (without regard to
    // case). Gives the item's index.
    int add(std::string text);
    // At `index` (-1: at the end), whatever the sorting; kNone when the index is past the end.
    int insert(int index, std::string text);
    // False for an index that names no item.
    bool remove(int index);
    void clear();

    // The selected item stays selected while others come and go; the top stays the same index,
    // as in Windows, until the control holds it to the items again.
    int selection() const { return selection_; }
    // kNone takes the selection away; false, and nothing changes, for any other bad index.
    bool select(int index);

    int top() const { return top_; }
    // Held so that the last page stays full: between 0 and count - rows.
    void setTop(int index, int rows);
    // Moves the top the least that brings the item into the `rows` that show.
    void bringIntoView(int index, int rows);

    // The first item after `after` (wrapping, `after` itself last) whose first character is
    // `character`, without regard to case for ASCII letters; kNone when none is.
    int nextStartingWith(int after, std::string_view character) const;

  private:
    int sortedPlace(std::string_view text) const;
    void keepSelectionOnInsert(int index);

    bool sorted_;
    std::vector<std::string> items_;
    int selection_ = kNone;
    int top_ = 0;
};

// The order of a sorted list: byte by byte, ASCII letters without regard to case, so that
// "a.gb" and "A.GB" stand together.
bool ComesBefore(std::string_view a, std::string_view b);

} // namespace platform
