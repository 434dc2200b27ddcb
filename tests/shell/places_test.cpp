// Each book opened again where the reader left it, in the whole program on the headless
// backend: by the Open dialog, the command line, the last books and a drop, at another width
// too; the last books in the File popup; a places file that cannot be used changes nothing
// a reader sees.
#include "platform/nonclient/menu.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using program_testing::KnownText;
using program_testing::NumberedBook;

enum class Again { Dialog, CommandLine, LastBook, Drop };

struct AgainCase {
    const char* name;
    Again again;
    bool resized; // the window made wider between the Close and the Open
};

const AgainCase kAgain[] = {
    {"by the Open dialog", Again::Dialog, false},
    {"by the Open dialog, wider", Again::Dialog, true},
    {"from the command line of the next start", Again::CommandLine, false},
    {"from the last books", Again::LastBook, false},
    {"from the last books, wider", Again::LastBook, true},
    {"by a drop", Again::Drop, false},
    {"by a drop, wider", Again::Drop, true},
};

class Places : public program_testing::ProgramTest {
  protected:
    // Alt, Down opens File with Open lit; then the keys.
    void fromFileMenu(std::initializer_list<int> keys) {
        key(VK_MENU);
        key(VK_DOWN);
        for (const int k : keys)
            key(k);
    }
    void closeBook() { fromFileMenu({VK_DOWN, VK_RETURN}); }
    void drop(const std::string& path) {
        const auto at = platform::ClientToNative(mainWindow(), {40, 40});
        ASSERT_TRUE(at);
        backend().dropFiles(backend().mainWindow(), at->x, at->y, {path});
    }
    // Where the text line comes back to at the width shown: its first screen line, or the last
    // screen's top near the end.
    int topOf(const KnownText& text, int textLine) const {
        return std::min(text.firstScreenLineOf(textLine, charsPerLineShown()), lastTop(text));
    }
    // The texts of the File popup's items after its own three and the separator.
    std::vector<std::string> lastBooksListed() {
        const HMENU file = GetSubMenu(GetMenu(mainWindow()), 0);
        const platform::Menu* menu = platform::MenuOf(file);
        std::vector<std::string> texts;
        for (std::size_t i = 4; menu && i < menu->items.size(); ++i)
            texts.push_back(menu->items[i].text);
        return texts;
    }

    const KnownText novel = NumberedBook(400);
};

class PlaceAgain : public Places, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(PlaceAgain, TheBookComesBackAtTheTextLineLeft) {
    const AgainCase& c = GetParam();
    const std::string path = dir.write("novel.gb", novel.bytes());
    auto left = std::make_shared<int>(0); // the text line at the top when the book was closed
    then([this] { key(VK_RETURN); });     // the startup box; the book opens
    then([this] {
        key(VK_NEXT);
        key(VK_NEXT);
        key(VK_NEXT);
        key(VK_DOWN);
    });
    then([this, left] {
        // Screen line 3 * lines + 1 is inside a wrapped text line: its start comes back.
        const int top = 3 * linesShown() + 1;
        ASSERT_EQ(differenceFromText(novel, top), "");
        *left = novel.textLineOf(top, charsPerLineShown());
        closeBook();
    });
    then([this, c] {
        ASSERT_EQ(FileOpen, 0);
        if (c.resized)
            platform::ResizeWindow(backend(), mainWindow(), 700, 400);
    });
    const auto check = [this, left] {
        EXPECT_EQ(differenceFromText(novel, topOf(novel, *left)), "");
        EXPECT_EQ(backend().beeps(), 0);
    };
    switch (c.again) {
    case Again::Dialog:
        then([this] { chooseOpen(); });
        then([this] {
            retype("novel.gb");
            key(VK_RETURN);
        });
        break;
    case Again::CommandLine:
        closeProgram();
        EXPECT_EQ(run("novel.gb"), 0);
        startAgain();
        then([this] { key(VK_RETURN); });
        break;
    case Again::LastBook:
        then([this] { fromFileMenu({}); });
        then([this, path] {
            EXPECT_EQ(lastBooksListed(), std::vector<std::string>{"&1 " + path});
            key('1');
        });
        break;
    case Again::Drop:
        then([this, path] { drop(path); });
        break;
    }
    then(check);
    closeProgram();
    EXPECT_EQ(run("novel.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlaceAgain, ::testing::ValuesIn(kAgain),
                         testing_support::CaseNames(kAgain, &AgainCase::name));

// The reading chosen with Read As comes back with the place; one asked on the command line
// holds over it.
TEST_F(Places, TheReadingChosenComesBackWithTheBook) {
    dir.write("novel.gb", novel.bytes());
    then([this] { key(VK_RETURN); });
    then([this] { FileReadChoice = CHOOSE_GBK; }); // as Read As leaves it
    closeProgram();
    EXPECT_EQ(run("novel.gb"), 0);
    for (const READCHOICE asked : {CHOOSE_AUTOMATIC, CHOOSE_BIG5}) {
        SCOPED_TRACE(ReadChoiceName(asked));
        startAgain();
        then([this] { key(VK_RETURN); });
        then([this, asked] {
            EXPECT_EQ(FileReadChoice, asked == CHOOSE_AUTOMATIC ? CHOOSE_GBK : asked);
            SetReadChoice(CHOOSE_GBK);
        });
        closeProgram();
        SetReadChoice(asked); // as main() sets it for --reading
        EXPECT_EQ(run("novel.gb"), 0);
    }
}

// The scale the book was read at comes back with it, the place laid out for it; Ctrl+0 still
// goes back to the scale the program started with.
TEST_F(Places, TheScaleChosenComesBackWithTheBook) {
    dir.write("novel.gb", novel.bytes());
    auto left = std::make_shared<int>(0);
    then([this] { key(VK_RETURN); });
    then([this] { key(VK_OEM_PLUS, platform::ModControl); });
    then([this] {
        key(VK_NEXT);
        key(VK_NEXT);
    });
    then([this, left] {
        ASSERT_EQ(GetDisplayScale(), 2);
        *left = novel.textLineOf(2 * linesShown(), charsPerLineShown());
    });
    closeProgram();
    EXPECT_EQ(run("novel.gb"), 0);
    startAgain();
    then([this] { key(VK_RETURN); });
    then([this, left] {
        EXPECT_EQ(GetDisplayScale(), 2);
        EXPECT_EQ(differenceFromText(novel, topOf(novel, *left)), "");
        key('0', platform::ModControl);
    });
    then([this, left] {
        EXPECT_EQ(GetDisplayScale(), 1);
        EXPECT_EQ(differenceFromText(novel, topOf(novel, *left)), "");
    });
    closeProgram();
    EXPECT_EQ(run("novel.gb"), 0);
}

TEST_F(Places, TheLastFourBooksAreListedTheOneOpenFirstAndAGoneOneLeaves) {
    std::vector<std::string> books;
    for (const std::string name :
         {"one.gb", "two.gb", "three.gb", "four.gb", "\xE7\xBA\xA2\xE6\xA5\xBC&.gb"})
        books.push_back(dir.write(name, novel.bytes()));
    fs::create_directories(dir.path() / "a folder with a name long enough to be cut");
    const std::string deep =
        dir.write("a folder with a name long enough to be cut/deep.gb", novel.bytes());
    const std::string shownDeep = "\xE2\x80\xA6" + deep.substr(deep.size() - 39);
    then([this] { key(VK_RETURN); });
    for (const std::string& book : books)
        then([this, book] { drop(book); });
    then([this] { fromFileMenu({}); });
    then([this, books] {
        EXPECT_EQ(lastBooksListed(),
                  (std::vector<std::string>{"&1 " + dir.path().string() +
                                                "/\xE7\xBA\xA2\xE6\xA5\xBC&&.gb",
                                            "&2 " + books[3], "&3 " + books[2], "&4 " + books[1]}))
            << "the one open, then the last closed first; the first book is the fifth";
        key(VK_ESCAPE);
        key(VK_ESCAPE);
        fs::remove(books[3]);
        fromFileMenu({'2'});
    });
    then([this, books] {
        EXPECT_EQ(backend().beeps(), 1) << "a gone book beeps";
        EXPECT_EQ(FileName, books[4]) << "and the book open stays";
        fromFileMenu({});
    });
    then([this, books] {
        EXPECT_EQ(lastBooksListed().size(), 4u);
        EXPECT_EQ(lastBooksListed()[1], "&2 " + books[2]) << "the gone book left the list";
        EXPECT_EQ(lastBooksListed()[3], "&4 " + books[0]);
        key(VK_ESCAPE);
        key(VK_ESCAPE);
    });
    then([this, deep] { drop(deep); });
    then([this] { fromFileMenu({}); });
    then([this, shownDeep] {
        EXPECT_EQ(lastBooksListed()[0], "&1 " + shownDeep) << "a long path loses its start";
        key('2');
    });
    then([this, books] {
        EXPECT_EQ(FileName, books[4]) << "the Chinese name opens from the list";
        EXPECT_EQ(differenceFromText(novel, 0), "");
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

struct FileCase {
    const char* name;
    std::string text; // what the places file holds before the start
    bool readOnly;    // the state folder cannot be written
};

class UnusablePlaces : public Places, public ::testing::WithParamInterface<FileCase> {};

// The book opens at its first line, without a word or a beep; the file is then written whole,
// unless it cannot be.
TEST_P(UnusablePlaces, ChangeNothingTheReaderSees) {
    const FileCase& c = GetParam();
    dir.write("novel.gb", novel.bytes());
    fs::create_directories(placesFile().parent_path());
    std::ofstream(placesFile(), std::ios::binary) << c.text;
    std::optional<testing_support::AsCheckingUser> user;
    if (c.readOnly) {
        testing_support::HandToCheckingUser(dir.path());
        testing_support::HandToCheckingUser(placesFile().parent_path());
        fs::permissions(placesFile().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        user.emplace();
    }
    then([this] { key(VK_RETURN); });
    then([this] {
        EXPECT_EQ(differenceFromText(novel, 0), "");
        EXPECT_EQ(activeWindow(), mainWindow()) << "no message box";
        key(VK_NEXT);
    });
    closeProgram();
    EXPECT_EQ(run("novel.gb"), 0);
    user.reset();
    EXPECT_EQ(backend().beeps(), 0);
    std::ifstream in(placesFile(), std::ios::binary);
    std::string header;
    std::getline(in, header);
    if (c.readOnly)
        EXPECT_EQ(header + "\n", c.text.substr(0, header.size() + 1)) << "left as it was";
    else
        EXPECT_EQ(header, "vantrel places 1");
}

const FileCase kFiles[] = {
    {"empty", "", false},
    {"damaged", "vantrel places 1\nbook size=12 line=x\n\xFF\xFE\n", false},
    {"another program's", "<places/>\n", false},
    {"huge", "vantrel places 1\n" + std::string(24 << 20, 'x'), false},
    {"in a read-only folder", "vantrel places 1\n", true},
};

INSTANTIATE_TEST_SUITE_P(Files, UnusablePlaces, ::testing::ValuesIn(kFiles),
                         testing_support::CaseNames(kFiles, &FileCase::name));

} // namespace
