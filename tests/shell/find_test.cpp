// Find in the whole program on the headless backend: the dialog, Find Next and Find Previous
// through their commands, each a table of what the reader gives and where the match is then
// marked, or the message box that says it is nowhere; where a search starts from the view and
// the mark, and how it goes on from the other end; the view brought to a match off the screen; the
// text typed, entered as an input method enters it, and pasted; characters GB2312 lacks found in
// a UTF-8 book, bytes that are no character refused; Escape stopping a search of a book too large
// to wait for.
#include "glyphs/charcode.h"
#include "glyphs/glyphstore.h"
#include "glyphs/secondstore.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "shell/resource.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/sparse_file.h"

#include <span>
#include <string>
#include <vector>

namespace {

using program_testing::ProgramTest;

enum class Entry { Typed, Pasted };

struct Act {
    WORD command;
    std::string given; // UTF-8, for the dialog that IDM_FIND brings up
    bool matchCase;
    std::int32_t from, to; // the match marked after it; from -1: found nowhere, the mark as it was
    Entry entry = Entry::Typed;
};

struct FindCase {
    std::string what;
    std::string text; // the book, GB2312 or UTF-8 (read as its bytes choose)
    std::vector<Act> acts;
    bool overWrap = false; // the first match spans two screen lines
};

const std::string kNeedles = "one needle two NEEDLE three needle";
const std::string kLong = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";

const std::vector<FindCase> kFindCases = {
    {"the only match found again from either end",
     "abc \xD6\xD0\xCE\xC4 def",
     {{IDM_FIND, "\xE4\xB8\xAD\xE6\x96\x87", false, 4, 8},
      {IDM_FINDNEXT, "", false, 4, 8},
      {IDM_FINDPREV, "", false, 4, 8}}},
    {"a code only across two characters is not found",
     "\xB0\xD6\xD0\xA1",
     {{IDM_FIND, "\xE4\xB8\xAD", false, -1, -1}}},
    {"ASCII and full-width alike",
     "xx\xA3\xC1\xA3\xC2 AB",
     {{IDM_FIND, "AB", true, 2, 6},
      {IDM_FINDNEXT, "", true, 7, 9},
      {IDM_FIND, "\xEF\xBC\xA1\xEF\xBC\xA2", true, 2, 6},
      {IDM_FINDPREV, "", true, 7, 9}}},
    {"either case unless Match case",
     "ab Ab AB",
     {{IDM_FIND, "aB", false, 0, 2},
      {IDM_FINDNEXT, "", false, 3, 5},
      {IDM_FINDNEXT, "", false, 6, 8},
      {IDM_FINDPREV, "", false, 3, 5},
      {IDM_FIND, "AB", true, 6, 8},
      {IDM_FINDPREV, "", true, 6, 8}}},
    {"across a wrapped screen line",
     std::string(60, 'x') + kLong + "\r\n",
     {{IDM_FIND, kLong, true, 60, 60 + static_cast<std::int32_t>(kLong.size())}},
     true},
    {"never across a CR",
     "ab\r\ncd ab",
     {{IDM_FIND, "bc", false, -1, -1},
      {IDM_FIND, "b", false, 1, 2},
      {IDM_FINDNEXT, "", false, 8, 9}}},
    {"down and up from the current match, on from the other end past either",
     kNeedles,
     {{IDM_FIND, "needle", false, 4, 10},
      {IDM_FINDNEXT, "", false, 15, 21},
      {IDM_FINDNEXT, "", false, 28, 34},
      {IDM_FINDNEXT, "", false, 4, 10},
      {IDM_FINDPREV, "", false, 28, 34},
      {IDM_FINDPREV, "", false, 15, 21},
      {IDM_FINDPREV, "", false, 4, 10},
      {IDM_FINDNEXT, "", true, 15, 21}}},
    {"found nowhere, in either direction",
     kNeedles,
     {{IDM_FIND, "needle", false, 4, 10},
      {IDM_FIND, "pin", false, -1, -1},
      {IDM_FINDPREV, "", false, -1, -1},
      {IDM_FIND, "\xE9\x92\x88", false, -1, -1}}},
    {"characters GB2312 lacks, and a pinyin letter, in a UTF-8 book",
     "x\xE9\x95\x95 \xE5\x80\x91 m\xC4\x81 \xE4\xBB\xAC", // x镕 們 mā 们
     {{IDM_FIND, "\xE9\x95\x95", false, 1, 4},
      {IDM_FIND, "\xE5\x80\x91", false, 5, 8},
      {IDM_FINDNEXT, "", false, 5, 8},
      {IDM_FIND, "\xC4\x81", true, 10, 12},
      {IDM_FIND, "\xE4\xBB\xAC", false, 13, 16},
      {IDM_FIND, "\xE9\x8E\x94", false, -1, -1}}}, // 鎔, the traditional form of 镕
    {"ASCII and full-width alike, either case, in a UTF-8 book",
     "ab \xEF\xBC\xA1\xEF\xBD\x82", // ab Ａｂ
     {{IDM_FIND, "AB", false, 0, 2},
      {IDM_FINDNEXT, "", false, 3, 9},
      {IDM_FIND, "Ab", true, 3, 9},
      {IDM_FIND, "aB", true, -1, -1}}},
    {"a character GB2312 lacks is in no GB2312 book",
     "\xC3\xC7 text", // 们
     {{IDM_FIND, "\xE5\x80\x91", false, -1, -1}}},
    {"input method text and pasted text",
     "\xD6\xD0\xCE\xC4 \xD6\xD0\xCE\xC4",
     {{IDM_FIND, "\xE4\xB8\xAD\xE6\x96\x87", false, 0, 4, Entry::Typed},
      {IDM_FIND, "\xE4\xB8\xAD\xE6\x96\x87", false, 5, 9, Entry::Pasted}}},
};

// The screen line that holds an offset, read from the line table the plain way.
int LineHolding(std::int32_t offset) {
    int k = 0;
    while (k + 1 < nTotalLine && fpLine[k + 1] <= offset)
        ++k;
    return k;
}

class Finding : public ProgramTest, public testing::WithParamInterface<FindCase> {
  protected:
    void command(WORD id) { PostMessage(mainWindow(), WM_COMMAND, id, 0); }

    // The dialog's steps: the text replaced as the reader enters it, Match case set, Find Next.
    void fillDialog(const Act& act) {
        then([this, act] {
            const HWND dialog = activeWindow();
            ASSERT_NE(dialog, mainWindow()) << "the Find dialog is up";
            if (act.entry == Entry::Pasted) {
                backend().setClipboardText(act.given + "\r\nnot this line");
                key(VK_END);
                key(VK_HOME, platform::ModShift);
                key('V', platform::ModControl);
            } else {
                retype(act.given);
            }
            const bool checked =
                SendDlgItemMessage(dialog, IDD_MATCHCASE, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (checked != act.matchCase)
                clickItem(dialog, IDD_MATCHCASE);
        });
        then([this] {
            EXPECT_EQ(dialogText(activeWindow(), IDD_FINDTEXT).find('\r'), std::string::npos);
            key(VK_RETURN);
        });
    }
};

TEST_P(Finding, MarksWhatLooksTheSame) {
    const FindCase& c = GetParam();
    dir.write("book.gb", c.text);
    then([this] { key(VK_RETURN); }); // the startup box
    std::string given;
    for (std::size_t n = 0; n < c.acts.size(); ++n) {
        const Act act = c.acts[n];
        if (act.command == IDM_FIND)
            given = act.given;
        auto before = std::make_shared<std::pair<int, std::pair<std::int32_t, std::int32_t>>>();
        then([this, act, before] {
            *before = {backend().beeps(), {fpMarkFrom, fpMarkTo}};
            command(act.command);
        });
        if (act.command == IDM_FIND)
            fillDialog(act);
        const std::string trace = "act " + std::to_string(n + 1);
        if (act.from < 0)
            then([this, before, given, trace] {
                SCOPED_TRACE(trace);
                const HWND box = activeWindow();
                ASSERT_NE(box, mainWindow()) << "a message box says it is nowhere";
                EXPECT_EQ(testing_support::WindowTextOf(box), "Vantrel");
                EXPECT_EQ(testing_support::MessageBoxText(box), "Cannot find \"" + given + "\"");
                EXPECT_EQ(backend().beeps(), before->first + 1) << "and it beeps";
                EXPECT_EQ(backend().cursor(), platform::Backend::Cursor::Arrow);
                key(VK_RETURN);
            });
        then([this, act, before, trace, overWrap = c.overWrap, first = n == 0] {
            SCOPED_TRACE(trace);
            EXPECT_EQ(activeWindow(), mainWindow()) << "the dialog is gone";
            if (act.from < 0) {
                EXPECT_EQ(backend().beeps(), before->first + 1) << "one beep";
                EXPECT_EQ(fpMarkFrom, before->second.first) << "the mark stays";
                EXPECT_EQ(fpMarkTo, before->second.second);
            } else {
                EXPECT_EQ(backend().beeps(), before->first);
                EXPECT_EQ(fpMarkFrom, act.from);
                EXPECT_EQ(fpMarkTo, act.to);
                if (first && overWrap) {
                    EXPECT_LT(LineHolding(fpMarkFrom), LineHolding(fpMarkTo - 1));
                }
            }
            EXPECT_EQ(backend().cursor(), platform::Backend::Cursor::Arrow);
        });
    }
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Finding, testing::ValuesIn(kFindCases),
                         testing_support::CaseNames(kFindCases, &FindCase::what));

// Where Find Next and Find Previous start from the view and the mark, and how they go on from
// the other end, in a book of 400 lines with the word on lines 10, 250, 252 and 398.
struct StartCase {
    std::string what;
    int markLine;          // the match marked first; -1: the mark cleared by a click
    int top, topPerScreen; // then the view scrolled to top + topPerScreen * nLinePerScreen
    WORD command;
    int foundLine;
    int foundTop; // where the view is then: kStays, kLastScreen or a screen line
};
constexpr int kStays = -1, kLastScreen = -2;

const std::vector<StartCase> kStartCases = {
    {"next after the match on screen", 250, 250, 0, IDM_FINDNEXT, 252, kStays},
    {"next from the screen's first character once the match is scrolled away", 250, 5, 0,
     IDM_FINDNEXT, 10, kStays},
    {"previous before the match on screen", 252, 250, 0, IDM_FINDPREV, 250, kStays},
    {"previous from the screen's last character once the match is scrolled away", 10, 300, 0,
     IDM_FINDPREV, 252, 252},
    {"a match on the screen's last line is on screen", 252, 253, -1, IDM_FINDNEXT, 398,
     kLastScreen},
    {"a match just above the screen is not", 250, 251, 0, IDM_FINDPREV, 252, kStays},
    {"next past the last match goes on from the top", 398, 400, 0, IDM_FINDNEXT, 10, 10},
    {"previous before the first match goes on from the end", 10, 0, 0, IDM_FINDPREV, 398,
     kLastScreen},
    {"next without a mark from the screen's first character", -1, 251, 0, IDM_FINDNEXT, 252,
     kStays},
    {"previous without a mark from the screen's last character", -1, 100, 0, IDM_FINDPREV, 10, 10},
};

std::string WordBook() {
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += line == 10 || line == 250 || line == 252 || line == 398 ? "here is the word\r\n"
                                                                        : "nothing to see\r\n";
    return text;
}

class FindStart : public ProgramTest, public testing::WithParamInterface<StartCase> {
  protected:
    void scrollTo(int top) { SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, top); }
};

TEST_P(FindStart, StartsWhereTheReaderIsAndGoesOnFromTheOtherEnd) {
    const StartCase& c = GetParam();
    dir.write("book.gb", WordBook());
    then([this] { key(VK_RETURN); });
    then([this, c] {
        ASSERT_GE(nLinePerScreen, 12);
        ASSERT_LT(nLinePerScreen, 90);
        scrollTo(c.markLine >= 0 ? c.markLine : 0);
        PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0);
    });
    then([this] {
        retype("word");
        key(VK_RETURN);
    });
    auto topBefore = std::make_shared<int>();
    // The click is input and the command a posted message, which goes first: the click that
    // clears the mark is a step of its own, handled before the view moves and the search starts.
    then([this, c] {
        if (c.markLine >= 0)
            ASSERT_EQ(LineHolding(fpMarkFrom), c.markLine) << "the match marked first";
        else
            click(mainWindow(), {8, 9});
    });
    then([this, c, topBefore] {
        if (c.markLine < 0) {
            ASSERT_EQ(fpMarkFrom, fpMarkTo) << "the click left a mark";
        }
        scrollTo(c.top + c.topPerScreen * nLinePerScreen);
        *topBefore = nTopLine;
        PostMessage(mainWindow(), WM_COMMAND, c.command, 0);
    });
    then([this, c, topBefore] {
        EXPECT_EQ(LineHolding(fpMarkFrom), c.foundLine);
        EXPECT_EQ(fpMarkTo - fpMarkFrom, 4);
        const int top = c.foundTop == kStays        ? *topBefore
                        : c.foundTop == kLastScreen ? nTotalLine - nLinePerScreen
                                                    : c.foundTop;
        EXPECT_EQ(nTopLine, top);
        EXPECT_EQ(backend().beeps(), 0);
        EXPECT_EQ(activeWindow(), mainWindow()) << "no message box";
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindStart, testing::ValuesIn(kStartCases),
                         testing_support::CaseNames(kStartCases, &StartCase::what));

class FindTest : public ProgramTest {
  protected:
    // The book opened, the startup box closed, and "word" looked for from the first screen.
    void findWordIn(const std::string& text) {
        dir.write("book.gb", text);
        then([this] { key(VK_RETURN); });
        then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
        then([this] {
            retype("word");
            key(VK_RETURN);
        });
    }
};

// A text that is nowhere, down or up: the message box says so with the text as it was typed
// (Chinese too), and once it is closed the view, the thumb and the mark are as they were.
TEST_F(FindTest, FoundNowhereLeavesTheViewAndTheMark) {
    dir.write("book.gb", WordBook());
    const std::string nowhere = "\xE6\x89\xBE\xE4\xB8\x8D\xE5\x88\xB0 word"; // 找不到
    then([this] { key(VK_RETURN); });
    then([this] {
        SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, 250);
        PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0);
    });
    then([this] {
        retype("word");
        key(VK_RETURN);
    });
    auto marked = std::make_shared<std::pair<std::int32_t, std::int32_t>>();
    then([this, marked] {
        *marked = {fpMarkFrom, fpMarkTo};
        SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, 100);
        PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0);
    });
    then([this, nowhere] {
        retype(nowhere);
        key(VK_RETURN);
    });
    for (const WORD command : {IDM_FIND, IDM_FINDPREV}) {
        if (command != IDM_FIND)
            then([this, command] { PostMessage(mainWindow(), WM_COMMAND, command, 0); });
        then([this, nowhere, command] {
            SCOPED_TRACE(command);
            const HWND box = activeWindow();
            ASSERT_NE(box, mainWindow());
            EXPECT_EQ(testing_support::WindowTextOf(box), "Vantrel");
            EXPECT_EQ(testing_support::MessageBoxText(box), "Cannot find \"" + nowhere + "\"");
            EXPECT_FALSE(IsWindowEnabled(mainWindow())) << "modal";
            key(VK_ESCAPE);
        });
        then([this, marked, command, beeps = command == IDM_FIND ? 1 : 2] {
            SCOPED_TRACE(command);
            EXPECT_EQ(activeWindow(), mainWindow());
            EXPECT_EQ(backend().beeps(), beeps);
            EXPECT_EQ(nTopLine, 100);
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), 100);
            EXPECT_EQ(fpMarkFrom, marked->first);
            EXPECT_EQ(fpMarkTo, marked->second);
            EXPECT_EQ(LineHolding(fpMarkFrom), 250);
        });
    }
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

// A match off the screen comes to the top (at the end of the book, as far as the thumb goes);
// one on the screen leaves the view where it is; a match over a wrap spans two screen lines.
TEST_F(FindTest, BringsTheMatchOnScreen) {
    std::string text;
    for (int line = 0; line < 400; ++line)
        text += (line == 250 || line == 252 || line == 398 ? "here is the word\r\n"
                                                           : "nothing to see\r\n");
    findWordIn(text);
    then([this] {
        ASSERT_LT(nLinePerScreen, 100);
        const int line = LineHolding(fpMarkFrom);
        EXPECT_EQ(fpLine[line], 250 * 16) << "the first line with the word";
        EXPECT_EQ(nTopLine, line) << "at the top";
        EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), line) << "and the thumb with it";
        PostMessage(mainWindow(), WM_COMMAND, IDM_FINDNEXT, 0);
    });
    then([this] {
        EXPECT_EQ(LineHolding(fpMarkFrom), nTopLine + 2) << "on screen: the view stays";
        PostMessage(mainWindow(), WM_COMMAND, IDM_FINDNEXT, 0);
    });
    then([this] {
        EXPECT_EQ(LineHolding(fpMarkFrom), 398);
        EXPECT_EQ(nTopLine, nTotalLine - nLinePerScreen) << "as far down as the thumb goes";
        EXPECT_GE(398, nTopLine);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

// Find Previous with no mark on screen takes in a match that begins on the screen's last line
// and runs on past it. The book holds, after lines of filler, a line for every width a screen line
// may have, on which the word begins two characters before that width's wrap; the one of the
// width in use is brought to the screen's last line.
TEST_F(FindTest, PreviousTakesInAMatchBegunOnTheScreensLastLine) {
    static constexpr int kWidestLine = 200;
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += "nothing to see\r\n";
    std::vector<std::int32_t> wordAt(kWidestLine + 1);
    for (int width = 8; width <= kWidestLine; ++width) {
        text += std::string(static_cast<std::size_t>(width - 2), 'x');
        wordAt[static_cast<std::size_t>(width)] = static_cast<std::int32_t>(text.size());
        text += "word" + std::string(10, 'x') + "\r\n";
    }
    for (int line = 0; line < 100; ++line)
        text += "nothing to see\r\n";
    findWordIn(text);
    auto wanted = std::make_shared<std::int32_t>();
    auto top = std::make_shared<int>();
    then([this] { click(mainWindow(), {8, 9}); }); // the mark away, before the search is posted
    then([this, wordAt, wanted, top] {
        ASSERT_GE(nCharPerLine, 8);
        ASSERT_LE(nCharPerLine, kWidestLine);
        *wanted = wordAt[static_cast<std::size_t>(nCharPerLine)];
        const int line = LineHolding(*wanted);
        ASSERT_EQ(LineHolding(*wanted + 3), line + 1) << "the word runs over the wrap";
        SendMessage(mainWindow(), WM_VSCROLL, SB_THUMBPOSITION, line - nLinePerScreen + 1);
        ASSERT_EQ(nTopLine + nLinePerScreen - 1, line) << "on the screen's last line";
        *top = nTopLine;
        PostMessage(mainWindow(), WM_COMMAND, IDM_FINDPREV, 0);
    });
    then([this, wanted, top] {
        EXPECT_EQ(fpMarkFrom, *wanted);
        EXPECT_EQ(fpMarkTo, *wanted + 4);
        EXPECT_EQ(nTopLine, *top) << "the view stays";
        EXPECT_EQ(backend().beeps(), 0);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

// Bytes that are no character, which a paste can bring, can be in no book: Find Next refuses
// them with the beep and the dialog stays, for the reader to put right.
TEST_F(FindTest, RefusesBytesThatAreNoCharacter) {
    dir.write("book.gb", "\xC7\xE9 text");
    then([this] { key(VK_RETURN); });
    then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
    then([this] {
        backend().setClipboardText("\xE6\x83\xFF");
        key('V', platform::ModControl);
    });
    then([this] {
        EXPECT_EQ(dialogText(activeWindow(), IDD_FINDTEXT), "\xE6\x83\xFF");
        key(VK_RETURN);
    });
    then([this] {
        EXPECT_EQ(backend().beeps(), 1);
        EXPECT_NE(activeWindow(), mainWindow()) << "the dialog stays";
        retype("\xE6\x83\x85"); // the hanzi in the book
        key(VK_RETURN);
    });
    then([this] {
        EXPECT_EQ(backend().beeps(), 1);
        EXPECT_EQ(activeWindow(), mainWindow());
        EXPECT_EQ(fpMarkFrom, 0);
        EXPECT_EQ(fpMarkTo, 2);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

// Where the 16 x 16 glyph stands in black on white in the picture: its top-left corner, or
// (-1, -1).
POINT WhereGlyphIs(const platform::Image& image, std::span<const BYTE> glyph) {
    for (int y = 0; y + 16 <= image.height; ++y)
        for (int x = 0; x + 16 <= image.width; ++x) {
            bool same = true;
            for (int row = 0; row < 16 && same; ++row)
                for (int column = 0; column < 16 && same; ++column) {
                    const bool ink =
                        ((glyph[2 * row] << 8 | glyph[2 * row + 1]) & (0x8000 >> column)) != 0;
                    same = image.at(x + column, y + row) == (ink ? 0x000000u : 0xFFFFFFu);
                }
            if (same)
                return {x, y};
        }
    return {-1, -1};
}

// The Find edit shows what it is given, as the book would: 镕 and ā with the second store's
// glyphs, 中 with the glyph store's, one after another.
TEST_F(FindTest, TheEditShowsEveryCharacterWithTheBooksGlyph) {
    dir.write("book.gb", "\xE9\x95\x95\xC4\x81\xE4\xB8\xAD"); // 镕ā中
    then([this] { key(VK_RETURN); });
    then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
    then([this] { retype("\xE9\x95\x95\xC4\x81\xE4\xB8\xAD"); });
    then([this] {
        ASSERT_NE(lpSecondStore, nullptr);
        const platform::Image image =
            platform::ClientImage(GetDlgItem(activeWindow(), IDD_FINDTEXT));
        const POINT rong = WhereGlyphIs(image, {FindCharGlyph(U'\u9555'), 32});
        ASSERT_GE(rong.x, 0) << "镕 is shown";
        EXPECT_EQ(WhereGlyphIs(image, {FindCharGlyph(U'\u0101'), 32}).x, rong.x + 16) << "ā";
        // 中 from the design's glyph store, as the paint finds it.
        char row = static_cast<char>(0xD6), cell = static_cast<char>(0xD0);
        EXPECT_EQ(WhereGlyphIs(image, {FindGlyph(order(row, cell)), 32}).x, rong.x + 32) << "中";
        key(VK_RETURN);
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, 0);
        EXPECT_EQ(fpMarkTo, 8);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

// Escape in the main window stops a search of a large book: nothing found, no beep, the arrow
// back; the search after it, let run, finds the word at the very end.
TEST_F(FindTest, EscapeStopsASearch) {
    const std::int64_t size = testing_support::kTwoGibibytesLessOne;
    testing_support::WriteSparseFile((dir.path() / "big.gb").string(), size,
                                     {{size - 8, "zzwordzz"}});
    then([this] { key(VK_RETURN); });
    then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
    then([this] {
        retype("word");
        key(VK_RETURN); // the search starts as the dialog ends
        key(VK_ESCAPE); // and the main window has the key next
    });
    then([this] {
        EXPECT_EQ(backend().beeps(), 0);
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "nothing marked";
        EXPECT_EQ(nTopLine, 0);
        EXPECT_EQ(backend().cursor(), platform::Backend::Cursor::Arrow);
        PostMessage(mainWindow(), WM_COMMAND, IDM_FINDNEXT, 0);
        EXPECT_EQ(backend().cursor(), platform::Backend::Cursor::Arrow) << "not before it runs";
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, testing_support::kTwoGibibytesLessOne - 6);
        EXPECT_EQ(fpMarkTo, testing_support::kTwoGibibytesLessOne - 2);
        EXPECT_EQ(nTopLine, nTotalLine - nLinePerScreen);
    });
    closeProgram();
    EXPECT_EQ(run("big.gb"), 0);
}

} // namespace
