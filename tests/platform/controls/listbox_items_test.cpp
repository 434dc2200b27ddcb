// What the program puts into a list box and reads back: adding (in order or sorted),
// inserting, deleting, emptying, the selection and the top through all of it.
#include "tests/platform/controls/listbox_fixture.h"
#include "tests/support/case_names.h"

namespace {

using listbox_testing::ListBoxTest;
using Items = std::vector<std::string>;

// Nine bytes in UTF-8: three for each of the two characters and three for ".gb". Lengths are
// counted in bytes, so LB_GETTEXTLEN answers 9 for it, not 5.
const std::string kWenJian = "\xE6\x96\x87\xE4\xBB\xB6.gb"; // 文件.gb

// The list has no LBS_SORT, so "a.gb" stays behind "b.gb" and each answer is the count before the
// call.
TEST_F(ListBoxTest, AddsAtTheEndAndGivesTheIndex) {
    EXPECT_EQ(add("b.gb"), 0);
    EXPECT_EQ(add("a.gb"), 1);
    EXPECT_EQ(add("[..]"), 2);
    EXPECT_EQ(add(kWenJian), 3);
    EXPECT_EQ(items(list()), (Items{"b.gb", "a.gb", "[..]", kWenJian}));
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(list(), LB_GETTEXTLEN, 3, 0), static_cast<LRESULT>(kWenJian.size()));
}

// Each name goes in behind those that equal it but for case: "a.gb" lands after "A.gb", and "B.gb"
// after "b.gb". "[..]" comes first, which fixes how case is folded: '[' lies between the capitals
// and the small letters in ASCII, so comparing in capitals would put it last.
TEST_F(ListBoxTest, ASortedListKeepsItsOrderWithoutRegardToCase) {
    const HWND sorted = makeList(WS_CHILD | WS_VISIBLE | LBS_SORT, 19);
    for (const char* name : {"b.gb", "A.gb", "c.GB", "a.gb", "B.gb", "[..]"})
        add(sorted, name);
    EXPECT_EQ(items(sorted), (Items{"[..]", "A.gb", "a.gb", "b.gb", "B.gb", "c.GB"}))
        << "names equal but for case keep the order they came in";
}

// LB_INSERTSTRING must pass over the sorting, so the same steps give the same result in both
// lists. From b, d they make z, b, d, then z, b, d, a, then z, b, c, d, a. With five items, index
// 6 lies past the end and is refused, leaving the list as it was.
TEST_F(ListBoxTest, InsertsWhereAskedWhateverTheSorting) {
    const HWND sorted = makeList(WS_CHILD | WS_VISIBLE | LBS_SORT, 19);
    for (const HWND list : {list(), sorted}) {
        add(list, "b");
        add(list, "d");
        const auto insert = [list](int index, const char* text) {
            const platform::PointerParam param(text);
            return SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(index), param.value());
        };
        EXPECT_EQ(insert(0, "z"), 0);
        EXPECT_EQ(insert(-1, "a"), 3) << "-1 is the end";
        EXPECT_EQ(insert(2, "c"), 2);
        EXPECT_EQ(insert(6, "past"), LB_ERR);
        EXPECT_EQ(items(list), (Items{"z", "b", "c", "d", "a"}));
    }
}

// The selection belongs to an item and not to an index. Deleting "a" in front of it moves it from
// 2 to 1, and deleting "c" itself leaves none selected; the neighbour does not inherit it.
TEST_F(ListBoxTest, DeletingGivesWhatIsLeftAndKeepsTheSelectedItem) {
    for (const char* name : {"a", "b", "c", "d"})
        add(name);
    SendMessage(list(), LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(list(), LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(selection(), 1) << "still on \"c\"";
    EXPECT_EQ(SendMessage(list(), LB_DELETESTRING, 7, 0), LB_ERR);
    // 0xFFFF is -1 as a 16-bit index. Unlike in LB_INSERTSTRING, it does not stand for the end
    // here.
    EXPECT_EQ(SendMessage(list(), LB_DELETESTRING, 0xFFFF, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list(), LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(selection(), LB_ERR) << "the selected item went";
    EXPECT_EQ(items(list()), (Items{"b", "d"}));

    // The selection is set again because the deletion cleared it. Inserting in front of it then
    // pushes it from 1 to 2.
    SendMessage(list(), LB_SETCURSEL, 1, 0);
    const platform::PointerParam param("first");
    SendMessage(list(), LB_INSERTSTRING, 0, param.value());
    EXPECT_EQ(selection(), 2) << "still on \"d\"";
}

TEST_F(ListBoxTest, ResetEmptiesEverything) {
    addItems(20);
    SendMessage(list(), LB_SETCURSEL, 15, 0);
    // Selecting item 15 scrolls the list, to 15 - 7 + 1 = 9. Were the top still 0 here, the check
    // for 0 after the reset would prove nothing.
    ASSERT_GT(top(), 0);
    SendMessage(list(), LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(add("again"), 0);
}

// The answer and the selection are kept apart because LB_ERR is also the answer when -1 clears the
// selection as asked. A caller cannot tell that from a bad index by the answer alone.
struct SetCurSelCase {
    const char* name;
    int index;
    LRESULT result;
    LRESULT selected;
};

void PrintTo(const SetCurSelCase& c, std::ostream* os) {
    *os << c.name << ": LB_SETCURSEL " << c.index << " answers " << c.result << ", selects "
        << c.selected;
}

class ListBoxSetCurSelTest : public ListBoxTest,
                             public ::testing::WithParamInterface<SetCurSelCase> {};

TEST_P(ListBoxSetCurSelTest, SelectsWithoutTellingTheParent) {
    const SetCurSelCase& c = GetParam();
    addItems(3);
    // Item 1 is selected first, so that the cases expecting none show a selection being cleared
    // and not one that was never made.
    SendMessage(list(), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(list(), LB_SETCURSEL, static_cast<WPARAM>(c.index), 0), c.result);
    EXPECT_EQ(selection(), c.selected);
    EXPECT_TRUE(notifications().empty()) << "only the user's changes are told";
}

// With three items, index 3 is the first bad one. It does not keep the old selection but drops it,
// just as -1 does.
const SetCurSelCase kSetCurSels[] = {SetCurSelCase{"AnItem", 2, 2, 2},
                                     SetCurSelCase{"TheFirst", 0, 0, 0},
                                     SetCurSelCase{"MinusOneSelectsNone", -1, LB_ERR, LB_ERR},
                                     SetCurSelCase{"PastTheEndSelectsNone", 3, LB_ERR, LB_ERR}};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxSetCurSelTest, ::testing::ValuesIn(kSetCurSels),
                         testing_support::CaseNames(kSetCurSels, &SetCurSelCase::name));

// Index 2 is the first past two items, and 0xFFFF is -1 in 16 bits. Both must fail before the
// buffer is touched, which its X filling shows. The last read uses a good index with a zero
// pointer, and must fail too.
TEST_F(ListBoxTest, ReadingBadIndexesFails) {
    EXPECT_EQ(selection(), LB_ERR) << "nothing is selected at first";
    addItems(2);
    char buffer[8] = "XXXXXXX";
    const platform::PointerParam param(buffer);
    for (const WPARAM index : {WPARAM{2}, WPARAM{0xFFFF}}) {
        EXPECT_EQ(SendMessage(list(), LB_GETTEXT, index, param.value()), LB_ERR);
        EXPECT_EQ(SendMessage(list(), LB_GETTEXTLEN, index, 0), LB_ERR);
    }
    EXPECT_STREQ(buffer, "XXXXXXX") << "nothing written";
    EXPECT_EQ(SendMessage(list(), LB_GETTEXT, 1, 0), LB_ERR) << "no buffer";
}

// The list moves no more than it has to. Item 10 lies below the view and becomes the last row, top
// 4. Item 2 lies above that and becomes the first row. Item 5 is within rows 2 to 8, so nothing
// moves.
TEST_F(ListBoxTest, SettingTheSelectionScrollsItIntoView) {
    addItems(20);
    SendMessage(list(), LB_SETCURSEL, 10, 0);
    EXPECT_EQ(top(), 10 - listbox_testing::kRowsShown + 1) << "the least scroll: at the bottom";
    SendMessage(list(), LB_SETCURSEL, 2, 0);
    EXPECT_EQ(top(), 2) << "at the top";
    SendMessage(list(), LB_SETCURSEL, 5, 0);
    EXPECT_EQ(top(), 2) << "already in view";
}

struct TopCase {
    const char* name;
    int items;
    int asked;
    LRESULT result;
    LRESULT top;
};

void PrintTo(const TopCase& c, std::ostream* os) {
    *os << c.name << ": " << c.items << " items, LB_SETTOPINDEX " << c.asked << " answers "
        << c.result << ", top " << c.top;
}

class ListBoxTopTest : public ListBoxTest, public ::testing::WithParamInterface<TopCase> {};

// The answer tells whether the index names an item, not whether the top went there: asking for 18
// of 20 answers 0 although the top stops at 13.
TEST_P(ListBoxTopTest, TheTopKeepsTheLastPageFull) {
    const TopCase& c = GetParam();
    addItems(c.items);
    EXPECT_EQ(SendMessage(list(), LB_SETTOPINDEX, static_cast<WPARAM>(c.asked), 0), c.result);
    EXPECT_EQ(top(), c.top);
}

// The last top is the items less the seven rows, and not below 0: 20 - 7 = 13, while five items
// leave only 0. Index 20 names no item, so it is refused and the top stays.
const TopCase kTops[] = {TopCase{"Middle", 20, 5, 0, 5},
                         TopCase{"HeldToTheLastPage", 20, 18, 0, 13},
                         TopCase{"PastTheItems", 20, 20, LB_ERR, 0}, TopCase{"AllFit", 5, 3, 0, 0}};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxTopTest, ::testing::ValuesIn(kTops),
                         testing_support::CaseNames(kTops, &TopCase::name));

// Top 13 is the last one for 20 items. With 19 left the last page starts at 12, so keeping 13
// would leave an empty row.
TEST_F(ListBoxTest, DeletingAtTheEndPullsTheTopBack) {
    addItems(20);
    SendMessage(list(), LB_SETTOPINDEX, 13, 0);
    SendMessage(list(), LB_DELETESTRING, 19, 0);
    EXPECT_EQ(top(), 12) << "the last page stays full";
}

} // namespace
