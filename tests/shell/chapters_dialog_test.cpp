// A book's chapters in the whole program: Ctrl+Page Down and Up bring the next and the previous
// chapter's line to the top, as the thumb would, with the beep where there is none; Edit /
// Chapters lists the chapters' lines, the one the top line belongs to selected, and Enter or a
// double click goes to the one selected while Escape leaves the view; a book without chapters
// has the item grayed. Where each chapter stands on screen follows from the book's lines.
#include "shell/resource.h"
#include "tests/shell/chapter_book.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using program_testing::ChapterBook;
using program_testing::KnownText;
using program_testing::Letters;

constexpr int kChapters = ChapterBook::kChapters;

class Chapters : public program_testing::ProgramTest {
  protected:
    int topOf(int chapter) const {
        return book.topOf(chapter, charsPerLineShown(), lastTop(book.text));
    }
    void expectChapterAtTop(int chapter) const {
        EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), topOf(chapter));
        EXPECT_EQ(differenceFromText(book.text, topOf(chapter)), "");
    }
    HWND chapterList() const { return GetDlgItem(activeWindow(), IDD_CHAPTERLIST); }
    std::vector<std::string> listedChapters() const {
        std::vector<std::string> items;
        const HWND hList = chapterList();
        const LRESULT count = SendMessage(hList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[512] = {};
            const platform::PointerParam into(text);
            if (SendMessage(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) <
                static_cast<LRESULT>(sizeof text))
                SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i), into.value());
            items.push_back(text);
        }
        return items;
    }
    void openBook() {
        dir.write("book.gb", book.text.bytes());
        then([this] { key(VK_RETURN); });
    }
    const ChapterBook book;
};

struct Press {
    int vk;
    unsigned modifiers;
};
constexpr Press kNext{VK_NEXT, platform::ModControl}, kPrevious{VK_PRIOR, platform::ModControl},
    kLineDown{VK_DOWN, 0};

struct KeysCase {
    const char* name;
    std::vector<Press> keys;
    int chapter; // at the top after them, -1 for the book's start
    int beeps;
};

const KeysCase kKeys[] = {
    {"Ctrl+Page Down before the first chapter: the first", {kNext}, 0, 0},
    {"three times: the third", {kNext, kNext, kNext}, 2, 0},
    {"three down and one up: the second", {kNext, kNext, kNext, kPrevious}, 1, 0},
    {"up from inside a chapter: its own start", {kNext, kNext, kLineDown, kPrevious}, 1, 0},
    {"up from the first chapter: the beep, the view stays", {kNext, kPrevious}, 0, 1},
    {"up before the first chapter: the beep", {kPrevious}, -1, 1},
    {"down past the last chapter: the beep, the last stays",
     std::vector<Press>(kChapters + 1, kNext), kChapters - 1, 1},
};

class ChapterKeys : public Chapters, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ChapterKeys, BringTheChapterToTheTopOrBeep) {
    const KeysCase& c = GetParam();
    openBook();
    for (const Press& press : c.keys)
        then([this, press] { key(press.vk, press.modifiers); });
    then([this, c] {
        EXPECT_EQ(activeWindow(), mainWindow());
        EXPECT_EQ(backend().beeps(), c.beeps);
        expectChapterAtTop(c.chapter);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChapterKeys, ::testing::ValuesIn(kKeys),
                         testing_support::CaseNames(kKeys, &KeysCase::name));

// How the dialog is left, after the chapters below the top (Down times) are passed over.
enum class Leave { Enter, DoubleClick, Escape };

struct DialogCase {
    const char* name;
    int chaptersPassed; // by Ctrl+Page Down before the dialog
    int down;           // Down presses in the list
    Leave leave;
    int chapter; // at the top after it, -1 for the book's start
};

const DialogCase kDialogs[] = {
    {"Enter on the chapter below the one selected", 3, 1, Leave::Enter, 3},
    {"Enter at the book's start: the first chapter", 0, 0, Leave::Enter, 0},
    {"a double click on the fifth chapter below", 2, 5, Leave::DoubleClick, 6},
    {"Escape leaves the view", 3, 4, Leave::Escape, 2},
    {"Escape at the book's start", 0, 2, Leave::Escape, -1},
};

class ChaptersDialog : public Chapters, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ChaptersDialog, ListsTheChaptersAndGoesToTheOneChosen) {
    const DialogCase& c = GetParam();
    openBook();
    for (int n = 0; n < c.chaptersPassed; ++n)
        then([this] { key(VK_NEXT, platform::ModControl); });
    then([this] { key('T', platform::ModControl); });
    auto selected = std::make_shared<LRESULT>(-2);
    auto listed = std::make_shared<std::vector<std::string>>();
    then([this, c, selected, listed] {
        ASSERT_TRUE(chapterList()) << "Chapters is up";
        *listed = listedChapters();
        *selected = SendMessage(chapterList(), LB_GETCURSEL, 0, 0);
        for (int n = 0; n < c.down; ++n)
            key(VK_DOWN);
    });
    then([this, c] {
        const HWND hList = chapterList();
        ASSERT_TRUE(hList);
        if (c.leave == Leave::Escape) {
            key(VK_ESCAPE);
        } else if (c.leave == Leave::Enter) {
            key(VK_RETURN);
        } else {
            const auto item = static_cast<int>(SendMessage(hList, LB_GETCURSEL, 0, 0));
            const auto top = static_cast<int>(SendMessage(hList, LB_GETTOPINDEX, 0, 0));
            ASSERT_TRUE(doubleClick(hList, {8, 1 + (item - top) * platform::kListItemHeight +
                                                   platform::kListItemHeight / 2}));
        }
    });
    then([this, c] {
        EXPECT_EQ(activeWindow(), mainWindow()) << "the dialog is gone";
        EXPECT_EQ(backend().beeps(), 0);
        expectChapterAtTop(c.chapter);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
    EXPECT_EQ(*listed, book.title) << "every chapter's line, in order, without its line end";
    EXPECT_EQ(*selected, std::max(0, c.chaptersPassed - 1)) << "the chapter of the top line";
}

INSTANTIATE_TEST_SUITE_P(Ways, ChaptersDialog, ::testing::ValuesIn(kDialogs),
                         testing_support::CaseNames(kDialogs, &DialogCase::name));

// A book without chapters: Ctrl+T brings up nothing, its item is grayed, and Ctrl+Page Down
// and Up beep and leave the view.
TEST_F(Chapters, ABookWithoutChaptersHasTheItemGrayedAndTheKeysBeep) {
    KnownText plain;
    for (int n = 0; n < 200; ++n)
        plain.line(Letters("line " + std::to_string(n) + " of no chapter"));
    dir.write("plain.gb", plain.bytes());
    then([this] { key(VK_RETURN); });
    then([this] { key('T', platform::ModControl); });
    then([this] {
        EXPECT_EQ(activeWindow(), mainWindow()) << "nothing came up";
        EXPECT_EQ(GetMenuState(GetSubMenu(GetMenu(mainWindow()), 1), IDM_CHAPTERS, MF_BYCOMMAND),
                  static_cast<UINT>(MF_GRAYED));
        key(VK_NEXT, platform::ModControl);
    });
    then([this] { key(VK_PRIOR, platform::ModControl); });
    then([this, plain] {
        EXPECT_EQ(backend().beeps(), 2);
        EXPECT_EQ(GetScrollPos(mainWindow(), SB_VERT), 0);
        EXPECT_EQ(differenceFromText(plain, 0), "");
    });
    closeProgram();
    EXPECT_EQ(run("plain.gb"), 0);
}

} // namespace
