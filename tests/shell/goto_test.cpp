// Go To in the whole program: a percentage of the book's screen lines or a text line number
// brings the screen line that holds it to the top, as the thumb would; anything else is refused
// with the beep and the dialog stays. The book's text lines are of lengths known here, so where
// each begins on screen follows from them.
#include "shell/resource.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using program_testing::KnownText;
using program_testing::Letters;

constexpr int kTextLines = 200;

int LengthOf(int line) { // from 0
    return (line * 13) % 150;
}

KnownText Book() {
    KnownText book;
    for (int n = 0; n < kTextLines; ++n)
        book.line(Letters(std::string(static_cast<std::size_t>(LengthOf(n)), 'a' + n % 26)));
    return book;
}

// The screen line at which text line n (from 1) begins, at W characters a line.
int ScreenLineOfTextLine(int n, int charsPerLine) {
    int screen = 0;
    for (int line = 0; line < n - 1; ++line)
        screen += LengthOf(line) / charsPerLine + 1;
    return screen;
}

struct GoToCase {
    const char* name;
    const char* typed;
    int line = 0;     // the text line it names, or 0
    int percent = -1; // the percentage it names, or -1
    bool found = true;
};

const GoToCase kPlaces[] = {
    {"50 percent", "50%", 0, 50},
    {"0 percent", "0%", 0, 0},
    {"100 percent: the last screen", "100%", 0, 100},
    {"a third, with spaces about it", " 33% ", 0, 33},
    {"the first line", "1", 1},
    {"line 7", "7", 7},
    {"line 120", "120", 120},
    {"the last line", "200", 200},
    {"line 0", "0", 0, -1, false},
    {"past the last line", "201", 0, -1, false},
    {"101 percent", "101%", 0, -1, false},
    {"a word", "abc", 0, -1, false},
    {"nothing", "", 0, -1, false},
    {"a number and more", "5x", 0, -1, false},
    {"a negative number", "-3", 0, -1, false},
    {"two percent signs", "50%%", 0, -1, false},
    {"more digits than any line", "999999999999", 0, -1, false},
};

class GoTo : public program_testing::ProgramTest, public ::testing::WithParamInterface<GoToCase> {
  protected:
    int expectedTop(const GoToCase& c) const {
        const int place = c.percent >= 0 ? book.entries(charsPerLineShown()) * c.percent / 100
                                         : ScreenLineOfTextLine(c.line, charsPerLineShown());
        return std::min(place, lastTop(book));
    }
    const KnownText book = Book();
};

TEST_P(GoTo, BringsThePlaceToTheTopOrRefusesIt) {
    const GoToCase& c = GetParam();
    dir.write("book.gb", book.bytes());
    then([this] { key(VK_RETURN); });
    then([this] {
        ASSERT_GT(lastTop(book), 2 * linesShown());
        key('G', platform::ModControl);
    });
    then([this, c] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_GOTOLINE)) << "Go To is up";
        retype(c.typed);
        key(VK_RETURN);
    });
    then([this, c] {
        if (c.found) {
            EXPECT_EQ(activeWindow(), mainWindow()) << "the dialog is gone";
            EXPECT_EQ(backend().beeps(), 0);
            EXPECT_EQ(differenceFromText(book, expectedTop(c)), "");
            EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), expectedTop(c));
        } else {
            EXPECT_TRUE(GetDlgItem(activeWindow(), IDD_GOTOLINE)) << "the dialog stays";
            EXPECT_EQ(backend().beeps(), 1);
            EXPECT_EQ(differenceFromText(book, 0), "") << "the view stays";
        }
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Places, GoTo, ::testing::ValuesIn(kPlaces),
                         testing_support::CaseNames(kPlaces, &GoToCase::name));

// Cancel, and Escape, leave the view where it was.
TEST_F(GoTo, CancelLeavesTheView) {
    dir.write("book.gb", Book().bytes());
    then([this] { key(VK_RETURN); });
    then([this] { key(VK_NEXT); });
    then([this] { key('G', platform::ModControl); });
    then([this] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_GOTOLINE));
        type("50%");
        key(VK_ESCAPE);
    });
    then([this] {
        EXPECT_EQ(activeWindow(), mainWindow());
        EXPECT_EQ(nTopLine, linesShown());
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

} // namespace
