// What the user types, erases and pastes into an edit control, the limit on it, the text the
// program sets and reads, and EN_CHANGE to the parent on every change.
#include "platform/backend/virtualkeys.h"
#include "platform/core/layer.h"
#include "tests/platform/controls/edit_fixture.h"
#include "tests/support/case_names.h"

namespace {

using edit_testing::EditTest;
using layer_testing::Log;
using layer_testing::OnMessage;

// Feeds text, editing keys and pastes to the edit through the backend, or sets its text as a
// program would, and checks four results: the text, the selection in bytes, the notifications to
// the parent and the number of beeps. Tests that prepare a text first clear the log before the
// step they measure, because setting a text sends EN_CHANGE as well. The limit, reading and
// pasting rules are tables run by parameterised suites. Two tests hook the parent's messages to
// look at the edit, or change it, in the middle of a notification.
TEST_F(EditTest, TypedTextArrivesAndEveryCharacterTellsTheParent) {
    backend().text("a.gb");
    pump();
    EXPECT_EQ(text(), "a.gb");
    EXPECT_EQ(notifications(), (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE, EN_CHANGE}));
    EXPECT_EQ(selection(), (std::pair{4, 4})) << "the caret follows what was typed";
    EXPECT_EQ(SendMessage(edit(), WM_GETTEXTLENGTH, 0, 0), 4);
}

// The name has nine bytes but five characters, hence five notifications. One Right goes from 0 to
// 3, and Shift+Right then selects the second character, bytes 3 to 6.
TEST_F(EditTest, AChineseNameTypedThroughTheBackendArrivesWhole) {
    const std::string name = "\xE6\x96\x87\xE4\xBB\xB6.gb"; // 文件.gb
    backend().text(name);
    pump();
    EXPECT_EQ(text(), name);
    EXPECT_EQ(notificationsOf(EN_CHANGE), 5u) << "one change per character, not per byte";
    // The caret steps over each character whole.
    backend().key(VK_HOME);
    backend().key(VK_RIGHT);
    pump();
    EXPECT_EQ(selection(), (std::pair{3, 3}));
    backend().key(VK_RIGHT, platform::ModShift);
    pump();
    EXPECT_EQ(selection(), (std::pair{3, 6}));
}

TEST_F(EditTest, BytesThatMakeNoCharacterAreDropped) {
    // A lead byte left unfinished by the next character, a continuation byte on its own, and a
    // sequence the lead byte allows that is no character (an encoded surrogate).
    for (const int byte : {0xE6, int{'a'}, 0x96, int{'b'}, 0xED, 0xA0, 0x80, int{'c'}})
        SendMessage(edit(), WM_CHAR, static_cast<WPARAM>(byte), 1);
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(notificationsOf(EN_CHANGE), 3u);
}

// These keys can arrive as character codes below the space, which must be neither inserted nor
// reported as a change.
TEST_F(EditTest, ControlCharactersAreNotText) {
    backend().key(VK_TAB);
    backend().key(VK_RETURN);
    backend().key(VK_ESCAPE);
    backend().key('A', platform::ModControl);
    pump();
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(notifications().empty());
}

// The selection is made after the text is set and before anything is typed; after is the whole
// text expected at the end.
struct LimitCase {
    const char* name;
    std::string before; // set by the program, which the limit does not hold
    int selectStart, selectEnd;
    std::string typed;
    std::string after;
    int beeps;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name << ": " << c.before.size() << " bytes, " << c.selectStart << " to " << c.selectEnd
        << " selected, " << ::testing::PrintToString(c.typed)
        << " typed: " << ::testing::PrintToString(c.after) << ", beeps " << c.beeps;
}

class EditLimitTest : public EditTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimitTest, TheUserCannotTypePastTheLimit) {
    const LimitCase& c = GetParam();
    limit(80);
    setText(c.before.c_str());
    select(c.selectStart, c.selectEnd);
    // Drops the EN_CHANGE that setText caused, so that what is counted below comes from typing.
    Log().clear();
    backend().text(c.typed);
    pump();
    EXPECT_EQ(text(), c.after);
    // The beep count is not reset after the preparation, so a text set past the limit must not
    // beep either.
    EXPECT_EQ(platform::BeepCount(), c.beeps);
    const bool changed = c.after != c.before;
    // Compared with zero and not with a number, since typing "xy" over a selection reports more
    // than one change.
    EXPECT_EQ(notificationsOf(EN_CHANGE) > 0, changed);
}

const std::string k79(79, 'a');
const std::string k80(80, 'a');
const std::string kWen = "\xE6\x96\x87"; // 文, three bytes

// A character is measured whole: 79 + 3 bytes would make 82, so 文 is refused with one beep
// although one byte is free. Typing over a selection of 80 bytes first gives those bytes back, so
// "xy" fits.
const LimitCase kLimits[] = {
    LimitCase{"The80thByteFits", k79, 79, 79, "b", k79 + "b", 0},
    LimitCase{"The81stByteBeepsAndChangesNothing", k80, 80, 80, "b", k80, 1},
    LimitCase{"EachRefusedByteBeeps", k80, 80, 80, "bcd", k80, 3},
    LimitCase{"ACharacterIsRefusedWhole", k79, 79, 79, kWen, k79, 1},
    LimitCase{"TypingOverASelectionFreesItsRoom", k80, 0, 80, "xy", "xy", 0},
    LimitCase{"TheProgramMaySetMore", k80 + "zz", 0, 0, "b", k80 + "zz", 1}};

INSTANTIATE_TEST_SUITE_P(Cases, EditLimitTest, ::testing::ValuesIn(kLimits),
                         testing_support::CaseNames(kLimits, &LimitCase::name));

// The b brings the text to 30000 bytes and still fits; the c is refused, which accounts for the
// single beep.
TEST_F(EditTest, TheDefaultLimitIs30000Bytes) {
    setText(std::string(29999, 'a').c_str());
    SendMessage(edit(), EM_SETSEL, 0, MAKELONG(0xFFFF, 0)); // caret stays at the start
    backend().text("bc");
    pump();
    EXPECT_EQ(GetWindowTextLength(edit()), 30000);
    EXPECT_EQ(platform::BeepCount(), 1);
}

// Backspace at 5 removes the three bytes of 文 and leaves the caret at 2. Delete there takes the c,
// and the selection from 1 to 3 is then "bd", erased without touching the a before it.
TEST_F(EditTest, BackspaceAndDeleteEraseWholeCharactersOrTheSelection) {
    setText(("ab" + kWen + "cd").c_str());
    select(5, 5); // after 文
    Log().clear();
    backend().key(VK_BACK);
    pump();
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(selection(), (std::pair{2, 2}));
    EXPECT_EQ(notifications(), (std::vector<WORD>{EN_CHANGE}));

    backend().key(VK_DELETE);
    pump();
    EXPECT_EQ(text(), "abd");

    select(1, 3);
    backend().key(VK_BACK);
    pump();
    EXPECT_EQ(text(), "a");

    Log().clear();
    backend().key(VK_HOME);
    backend().key(VK_BACK); // nothing before the caret
    backend().key(VK_END);
    backend().key(VK_DELETE); // nothing after it
    pump();
    EXPECT_EQ(text(), "a");
    EXPECT_TRUE(notifications().empty()) << "nothing changed, nothing to tell";
}

TEST_F(EditTest, TheProgramsTextSendsEnChangeWithTheNewTextInPlace) {
    std::vector<std::string> seen;
    // The text is read while the notification is being handled, so the edit must have stored the
    // new text before it tells the parent.
    OnMessage() = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (hwnd == parent() && message == WM_COMMAND && HIWORD(lParam) == EN_CHANGE)
            seen.push_back(text());
        return std::nullopt;
    };
    setText("*.gb");
    setText("*.gb"); // the same text again still tells the parent, as Windows does
    backend().text("x");
    backend().key(VK_BACK);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"*.gb", "*.gb", "x*.gb", "*.gb"}));
    EXPECT_EQ(selection(), (std::pair{0, 0})) << "a new text puts the caret at its start";
}

TEST_F(EditTest, TheParentMayChangeTheTextFromItsNotification) {
    // The Open dialog sets texts from its notifications; a parent that rewrites the edit from
    // EN_CHANGE must find the control whole afterwards.
    OnMessage() = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // setText sends EN_CHANGE itself and so enters this hook again. The text is "done" by
        // then, not "ab", and that ends the recursion.
        if (hwnd == parent() && message == WM_COMMAND && HIWORD(lParam) == EN_CHANGE &&
            text() == "ab")
            setText("done");
        return std::nullopt;
    };
    backend().text("abc");
    pump();
    // The a and the b trigger the rewrite, which leaves the caret at 0; the c goes in there, in
    // front of "done", and the caret moves to 1.
    EXPECT_EQ(text(), "cdone") << "typed at the caret, which the new text put at its start";
    EXPECT_EQ(selection(), (std::pair{1, 1}));
}

// room is the buffer size passed to GetWindowText and includes the terminator, so at most room - 1
// bytes of text fit.
struct ReadCase {
    const char* name;
    int room;
    std::string read;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name << ": room for " << c.room << " reads " << ::testing::PrintToString(c.read);
}

class EditReadTest : public EditTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(EditReadTest, GetWindowTextCutsAtACharacterBoundary) {
    const ReadCase& c = GetParam();
    setText(("ab" + kWen + "c").c_str()); // 6 bytes
    // The filling of X shows how far the call wrote. Sixteen bytes match the largest room in the
    // table and leave an X behind the longest text.
    std::vector<char> buffer(16, 'X');
    EXPECT_EQ(GetWindowText(edit(), buffer.data(), c.room), static_cast<int>(c.read.size()));
    EXPECT_EQ(std::string(buffer.data()), c.read);
    EXPECT_EQ(buffer[c.read.size()], '\0');
    EXPECT_EQ(buffer[c.read.size() + 1], 'X') << "nothing written past the terminator";
}

// Room for 5 leaves four bytes, "ab" and two of the three of 文, so the cut goes back to "ab". Room
// for 6 holds the character whole.
const ReadCase kReads[] = {
    ReadCase{"RoomForTheTerminatorOnly", 1, ""},   ReadCase{"BeforeTheCharacter", 3, "ab"},
    ReadCase{"InsideTheCharacter", 4, "ab"},       ReadCase{"StillInsideIt", 5, "ab"},
    ReadCase{"JustAfterIt", 6, "ab" + kWen},       ReadCase{"All", 7, "ab" + kWen + "c"},
    ReadCase{"MoreThanAll", 16, "ab" + kWen + "c"}};

INSTANTIATE_TEST_SUITE_P(Cases, EditReadTest, ::testing::ValuesIn(kReads),
                         testing_support::CaseNames(kReads, &ReadCase::name));

struct PasteCase {
    const char* name;
    std::string clipboard;
    int limit;
    std::string after; // pasted at the caret, behind "ab"
    int beeps;
};

void PrintTo(const PasteCase& c, std::ostream* os) {
    *os << c.name << ": " << ::testing::PrintToString(c.clipboard) << " pasted with a limit of "
        << c.limit << " gives " << ::testing::PrintToString(c.after) << ", beeps " << c.beeps;
}

class EditPasteTest : public EditTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditPasteTest, PastesTheFirstLineWithoutControlsWithinTheLimit) {
    const PasteCase& c = GetParam();
    limit(c.limit);
    backend().text("ab");
    backend().setClipboardText(c.clipboard);
    pump();
    // Typing "ab" has already sent its own changes; after this only the paste is counted.
    Log().clear();
    backend().key('V', platform::ModControl);
    pump();
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(platform::BeepCount(), c.beeps);
    // A paste is one change however many characters it brings, and none if nothing was inserted.
    EXPECT_EQ(notificationsOf(EN_CHANGE), c.after == "ab" ? 0u : 1u);
    const int end = static_cast<int>(c.after.size());
    EXPECT_EQ(selection(), (std::pair{end, end}));
}

// With a limit of 7, "ab" and one 文 make 5 bytes and a second would make 8, so one goes in and a
// single beep reports the cut. The bytes C2 85 are one control character, U+0085, and are dropped
// together. An empty first line inserts nothing and does not beep.
const PasteCase kPastes[] = {
    PasteCase{"OneLine", "c.gb", 80, "abc.gb", 0},
    PasteCase{"FirstLineOfMany", "one\r\ntwo", 80, "abone", 0},
    PasteCase{"UnixLines", "one\ntwo", 80, "abone", 0},
    PasteCase{"ControlsDropped",
              "\tx\x01y\x7F"
              "z\xC2\x85",
              80, "abxyz", 0},
    PasteCase{"Chinese", kWen + kWen, 80, "ab" + kWen + kWen, 0},
    PasteCase{"CutToTheLimitBetweenCharacters", kWen + kWen, 7, "ab" + kWen, 1},
    PasteCase{"NoRoomAtAll", "xyz", 2, "ab", 1},
    PasteCase{"EmptyClipboard", "", 80, "ab", 0},
    PasteCase{"OnlyALineEnd", "\r\nnext", 80, "ab", 0}};

INSTANTIATE_TEST_SUITE_P(Cases, EditPasteTest, ::testing::ValuesIn(kPastes),
                         testing_support::CaseNames(kPastes, &PasteCase::name));

TEST_F(EditTest, ShiftInsertPastesOverTheSelection) {
    setText("name.txt");
    select(5, 8);
    backend().setClipboardText("gb");
    backend().key(VK_INSERT, platform::ModShift);
    pump();
    EXPECT_EQ(text(), "name.gb");
    // The clipboard still holds "gb", so a paste by the bare key would show in the text.
    backend().key(VK_INSERT); // without Shift nothing
    pump();
    EXPECT_EQ(text(), "name.gb");
}

// The fixture starts with the focus in the edit, so losing it comes first. Nothing is pumped: both
// notifications are sent while SetFocus runs.
TEST_F(EditTest, FocusComingAndGoingIsTold) {
    SetFocus(parent());
    SetFocus(edit());
    EXPECT_EQ(notifications(), (std::vector<WORD>{EN_KILLFOCUS, EN_SETFOCUS}));
}

// Each bit is tested by itself, so the edit may report others as well.
TEST_F(EditTest, TheDialogManagerLearnsWhatTheEditTakes) {
    const LRESULT code = SendMessage(edit(), WM_GETDLGCODE, 0, 0);
    EXPECT_NE(code & DLGC_WANTCHARS, 0);
    EXPECT_NE(code & DLGC_WANTARROWS, 0);
    EXPECT_NE(code & DLGC_HASSETSEL, 0);
}

TEST_F(EditTest, TheCreationTextIsTheFirstText) {
    // This is a second edit with the same id, so its text is read through its own handle and not
    // through the fixture's text().
    const HWND other = makeEdit(WS_CHILD | WS_VISIBLE, "start");
    char buffer[16];
    EXPECT_EQ(GetWindowText(other, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "start");
}

TEST_F(EditTest, WithoutAutoScrollTheTextStopsAtTheRightEdge) {
    // The style lacks ES_AUTOHSCROLL, so the control has to refuse what no longer fits its width
    // instead of scrolling.
    const HWND fixed = makeEdit(WS_CHILD | WS_VISIBLE | WS_BORDER, "", 60);
    SetFocus(fixed);
    backend().text(std::string(20, 'w'));
    pump();
    const int fits = GetWindowTextLength(fixed);
    // 60 pixels less the border and margins, and the caret's pixel after the last character.
    EXPECT_EQ(fits, (60 - 2 * edit_testing::kTextLeft - 1) / charWidth());
    // A refused character beeps once. With characters 7 pixels wide, for example, 53 / 7 = 7 would
    // fit and the other 13 would beep.
    EXPECT_EQ(platform::BeepCount(), 20 - fits);
}

} // namespace
