// Files dropped on the main window from another program, in the whole program on the headless
// backend: a readable file opens as if chosen in the Open dialog, whatever was open before; a
// folder, a file that cannot be read, or a drop while a dialog is up changes nothing but the beep.
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using program_testing::KnownText;
using program_testing::Letters;

KnownText Lines(const std::string& word, int count) {
    KnownText text;
    for (int n = 0; n < count; ++n)
        text.line(Letters(word + " " + std::to_string(n)));
    return text;
}

enum class Dropped { Book, Other, BookWithOther, Folder, Unreadable };
enum class Open { Nothing, Other, OpenDialogUp };

struct DropCase {
    const char* name;
    Open before;
    Dropped dropped;
    bool opens; // the book comes up; otherwise what was shown stays, with the beep unless a
                // dialog was up
};

const DropCase kDrops[] = {
    {"a file on the empty window", Open::Nothing, Dropped::Book, true},
    {"a file over another open one", Open::Other, Dropped::Book, true},
    {"two files: the first opens", Open::Nothing, Dropped::BookWithOther, true},
    {"a folder", Open::Nothing, Dropped::Folder, false},
    {"a folder over an open file", Open::Other, Dropped::Folder, false},
    {"a file that cannot be read", Open::Nothing, Dropped::Unreadable, false},
    {"an unreadable file over an open one", Open::Other, Dropped::Unreadable, false},
    {"a file while the Open dialog is up", Open::OpenDialogUp, Dropped::Book, false},
};

class Drop : public program_testing::ProgramTest, public ::testing::WithParamInterface<DropCase> {
  protected:
    std::vector<std::string> namesOf(Dropped dropped) const {
        const std::string in = dir.path().string() + "/";
        switch (dropped) {
        case Dropped::Book:
            return {in + "book.gb"};
        case Dropped::Other:
            return {in + "other.gb"};
        case Dropped::BookWithOther:
            return {in + "book.gb", in + "other.gb"};
        case Dropped::Folder:
            return {in + "shelf"};
        case Dropped::Unreadable:
            return {in + "locked.gb"};
        }
        return {};
    }
    void dropOnText(const std::vector<std::string>& names) {
        const auto at = platform::ClientToNative(mainWindow(), {40, 40});
        ASSERT_TRUE(at);
        backend().dropFiles(backend().mainWindow(), at->x, at->y, names);
    }

    const KnownText book = Lines("book", 60);
    const KnownText other = Lines("other", 60);
    std::optional<testing_support::AsCheckingUser> checking;
};

TEST_P(Drop, OpensAReadableFileAndRefusesTheRest) {
    const DropCase& c = GetParam();
    dir.write("book.gb", book.bytes());
    dir.write("other.gb", other.bytes());
    std::filesystem::create_directory(dir.path() / "shelf");
    const std::string locked = dir.write("locked.gb", book.bytes());
    testing_support::HandToCheckingUser(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);

    then([this] { key(VK_RETURN); });
    then([this, c] {
        if (c.before == Open::OpenDialogUp)
            chooseOpen();
        else
            key(VK_NEXT); // the view away from the top, to see it come back there
    });
    then([this, c] {
        if (c.before == Open::OpenDialogUp) {
            ASSERT_NE(activeWindow(), mainWindow());
        }
        if (c.dropped == Dropped::Unreadable)
            checking.emplace(); // root reads anything
        dropOnText(namesOf(c.dropped));
    });
    then([this, c] {
        checking.reset();
        if (c.opens) {
            EXPECT_EQ(differenceFromText(book, 0), "") << "the book from its first line";
            EXPECT_EQ(backend().beeps(), 0);
            EXPECT_EQ(FileName, std::filesystem::canonical(dir.path() / "book.gb").string());
        } else if (c.before == Open::OpenDialogUp) {
            EXPECT_NE(activeWindow(), mainWindow()) << "the dialog is still up";
            EXPECT_EQ(backend().beeps(), 0) << "the drop never reached the program";
            EXPECT_EQ(FileOpen, 0);
        } else {
            EXPECT_EQ(backend().beeps(), 1);
            if (c.before == Open::Other) {
                EXPECT_EQ(differenceFromText(other, linesShown()), "") << "the file stays";
            } else {
                EXPECT_FALSE(clientHasInk());
            }
        }
    });
    closeProgram();
    EXPECT_EQ(run(c.before == Open::Other ? "other.gb" : ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, Drop, ::testing::ValuesIn(kDrops),
                         testing_support::CaseNames(kDrops, &DropCase::name));

} // namespace
