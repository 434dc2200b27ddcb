// File / Read As in the whole program: the dialog lists the readings with the one in use
// selected; OK (the button, Enter or a double click) reads the open book again in the one chosen
// and shows it as that reading reads the bytes, the text line that stood at the top at the top
// again; Cancel and Escape change nothing; the item is grayed while no file is open; the choice
// holds through a Reload and Close forgets it. What each screen must show is worked out byte by
// byte from the file (bytewise_units.h), never asked of the program's line table.
#include "tests/shell/program_fixture.h"

#include "layout/openbook.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/gb2312_utf8.h"
#include "text/readingchoice.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using program_testing::Hanzi;
using testing_support::ByteWiseTable;
using testing_support::Utf8OfGb2312;

enum class Form { Gb2312, Utf8 };

// Text lines of a number, hanzi of lengths that differ from line to line, and a letter, with CR LF
// after each: every reading ends each line at its CR LF (in GB2312 a lead byte before the letter
// takes the letter, never the CR), so the text lines begin at the same bytes in every reading.
struct Book {
    std::string bytes;
    std::vector<std::int32_t> lineStart; // of each text line, from the first

    explicit Book(Form form) {
        for (int n = 0; n < 240; ++n) {
            lineStart.push_back(static_cast<std::int32_t>(bytes.size()));
            std::string line = "L" + std::to_string(n) + " ";
            for (int k = 0; k < (n * 37) % 150; ++k)
                line += form == Form::Utf8 ? Utf8OfGb2312(Hanzi(n * 7 + k)) : Hanzi(n * 7 + k);
            bytes += line + "x\r\n";
        }
    }
    // The text line in which the byte at fp stands, from 0.
    std::size_t lineOf(std::int32_t fp) const {
        return static_cast<std::size_t>(std::upper_bound(lineStart.begin(), lineStart.end(), fp) -
                                        lineStart.begin() - 1);
    }
};

// The reading a choice gives a file of these books: the bytes choose UTF-8 for the UTF-8 one and
// GB2312 with CR pairs for the other, whose first line end is a CR LF.
TEXTREADING ReadingOf(READCHOICE choice, Form form) {
    switch (choice) {
    case CHOOSE_GB2312:
        return READ_GB2312;
    case CHOOSE_GB2312_LF:
        return READ_GB2312_LF;
    case CHOOSE_UTF8:
        return READ_UTF8;
    default:
        return form == Form::Utf8 ? READ_UTF8 : READ_GB2312;
    }
}

enum class Accept { OkButton, Enter, DoubleClick };

class ReadAs : public program_testing::ProgramTest {
  protected:
    HWND readAsDialog() const {
        const HWND hDlg = activeWindow();
        return GetDlgItem(hDlg, IDD_READINGS) ? hDlg : HWND{};
    }
    HWND readingList() const { return GetDlgItem(readAsDialog(), IDD_READINGS); }
    int selected() const {
        return static_cast<int>(SendMessage(readingList(), LB_GETCURSEL, 0, 0));
    }
    // File, then down past Open and Close to Read As, by the keys.
    void chooseReadAs() {
        key(VK_MENU);
        key(VK_DOWN);
        key(VK_DOWN);
        key(VK_DOWN);
        key(VK_RETURN);
    }
    // The reading chosen in the list by the keys (or by the double click itself), the dialog
    // then ended as `accept` says. The keys are played after the step, so the list's selection
    // is seen only by the reading shown after it.
    void pick(READCHOICE choice, Accept accept) {
        const HWND hList = readingList();
        ASSERT_TRUE(hList) << "Read As is up";
        key(VK_HOME);
        for (int n = 0; n < choice; ++n)
            key(VK_DOWN);
        switch (accept) {
        case Accept::OkButton:
            clickItem(readAsDialog(), IDOK);
            break;
        case Accept::Enter:
            key(VK_RETURN);
            break;
        case Accept::DoubleClick: {
            const auto top = static_cast<int>(SendMessage(hList, LB_GETTOPINDEX, 0, 0));
            ASSERT_TRUE(doubleClick(hList, {8, 1 + (choice - top) * platform::kListItemHeight +
                                                   platform::kListItemHeight / 2}));
            break;
        }
        }
    }
    // The first pixel that differs from `book` read as `reading` from screen line `top`.
    std::string differenceFrom(const Book& book, TEXTREADING reading, int top) const {
        const platform::Image image = platform::ClientImage(mainWindow());
        return testing_support::FirstDifference(
            testing_support::ClientFromTable(
                book.bytes, ByteWiseTable(book.bytes, charsPerLineShown(), reading), top,
                charsPerLineShown(), reading, image.width, image.height),
            image.pixels, image.width, image.height);
    }
    // Where the text line that holds the top screen line of `book` read as `before` begins, read
    // as `after`: its screen line there, or the last top the book then has.
    int topAfter(const Book& book, TEXTREADING before, int top, TEXTREADING after) const {
        const int width = charsPerLineShown();
        const std::int32_t fpText =
            book.lineStart[book.lineOf(ByteWiseTable(book.bytes, width, before)[top])];
        const std::vector<std::int32_t> table = ByteWiseTable(book.bytes, width, after);
        const auto at = std::find(table.begin(), table.end(), fpText) - table.begin();
        return std::min(static_cast<int>(at),
                        std::max(static_cast<int>(table.size()) - linesShown(), 0));
    }
    // A drag over the first few cells of the top screen line: a mark to be cleared.
    void selectSome() {
        const auto from = platform::ClientToNative(mainWindow(), {4, 4});
        const auto to = platform::ClientToNative(mainWindow(), {5 * xPixelPerChar, 4});
        ASSERT_TRUE(from && to);
        pressMain(*from);
        moveMain(*to);
        releaseMain(*to);
    }
};

struct ChoiceCase {
    const char* what;
    Form form;
    READCHOICE choice;
    Accept accept;
};

const ChoiceCase kChoices[] = {
    {"UTF-8 read as GB2312 as designed, by Enter", Form::Utf8, CHOOSE_GB2312, Accept::Enter},
    {"UTF-8 read as GB2312 with LF line ends, by OK", Form::Utf8, CHOOSE_GB2312_LF,
     Accept::OkButton},
    {"UTF-8 read as UTF-8, by a double click", Form::Utf8, CHOOSE_UTF8, Accept::DoubleClick},
    {"GB2312 read as UTF-8, by a double click", Form::Gb2312, CHOOSE_UTF8, Accept::DoubleClick},
    {"GB2312 read as GB2312 with LF line ends, by Enter", Form::Gb2312, CHOOSE_GB2312_LF,
     Accept::Enter},
};

class ReadAsChoice : public ReadAs, public ::testing::WithParamInterface<ChoiceCase> {};

// The dialog opens with the reading in use selected: Automatic at first, the one chosen after.
// Each choice shows the bytes as it reads them, the mark gone, the text line at the top kept;
// Automatic then brings back what the bytes chose, at that text line again.
TEST_P(ReadAsChoice, ShowsTheBookAsTheChosenReadingReadsItAtTheSameTextLine) {
    const ChoiceCase& c = GetParam();
    const Book book(c.form);
    const TEXTREADING first = ReadingOf(CHOOSE_AUTOMATIC, c.form),
                      chosen = ReadingOf(c.choice, c.form);
    dir.write("book.txt", book.bytes);
    auto top = std::make_shared<int>(0);
    then([this] { key(VK_RETURN); });
    // Three pages and three lines down: a screen line inside a wrapped text line, most often.
    then([this] {
        for (const int vk : {VK_NEXT, VK_NEXT, VK_NEXT, VK_DOWN, VK_DOWN, VK_DOWN})
            key(vk);
    });
    then([this, &book, first, top] {
        *top = 3 * linesShown() + 3;
        ASSERT_EQ(differenceFrom(book, first, *top), "");
        selectSome();
    });
    then([this] {
        ASSERT_NE(fpMarkFrom, fpMarkTo);
        chooseReadAs();
    });
    then([this, c] {
        ASSERT_TRUE(readAsDialog());
        ASSERT_EQ(SendMessage(readingList(), LB_GETCOUNT, 0, 0), nReadChoices);
        EXPECT_EQ(selected(), CHOOSE_AUTOMATIC);
        pick(c.choice, c.accept);
    });
    then([this, &book, first, chosen, top] {
        EXPECT_FALSE(readAsDialog()) << "the dialog is gone";
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "the mark belonged to the reading before";
        const int now = topAfter(book, first, *top, chosen);
        EXPECT_EQ(differenceFrom(book, chosen, now), "");
        EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), now);
        EXPECT_EQ(backend().beeps(), 0);
        *top = now;
        chooseReadAs();
    });
    then([this, c] {
        ASSERT_TRUE(readAsDialog());
        EXPECT_EQ(selected(), c.choice) << "the reading in use";
        pick(CHOOSE_AUTOMATIC, Accept::Enter);
    });
    then([this, &book, first, chosen, top] {
        EXPECT_EQ(differenceFrom(book, first, topAfter(book, chosen, *top, first)), "");
        char caption[64] = {};
        GetWindowText(mainWindow(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Vantrel");
    });
    closeProgram();
    EXPECT_EQ(run("book.txt"), 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, ReadAsChoice, ::testing::ValuesIn(kChoices),
                         testing_support::CaseNames(kChoices, &ChoiceCase::what));

// Cancel and Escape leave the reading, the view and the mark as they were, even with another
// reading selected in the list: the client shows the same pixels, the selection among them.
TEST_F(ReadAs, CancelAndEscapeLeaveEverything) {
    const Book book(Form::Utf8);
    dir.write("book.txt", book.bytes);
    then([this] { key(VK_RETURN); });
    then([this] { key(VK_NEXT); });
    then([this] { selectSome(); });
    for (const bool escape : {false, true}) {
        auto before = std::make_shared<platform::Image>();
        auto mark = std::make_shared<std::pair<std::int32_t, std::int32_t>>();
        then([this, before, mark] {
            *before = platform::ClientImage(mainWindow());
            *mark = {fpMarkFrom, fpMarkTo};
            ASSERT_NE(mark->first, mark->second);
            chooseReadAs();
        });
        then([this] {
            ASSERT_TRUE(readAsDialog());
            key(VK_DOWN); // GB2312, selected but not taken
        });
        then([this, escape] {
            ASSERT_EQ(selected(), CHOOSE_GB2312);
            if (escape)
                key(VK_ESCAPE);
            else
                clickItem(readAsDialog(), IDCANCEL);
        });
        then([this, before, mark, escape] {
            SCOPED_TRACE(escape ? "Escape" : "Cancel");
            EXPECT_FALSE(readAsDialog());
            EXPECT_EQ(nTopLine, linesShown());
            EXPECT_EQ((std::pair{fpMarkFrom, fpMarkTo}), *mark);
            EXPECT_EQ(FileReading, READ_UTF8);
            const platform::Image after = platform::ClientImage(mainWindow());
            EXPECT_EQ(testing_support::FirstDifference(before->pixels, after.pixels, after.width,
                                                       after.height),
                      "");
        });
    }
    closeProgram();
    EXPECT_EQ(run("book.txt"), 0);
}

// Grayed, and inert, while no file is open; enabled with one.
TEST_F(ReadAs, IsGrayedWhileNoFileIsOpen) {
    const Book book(Form::Utf8);
    dir.write("book.txt", book.bytes);
    then([this] { key(VK_RETURN); });
    for (const bool withFile : {false, true}) {
        then([this] {
            key(VK_MENU);
            key(VK_DOWN);
        });
        then([this, withFile] {
            const HMENU file = GetSubMenu(GetMenu(mainWindow()), 0);
            EXPECT_EQ(GetMenuState(file, IDM_READAS, MF_BYCOMMAND),
                      withFile ? MF_ENABLED : MF_GRAYED);
            key(VK_DOWN);
            key(VK_DOWN);
            key(VK_RETURN);
        });
        then([this, withFile] {
            EXPECT_EQ(readAsDialog() != HWND{}, withFile);
            if (!readAsDialog()) {
                key(VK_ESCAPE);
                key(VK_ESCAPE);
            }
        });
        if (!withFile)
            then([this] {
                ASSERT_EQ(activeWindow(), mainWindow());
                chooseOpen();
            });
        if (!withFile)
            then([this] {
                retype("book.txt");
                key(VK_RETURN);
            });
    }
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// A Reload reads the file by its name again in the reading chosen; Close forgets it, and the
// next book, the same file opened again, is read as its bytes choose.
// The book itself keeps its reading with its place; the next book is its own.
TEST_F(ReadAs, TheChoiceHoldsThroughAReloadAndCloseForgetsItForAnotherBook) {
    const Book book(Form::Utf8);
    const std::string path = dir.write("book.txt", book.bytes);
    dir.write("other.txt", book.bytes);
    then([this] { key(VK_RETURN); });
    then([this] { chooseReadAs(); });
    then([this] { pick(CHOOSE_GB2312, Accept::Enter); });
    then([this, &book] {
        ASSERT_EQ(differenceFrom(book, READ_GB2312, 0), "");
        key(VK_F5);
    });
    then([this, &book] {
        EXPECT_EQ(differenceFrom(book, READ_GB2312, 0), "") << "after the Reload";
        SendMessage(mainWindow(), WM_COMMAND, IDM_CLOSE, 0);
        chooseOpen();
    });
    then([this] {
        retype("other.txt");
        key(VK_RETURN);
    });
    then([this, &book] {
        EXPECT_EQ(differenceFrom(book, READ_UTF8, 0), "") << "another book after Close";
        chooseReadAs();
    });
    then([this] { EXPECT_EQ(selected(), CHOOSE_AUTOMATIC); });
    closeProgram();
    EXPECT_EQ(run("book.txt"), 0);
}

// The reading main() chose for a file named on the command line that is not there was for that
// file alone: the file opened next is read as its bytes choose.
TEST_F(ReadAs, AReadingForACommandLineFileThatIsNotThereHoldsForNoOther) {
    const Book book(Form::Utf8);
    dir.write("book.txt", book.bytes);
    then([this] { key(VK_RETURN); });
    then([this] {
        EXPECT_EQ(FileOpen, 0);
        EXPECT_EQ(backend().beeps(), 1);
        chooseOpen();
    });
    then([this] {
        retype("book.txt");
        key(VK_RETURN);
    });
    then([this, &book] { EXPECT_EQ(differenceFrom(book, READ_UTF8, 0), ""); });
    closeProgram();
    SetReadChoice(CHOOSE_GB2312); // as main() sets it for --reading gb2312
    EXPECT_EQ(run("missing.txt"), 0);
}

} // namespace
