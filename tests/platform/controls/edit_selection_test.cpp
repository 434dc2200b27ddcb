// The caret and the selection of an edit control: the program's EM_SETSEL, the keyboard's
// arrows, Home and End with and without Shift, and the mouse's press, drag and double click.
#include "platform/backend/virtualkeys.h"
#include "tests/platform/controls/edit_fixture.h"
#include "tests/support/case_names.h"

namespace {

using edit_testing::EditTest;
using edit_testing::kEditHeight;
using edit_testing::kEditWidth;
using layer_testing::Log;
using platform::InputKind;

// Moves the caret and changes the selection by message, by key and by mouse, then reads the result
// back with EM_GETSEL. Positions are byte offsets into UTF-8 text, and the control has to keep
// them on character boundaries. The pair read back is ordered from low to high, so it does not
// tell which end the caret is on; tests show that by what a further key or press does. Two tables
// drive the message and keyboard cases, while the mouse tests aim at pixel positions worked out
// from character widths.
const std::string kWen = "\xE6\x96\x87"; // 文, three bytes

struct SetSelCase {
    const char* name;
    int start, end;
    std::pair<int, int> got; // from EM_GETSEL, with "ab文cd" (7 bytes)
};

// gtest finds this by overload and prints it for a failing case; without it the struct would
// appear as raw bytes.
void PrintTo(const SetSelCase& c, std::ostream* os) {
    *os << c.name << ": EM_SETSEL " << c.start << ", " << c.end << " selects " << c.got.first
        << " to " << c.got.second;
}

class EditSetSelTest : public EditTest, public ::testing::WithParamInterface<SetSelCase> {};

TEST_P(EditSetSelTest, SelectsBetweenWholeCharacters) {
    const SetSelCase& c = GetParam();
    setText(("ab" + kWen + "cd").c_str());
    // A known selection to start from. Byte 3 lies inside 文, which takes bytes 2 to 4, so the
    // caret lands on 2; the case that takes the selection away expects to find it there.
    select(3, 3);
    select(c.start, c.end);
    EXPECT_EQ(selection(), c.got);
}

// As a 16-bit word 0xFFFF is -1: as the end it means the end of the text, as the start it removes
// the selection. In "ab文cd" offsets 3 and 4 fall inside 文 and go back to 2, and 100 is cut to the
// length, 7.
const SetSelCase kSetSels[] = {SetSelCase{"Forwards", 1, 5, {1, 5}},
                               SetSelCase{"Backwards", 5, 1, {1, 5}},
                               SetSelCase{"All", 0, 0xFFFF, {0, 7}},
                               SetSelCase{"PastTheEnd", 6, 100, {6, 7}},
                               SetSelCase{"InsideACharacterGoesToItsStart", 3, 4, {2, 2}},
                               SetSelCase{"EndInsideACharacter", 0, 4, {0, 2}},
                               SetSelCase{"StartMinusOneTakesTheSelectionAway", 0xFFFF, 5, {2, 2}}};

// gtest needs test names that are unique within the suite and made of letters, digits and
// underscores, so the name fields must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, EditSetSelTest, ::testing::ValuesIn(kSetSels),
                         testing_support::CaseNames(kSetSels, &SetSelCase::name));

// The keys are sent in order, each with its own modifiers, starting with the caret at 5 behind
// "hello".
struct KeyCase {
    const char* name;
    std::vector<std::pair<int, unsigned>> keys; // after "hello" typed, the caret at its end
    std::pair<int, int> got;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name << ": keys and modifiers " << ::testing::PrintToString(c.keys) << " select "
        << c.got.first << " to " << c.got.second;
}

class EditKeysTest : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeysTest, MoveTheCaretAndExtendTheSelectionWithShift) {
    const KeyCase& c = GetParam();
    backend().text("hello");
    for (const auto& [key, modifiers] : c.keys)
        backend().key(key, modifiers);
    pump();
    EXPECT_EQ(selection(), c.got);
}

constexpr unsigned kShift = platform::ModShift;

// In the case that crosses the anchor, Home and two Rights put it at 2. Shift+Left selects 1 to 2,
// Shift+Right empties the selection again, and one more selects 2 to 3. An arrow without Shift on
// a selection only collapses it: from 0 to 2, Right gives 2 and not 3.
const KeyCase kKeys[] = {
    KeyCase{"Left", {{VK_LEFT, 0}, {VK_LEFT, 0}}, {3, 3}},
    KeyCase{"Home", {{VK_HOME, 0}}, {0, 0}},
    KeyCase{"HomeThenRight", {{VK_HOME, 0}, {VK_RIGHT, 0}}, {1, 1}},
    KeyCase{"NoFurtherThanTheEnds", {{VK_RIGHT, 0}, {VK_HOME, 0}, {VK_LEFT, 0}}, {0, 0}},
    KeyCase{"ShiftLeft", {{VK_LEFT, kShift}, {VK_LEFT, kShift}}, {3, 5}},
    KeyCase{"ShiftHome", {{VK_LEFT, 0}, {VK_HOME, kShift}}, {0, 4}},
    KeyCase{"ShiftEnd", {{VK_HOME, 0}, {VK_RIGHT, 0}, {VK_END, kShift}}, {1, 5}},
    KeyCase{"ShiftRightBackOverTheAnchor",
            {{VK_HOME, 0},
             {VK_RIGHT, 0},
             {VK_RIGHT, 0},
             {VK_LEFT, kShift},
             {VK_RIGHT, kShift},
             {VK_RIGHT, kShift}},
            {2, 3}},
    KeyCase{"LeftCollapsesToTheSelectionsStart", {{VK_HOME, kShift}, {VK_LEFT, 0}}, {0, 0}},
    KeyCase{"RightCollapsesToItsEnd",
            {{VK_HOME, 0}, {VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_RIGHT, 0}},
            {2, 2}},
    KeyCase{"HomeDropsTheSelection", {{VK_LEFT, kShift}, {VK_HOME, 0}}, {0, 0}}};

INSTANTIATE_TEST_SUITE_P(Cases, EditKeysTest, ::testing::ValuesIn(kKeys),
                         testing_support::CaseNames(kKeys, &KeyCase::name));

// Three steps back from 8 select "txt", bytes 5 to 8. The g replaces them and leaves no selection,
// so the b is simply added after it.
TEST_F(EditTest, ShiftArrowsThenTypingReplacesTheSelection) {
    backend().text("name.txt");
    backend().key(VK_LEFT, kShift);
    backend().key(VK_LEFT, kShift);
    backend().key(VK_LEFT, kShift);
    backend().text("gb");
    pump();
    EXPECT_EQ(text(), "name.gb");
}

TEST_F(EditTest, APressPutsTheCaretAtTheNearestPlaceBetweenCharacters) {
    setText("abcdef");
    const int y = kEditHeight / 2;
    // A little into the fourth character: before it; past its middle: after it.
    mouse(InputKind::MouseDown, {xBefore(3) + 1, y});
    mouse(InputKind::MouseUp, {xBefore(3) + 1, y});
    pump();
    EXPECT_EQ(selection(), (std::pair{3, 3}));
    // Two pixels short of the next character, so past the middle of the fourth: the nearest place
    // is 4.
    mouse(InputKind::MouseDown, {xBefore(3) + charWidth() - 2, y});
    mouse(InputKind::MouseUp, {xBefore(3) + charWidth() - 2, y});
    pump();
    EXPECT_EQ(selection(), (std::pair{4, 4}));
    // Left of the text and right of it: the ends.
    mouse(InputKind::MouseDown, {1, y});
    mouse(InputKind::MouseUp, {1, y});
    pump();
    EXPECT_EQ(selection(), (std::pair{0, 0}));
    // x = 171 is inside the control but well past the last letter, so the caret goes to the end of
    // the text, 6.
    mouse(InputKind::MouseDown, {kEditWidth - 4, y});
    mouse(InputKind::MouseUp, {kEditWidth - 4, y});
    pump();
    EXPECT_EQ(selection(), (std::pair{6, 6}));
}

TEST_F(EditTest, APressTakesTheFocus) {
    SetFocus(parent());
    // Clears the record of the focus leaving the edit, so that the one EN_SETFOCUS counted below
    // comes from the press.
    Log().clear();
    mouse(InputKind::MouseDown, {xBefore(0), 5});
    mouse(InputKind::MouseUp, {xBefore(0), 5});
    pump();
    EXPECT_EQ(GetFocus(), edit());
    EXPECT_EQ(notificationsOf(EN_SETFOCUS), 1u);
}

TEST_F(EditTest, DraggingSelectsAndKeepsTheMouseBeyondTheControl) {
    setText("abcdef");
    const int y = kEditHeight / 2;
    // The press fixes the anchor at 4. Moving to 2 selects 2 to 4, and moving beyond the left edge
    // carries the free end to 0 while the anchor stays.
    mouse(InputKind::MouseDown, {xBefore(4), y});
    mouse(InputKind::MouseMove, {xBefore(2), y});
    pump();
    EXPECT_EQ(selection(), (std::pair{2, 4}));
    EXPECT_EQ(GetCapture(), edit()) << "the drag holds the mouse";
    // Out of the control to the left, as far as the parent's edge: still the edit's drag.
    mouse(InputKind::MouseMove, {-9, y + 30});
    pump();
    EXPECT_EQ(selection(), (std::pair{0, 4}));
    mouse(InputKind::MouseUp, {-9, y + 30});
    pump();
    // An empty handle means that no window holds the mouse. If the capture outlived the release,
    // the move that follows would still extend the selection.
    EXPECT_EQ(GetCapture(), HWND{});
    mouse(InputKind::MouseMove, {xBefore(6), y});
    pump();
    EXPECT_EQ(selection(), (std::pair{0, 4})) << "after the release a move selects nothing";
}

TEST_F(EditTest, ShiftPressExtendsTheSelection) {
    setText("abcdef");
    // The empty selection at 1 serves as the anchor, from which the press at 5 extends.
    select(1, 1);
    mouse(InputKind::MouseDown, {xBefore(5), 5}, 1, platform::ModShift);
    mouse(InputKind::MouseUp, {xBefore(5), 5}, 1, platform::ModShift);
    pump();
    EXPECT_EQ(selection(), (std::pair{1, 5}));
}

TEST_F(EditTest, ADoubleClickSelectsAll) {
    setText("name.gb");
    const POINT at{xBefore(2), 5};
    mouse(InputKind::MouseDown, at);
    mouse(InputKind::MouseUp, at);
    // The click count of 2 is what makes this press a double click; the plain click before it only
    // places the caret. The release afterwards must neither undo the selection nor leave the mouse
    // captured.
    mouse(InputKind::MouseDown, at, 2);
    mouse(InputKind::MouseUp, at);
    pump();
    EXPECT_EQ(selection(), (std::pair{0, 7}));
    EXPECT_EQ(GetCapture(), HWND{});
}

// The offsets count bytes while the mouse counts pixels. Three pixels into the second character is
// before its middle, 8, so the caret goes to byte 3; twelve pixels is past it and gives byte 6.
TEST_F(EditTest, APressBetweenChineseCharactersLandsBetweenThem) {
    setText((kWen + kWen + "a").c_str());
    // Chinese characters are 16 pixels wide.
    mouse(InputKind::MouseDown, {edit_testing::kTextLeft + 16 + 3, 5});
    mouse(InputKind::MouseUp, {edit_testing::kTextLeft + 16 + 3, 5});
    pump();
    EXPECT_EQ(selection(), (std::pair{3, 3}));
    mouse(InputKind::MouseDown, {edit_testing::kTextLeft + 16 + 12, 5});
    mouse(InputKind::MouseUp, {edit_testing::kTextLeft + 16 + 12, 5});
    pump();
    EXPECT_EQ(selection(), (std::pair{6, 6}));
}

} // namespace
