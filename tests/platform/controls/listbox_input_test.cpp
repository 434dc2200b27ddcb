// What the user does to a list box: clicks, double clicks and drags select and tell the parent;
// the arrows, the page keys, Home, End and letters move the selection and scroll it into view.
#include "platform/backend/virtualkeys.h"
#include "tests/platform/controls/listbox_fixture.h"
#include "tests/support/case_names.h"

namespace {

using layer_testing::Log;
using layer_testing::OnMessage;
using listbox_testing::kRowsShown;
using listbox_testing::ListBoxTest;
using platform::InputKind;

// Two clicks show two different notification lists. The first brings LBN_SETFOCUS before
// LBN_SELCHANGE, because the list did not have the focus yet. The second falls on the same item
// with the focus already there, so LBN_SELCHANGE stands alone.
TEST_F(ListBoxTest, AClickSelectsTheItemAndTellsTheParent) {
    addItems(5);
    click(row(2));
    pump();
    EXPECT_EQ(selection(), 2);
    EXPECT_EQ(GetFocus(), list()) << "a click takes the focus";
    EXPECT_EQ(notifications(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));

    // The records pile up until they are cleared, so without this the second check would still see
    // the two codes of the first click.
    Log().clear();
    click(row(2));
    pump();
    EXPECT_EQ(notifications(), (std::vector<WORD>{LBN_SELCHANGE}))
        << "the parent hears of a click on the selected item too, to show it again";
}

// Three items fill rows 0 to 2, so row 5 is blank. Item 1 is selected beforehand to show that such
// a click neither clears the selection nor moves it to the nearest item.
TEST_F(ListBoxTest, AClickBelowTheItemsSelectsNothing) {
    addItems(3);
    SendMessage(list(), LB_SETCURSEL, 1, 0);
    click(row(5));
    pump();
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(notificationsOf(LBN_SELCHANGE), 0u);
}

// The item under the mouse is the top index plus the row: with 6 at the top, row 1 is item 7. It
// is already in view, so the top must stay at 6.
TEST_F(ListBoxTest, ClicksOnAScrolledListSelectWhatShows) {
    addItems(20);
    SendMessage(list(), LB_SETTOPINDEX, 6, 0);
    click(row(1));
    pump();
    EXPECT_EQ(selection(), 7);
    EXPECT_EQ(top(), 6);
}

// Leaving out LBS_NOTIFY silences LBN_SELCHANGE and LBN_DBLCLK but not LBN_SETFOCUS. The clicks
// are aimed through the first list's coordinates and reach the quiet one because both have the
// same rectangle. Its own id, 19, is what notifications() compares with wParam.
TEST_F(ListBoxTest, WithoutLbsNotifyTheParentHearsOfNoSelection) {
    const HWND quiet = makeList(WS_CHILD | WS_VISIBLE | WS_BORDER, 19);
    add(quiet, "a");
    add(quiet, "b");
    // The quiet list lies at the same place, above the first one.
    Log().clear();
    click(row(1));
    click(row(1), 2);
    pump();
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(notifications(quiet), (std::vector<WORD>{LBN_SETFOCUS}));
}

// The second press carries a click count of 2 and adds LBN_DBLCLK without a second LBN_SELCHANGE.
// The mouse capture must be gone once the button is up.
TEST_F(ListBoxTest, ADoubleClickTellsTheParentAfterTheSelection) {
    addItems(5);
    click(row(3));
    click(row(3), 2);
    pump();
    EXPECT_EQ(notifications(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
    EXPECT_EQ(selection(), 3);
    EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(ListBoxTest, TheParentMayRefillTheListFromADoubleClick) {
    // The Open dialog lists another directory when a directory is double-clicked.
    addItems(5);
    // This runs while the list box is still sending its notification, so item 4, which was
    // clicked, no longer exists when the send returns. The list box must not use the old index
    // afterwards: the new item stays unselected and the capture is still released.
    OnMessage() = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == parent() && message == WM_COMMAND && HIWORD(lParam) == LBN_DBLCLK) {
            SendMessage(list(), LB_RESETCONTENT, 0, 0);
            add("[..]");
        }
        // Nothing is answered here, for this or any other message; the handler only adds the
        // refill on the way.
        return std::nullopt;
    };
    click(row(4));
    click(row(4), 2);
    pump();
    EXPECT_EQ(items(list()), (std::vector<std::string>{"[..]"}));
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_EQ(GetCapture(), HWND{});
}

// The press selects item 1 and the move item 4, which makes two LBN_SELCHANGE. The next move is at
// y 121, below the 116 pixel window, and arrives because the list holds the capture. It goes one
// item past the last that shows: item 7, with the top at 7 - 7 + 1 = 1.
TEST_F(ListBoxTest, DraggingMovesTheSelectionAndScrollsOnBeyondTheItems) {
    addItems(20);
    mouse(InputKind::MouseDown, row(1));
    mouse(InputKind::MouseMove, row(4));
    pump();
    EXPECT_EQ(selection(), 4);
    EXPECT_EQ(notificationsOf(LBN_SELCHANGE), 2u);
    EXPECT_EQ(GetCapture(), list());
    mouse(InputKind::MouseMove, {30, listbox_testing::kListHeight + 5});
    pump();
    EXPECT_EQ(selection(), kRowsShown) << "the item below the last that shows";
    EXPECT_EQ(top(), 1);
    mouse(InputKind::MouseUp, {30, listbox_testing::kListHeight + 5});
    mouse(InputKind::MouseMove, row(0));
    pump();
    EXPECT_EQ(selection(), kRowsShown) << "released: moves select nothing";
    EXPECT_EQ(GetCapture(), HWND{});
}

// One row of the key table: the state before, the keys pressed one after another, and the state
// expected after the last. A key that leaves the selection where it was adds nothing to the
// changes.
struct KeyCase {
    const char* name;
    int selectedBefore; // -1: none
    int topBefore;
    std::vector<int> keys;
    LRESULT selected;
    LRESULT top;
    std::size_t changes;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of KeyCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << ": from " << c.selectedBefore << " selected and " << c.topBefore
        << " at the top, keys " << ::testing::PrintToString(c.keys) << " give " << c.selected
        << " and " << c.top << ", " << c.changes << " LBN_SELCHANGE";
}

class ListBoxKeysTest : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeysTest, MoveTheSelectionIntoView) {
    const KeyCase& c = GetParam();
    addItems(20);
    SetFocus(list());
    SendMessage(list(), LB_SETCURSEL, static_cast<WPARAM>(c.selectedBefore), 0);
    // The top is set after the selection because LB_SETCURSEL scrolls its item into view. The
    // other way round, the case with item 1 selected and 12 at the top could not be set up.
    SendMessage(list(), LB_SETTOPINDEX, static_cast<WPARAM>(c.topBefore), 0);
    // Taking the focus and setting up are not part of the case, so their records are dropped
    // before the first key.
    Log().clear();
    for (const int key : c.keys)
        backend().key(key);
    pump();
    EXPECT_EQ(selection(), c.selected);
    EXPECT_EQ(top(), c.top);
    EXPECT_EQ(notificationsOf(LBN_SELCHANGE), c.changes);
}

// With 20 items and 7 rows the last top is 13. A page key moves by 6, one less than the rows, so
// one item stays in view: 0 goes to 6, then to 12 with the top at 12 - 7 + 1 = 6. No selection
// counts as -1, hence 5 after one page down. Results are held to 0 and 19: 17 + 6 gives 19.
const KeyCase kKeys[] = {KeyCase{"DownFromNothingSelectsTheFirst", -1, 0, {VK_DOWN}, 0, 0, 1},
                         KeyCase{"UpFromNothingSelectsTheFirst", -1, 0, {VK_UP}, 0, 0, 1},
                         KeyCase{"Down", 3, 0, {VK_DOWN, VK_DOWN}, 5, 0, 2},
                         KeyCase{"DownPastTheLastThatShows", 6, 0, {VK_DOWN}, 7, 1, 1},
                         KeyCase{"UpAboveTheTop", 10, 10, {VK_UP}, 9, 9, 1},
                         KeyCase{"UpAtTheFirstChangesNothing", 0, 0, {VK_UP}, 0, 0, 0},
                         KeyCase{"DownAtTheLastChangesNothing", 19, 13, {VK_DOWN}, 19, 13, 0},
                         KeyCase{"PageDown", 0, 0, {VK_NEXT}, kRowsShown - 1, 0, 1},
                         KeyCase{"PageDownFromNothing", -1, 0, {VK_NEXT}, kRowsShown - 2, 0, 1},
                         KeyCase{"PageDownTwice", 0, 0, {VK_NEXT, VK_NEXT}, 12, 6, 2},
                         KeyCase{"PageDownNearTheEnd", 17, 13, {VK_NEXT}, 19, 13, 1},
                         KeyCase{"PageUp", 15, 13, {VK_PRIOR}, 9, 9, 1},
                         KeyCase{"PageUpNearTheStart", 3, 0, {VK_PRIOR}, 0, 0, 1},
                         KeyCase{"End", 2, 0, {VK_END}, 19, 13, 1},
                         KeyCase{"Home", 18, 13, {VK_HOME}, 0, 0, 1},
                         KeyCase{"ScrolledAwayTheSelectionComesBack", 1, 12, {VK_DOWN}, 2, 2, 1}};

INSTANTIATE_TEST_SUITE_P(Cases, ListBoxKeysTest, ::testing::ValuesIn(kKeys),
                         testing_support::CaseNames(kKeys, &KeyCase::name));

TEST_F(ListBoxTest, KeysOnAnEmptyListDoNothing) {
    SetFocus(list());
    // Cleared after SetFocus, so that the empty record below speaks of the keys alone and not of
    // LBN_SETFOCUS.
    Log().clear();
    backend().key(VK_DOWN);
    backend().key(VK_END);
    backend().text("a");
    pump();
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_TRUE(notifications().empty());
}

// The search starts after the selected item and wraps round. From "Berry.gb" at 2, "b" finds
// "banana.gb" at 4, and "B" then comes round to 2 again. All seven items fit, so the top never
// leaves 0.
TEST_F(ListBoxTest, ALetterSelectsTheNextItemStartingWithIt) {
    for (const char* name :
         {"apple.gb", "[..]", "Berry.gb", "avocado.gb", "banana.gb", "[-/-]", "\xE6\x96\x87.gb"})
        add(name);
    SetFocus(list());
    // Each text is pumped through before the selection is read, since the next search starts from
    // where this one ended.
    const auto typed = [&](const std::string& text) {
        backend().text(text);
        pump();
        return selection();
    };
    EXPECT_EQ(typed("b"), 2) << "without regard to case";
    EXPECT_EQ(typed("b"), 4);
    EXPECT_EQ(typed("B"), 2) << "round to the start";
    EXPECT_EQ(typed("a"), 3);
    EXPECT_EQ(typed("["), 5);
    EXPECT_EQ(typed("["), 1);
    EXPECT_EQ(typed("\xE6\x96\x87"), 6) << "a Chinese character, though it comes byte by byte";
    EXPECT_EQ(typed("z"), 6) << "no item starts with it";
    EXPECT_EQ(top(), 0);
}

// Without DLGC_WANTARROWS a dialog would use the arrows to move between its controls, and without
// DLGC_WANTCHARS it would try letters as mnemonics. The list needs both for its own keys.
TEST_F(ListBoxTest, TheDialogManagerLearnsWhatTheListTakes) {
    const LRESULT code = SendMessage(list(), WM_GETDLGCODE, 0, 0);
    EXPECT_NE(code & DLGC_WANTARROWS, 0);
    EXPECT_NE(code & DLGC_WANTCHARS, 0);
}

} // namespace
