// One book, one file, in the whole program on the headless backend: the file changed under the
// viewer while the view moves, while a search reads it and before its text is selected and
// copied. Replaced or deleted, the screen, Find and Copy go on with the text that was opened;
// cut short or grown in place, with what it holds; never two texts mixed. Edit / Reload (F5)
// then reads the file by its name again, from the same text line, or beeps when the name no
// longer opens.
#include "layout/openbook.h"
#include "shell/resource.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using program_testing::Characters;
using program_testing::Hanzi;
using program_testing::KnownText;
using program_testing::Letters;
using program_testing::ProgramTest;

namespace fs = std::filesystem;

// Books whose every screen line differs, one line from the next and, with another word, one
// book from the other, and whose line ends fall elsewhere: offsets of one mean nothing in the
// other.
KnownText Book(const std::string& word, int lines) {
    KnownText book;
    for (int n = 0; n < lines; ++n) {
        Characters line = Letters(word + " " + std::to_string(n) + " ");
        for (int k = 0; k < (n * 37 + static_cast<int>(word.size()) * 11) % 90; ++k)
            line.push_back(Hanzi(static_cast<int>(word.size()) * 1000 + n * 90 + k));
        book.line(line);
    }
    return book;
}

const KnownText kOld = Book("old", 300);
const KnownText kNew = Book("newer", 250);
// The old book's first lines, and the old book with lines after it.
const KnownText kCutAfterTheView = Book("old", 120);
const KnownText kCutBeforeTheView = Book("old", 12);
KnownText Grown() {
    KnownText grown = Book("old", 300);
    for (int n = 300; n < 330; ++n)
        grown.line(Letters("more " + std::to_string(n)));
    return grown;
}
const KnownText kGrown = Grown();

void Write(const fs::path& path, const std::string& bytes, std::ios::openmode mode) {
    std::ofstream(path, std::ios::binary | mode) << bytes;
}

struct ChangeCase {
    const char* what;
    std::function<void(const fs::path&)> change;
    const KnownText* shown;    // what the screen shows of it until the Reload
    const KnownText* reloaded; // and after it
};

const ChangeCase kChanges[] = {
    {"replaced by a rename over it",
     [](const fs::path& p) {
         Write(p.string() + ".new", kNew.bytes(), std::ios::trunc);
         fs::rename(p.string() + ".new", p);
     },
     &kOld, &kNew},
    {"deleted: the Reload beeps and the text stays", [](const fs::path& p) { fs::remove(p); },
     &kOld, &kOld},
    {"cut short in place after the view",
     [](const fs::path& p) { fs::resize_file(p, kCutAfterTheView.bytes().size()); },
     &kCutAfterTheView, &kCutAfterTheView},
    {"cut short in place before the view: the Reload goes to its end",
     [](const fs::path& p) { fs::resize_file(p, kCutBeforeTheView.bytes().size()); },
     &kCutBeforeTheView, &kCutBeforeTheView},
    {"grown in place",
     [](const fs::path& p) { Write(p, kGrown.bytes().substr(kOld.bytes().size()), std::ios::app); },
     &kOld, &kGrown},
};

class ChangedBook : public ProgramTest, public ::testing::WithParamInterface<ChangeCase> {
  protected:
    // Empty when the client shows `text` from screen line `top` and the view stands there.
    std::string shows(const KnownText& text, int top) const {
        if (nTopLine != top)
            return "the view stands at " + std::to_string(nTopLine) + ", not " +
                   std::to_string(top);
        return differenceFromText(text, top);
    }
    // Where a Reload puts the text line that was at the top: as near to it as `text` goes, and
    // no farther down than the last screen.
    int reloadedTop(const KnownText& text, int textLine) const {
        const int line = std::min(textLine, text.textLines());
        return std::min(text.firstScreenLineOf(line, charsPerLineShown()),
                        std::max(lastTop(text), 0));
    }
};

TEST_P(ChangedBook, ShowsOneTextAsTheViewMovesAndTheReloadTheFileAsItIsNow) {
    const ChangeCase& c = GetParam();
    const fs::path path = dir.write("book.gb", kOld.bytes());
    then([this] { key(VK_RETURN); }); // the startup box; the book opens
    then([this] {
        key(VK_NEXT);
        key(VK_NEXT);
    });
    then([this, c, path] {
        ASSERT_EQ(shows(kOld, 2 * linesShown()), "") << "before the change";
        c.change(path);
        key(VK_DOWN);
    });
    then([this, c] {
        EXPECT_EQ(shows(*c.shown, 2 * linesShown() + 1), "") << "after Down";
        platform::ResizeWindow(backend(), mainWindow(), 520, 300);
    });
    then([this, c] {
        EXPECT_EQ(shows(*c.shown, 0), "") << "after a resize";
        key(VK_NEXT);
        key(VK_NEXT);
        key(VK_DOWN);
    });
    auto before = std::make_shared<std::pair<int, int>>(); // the beeps, the top's text line
    then([this, c, before] {
        EXPECT_EQ(shows(*c.shown, 2 * linesShown() + 1), "") << "after Page Down and Down";
        *before = {backend().beeps(), kOld.textLineOf(nTopLine, charsPerLineShown())};
        key(VK_F5);
    });
    then([this, c, before] {
        const bool gone = c.reloaded == &kOld;
        EXPECT_EQ(backend().beeps(), before->first + (gone ? 1 : 0));
        const int top = gone ? 2 * linesShown() + 1 : reloadedTop(*c.reloaded, before->second);
        EXPECT_EQ(shows(*c.reloaded, top), "") << "after the Reload";
        EXPECT_EQ(FileOpen, 1);
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedBook, ::testing::ValuesIn(kChanges),
                         testing_support::CaseNames(kChanges, &ChangeCase::what));

class ReplacedBook : public ProgramTest {
  protected:
    void find(const std::string& text) {
        then([this] { PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0); });
        then([this, text] {
            ASSERT_NE(activeWindow(), mainWindow()) << "the Find dialog is up";
            retype(text);
            key(VK_RETURN);
        });
    }
    std::string copy() {
        SendMessage(mainWindow(), WM_COMMAND, IDM_COPY, 0);
        return backend().clipboardText();
    }
    std::int32_t offsetIn(const KnownText& text, const std::string& what) const {
        return static_cast<std::int32_t>(text.bytes().find(what));
    }
};

// Find searches the text on screen, the match it marks is that text's, and so is what Copy
// and a selection give; the new text is searched only once it is read again.
TEST_F(ReplacedBook, FindSelectionAndCopyReadTheTextOpenedWhenTheFileIsReplaced) {
    const fs::path path = dir.write("book.gb", kOld.bytes());
    then([this] { key(VK_RETURN); });
    then([this, path] {
        Write(path.string() + ".new", kNew.bytes(), std::ios::trunc);
        fs::rename(path.string() + ".new", path);
    });
    find("old 7 ");
    then([this] {
        EXPECT_EQ(fpMarkFrom, offsetIn(kOld, "old 7 "));
        EXPECT_EQ(copy(), "old 7 ");
        // The second text line from its first cell to its seventh.
        const int y = kOld.firstScreenLineOf(2, charsPerLineShown()) * yPixelPerChar + 4;
        platform::MouseDownClient(backend(), mainWindow(), {2, y});
        platform::MouseMoveClient(backend(), mainWindow(), {6 * xPixelPerChar + 2, y});
        platform::MouseUpClient(backend(), mainWindow(), {6 * xPixelPerChar + 2, y});
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, offsetIn(kOld, "old 1 "));
        EXPECT_EQ(copy(), "old 1 ");
        PostMessage(mainWindow(), WM_COMMAND, IDM_FIND, 0);
    });
    then([this] {
        retype("newer 7 ");
        key(VK_RETURN);
    });
    then([this] {
        const HWND box = activeWindow();
        ASSERT_NE(box, mainWindow()) << "not in the text shown: a message box says so";
        EXPECT_EQ(testing_support::MessageBoxText(box), "Cannot find \"newer 7 \"");
        key(VK_RETURN);
    });
    auto beeps = std::make_shared<int>();
    then([this, beeps] {
        EXPECT_EQ(fpMarkFrom, offsetIn(kOld, "old 1 ")) << "the mark stays";
        *beeps = backend().beeps();
        key(VK_F5);
    });
    then([this, beeps] {
        EXPECT_EQ(backend().beeps(), *beeps);
        EXPECT_EQ(fpMarkFrom, fpMarkTo) << "the Reload clears the mark of the old text";
        EXPECT_EQ(differenceFromText(kNew, 0), "");
        key(VK_F3);
    });
    then([this] {
        EXPECT_EQ(fpMarkFrom, offsetIn(kNew, "newer 7 "));
        EXPECT_EQ(copy(), "newer 7 ");
    });
    closeProgram();
    EXPECT_EQ(run("book.gb"), 0);
}

} // namespace
