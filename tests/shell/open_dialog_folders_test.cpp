// The Open dialog in folders that work against it: a hundred thousand files, names of 255 bytes,
// names that are not UTF-8, links that lead round in a loop, and the dialog's own folder removed
// while it is listed. Never a crash, a hang or a list that pretends; the beep wherever the user
// asks for what cannot be.
#include "platform/controls/listbox.h"
#include "tests/shell/open_dialog_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A document that shows it was opened: two hanzi and a line end.
const std::string kDocument = "\xC4\xE3\xBA\xC3\r\n";

class FoldersTest : public program_testing::OpenDialogTest {
  protected:
    // Every item of the list, read from the list box itself, so that a list longer than the
    // 16-bit index of LB_GETTEXT reaches is read to its end.
    Names allListed() const {
        Names items;
        const LRESULT count = SendMessage(list(), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            items.push_back(platform::ListBoxItemText(list(), i).value_or("<none>"));
        return items;
    }

    // The main window shows kDocument, opened from `path`.
    void expectOpened(const std::string& path) {
        EXPECT_EQ(FileOpen, 1);
        EXPECT_EQ(std::string(FileName), path);
        EXPECT_EQ(activeWindow(), mainWindow()) << "the dialog has ended";
        const platform::Image image = platform::ClientImage(mainWindow());
        EXPECT_EQ(testing_support::DifferenceFromExpected(kDocument, image.pixels, image.width,
                                                          image.height),
                  "");
        EXPECT_TRUE(clientHasInk());
    }

    // Close from the File menu, then Open again.
    void chooseOpenAgain() {
        key(VK_MENU);
        key(VK_DOWN);
        key(VK_DOWN);
        key(VK_RETURN);
        chooseOpen();
    }
};

// ---- A hundred thousand files ------------------------------------------------------------

constexpr int kManyFiles = 100000;

std::string ManyName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%05d.gb", i);
    return name;
}

// The folder is made once for the suite, its files empty, in a loop of bare system calls: the
// suite runs twice, once under the sanitizers.
class HundredThousandFiles : public FoldersTest {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testing_support::TempDir>();
        const int fd = ::open(folder_->path().c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (int i = 0; i < kManyFiles; ++i)
            ::close(::openat(fd, ManyName(i).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        ::close(fd);
        folder_->write(ManyName(kManyFiles - 1), kDocument);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static inline std::unique_ptr<testing_support::TempDir> folder_;
};

// The list box as the Open dialog's template makes it: its height, and the width of its bar.
constexpr int kListHeight = 116;
constexpr int kBarWidth = 17;
constexpr int kRowsShown = 7;

TEST_F(HundredThousandFiles, AreAllListedInOrderAndTheLastOnesReachedAndOpened) {
    fs::current_path(folder_->path());
    startAndOpenTheDialog();
    then([this] {
        ASSERT_TRUE(dialogOpen());
        Names expected;
        for (int i = 0; i < kManyFiles; ++i)
            expected.push_back(ManyName(i));
        for (const char* after : {"[..]", "[-/-]", "[-~-]"})
            expected.push_back(after);
        EXPECT_EQ(allListed(), expected);
        // The thumb dragged from below the up arrow to past the bottom of the bar.
        RECT client;
        GetClientRect(list(), &client);
        const int x = client.right + kBarWidth / 2;
        platform::MouseDownClient(backend(), list(), {x, kBarWidth + kBarWidth / 2});
        platform::MouseMoveClient(backend(), list(), {x, kListHeight / 2});
        platform::MouseMoveClient(backend(), list(), {x, kListHeight + 40});
        platform::MouseUpClient(backend(), list(), {x, kListHeight + 40});
    });
    then([this] {
        const LRESULT count = SendMessage(list(), LB_GETCOUNT, 0, 0);
        EXPECT_EQ(SendMessage(list(), LB_GETTOPINDEX, 0, 0), count - kRowsShown)
            << "the last page shows";
        EXPECT_EQ(GetScrollPos(list(), SB_VERT), count - kRowsShown);
        // The fourth row from the top of the last page: the last file, before [..] and the
        // drives. One pixel of border above the first row.
        click(list(), {8, 1 + 3 * platform::kListItemHeight + 8});
    });
    then([this] {
        EXPECT_EQ(edit(), ManyName(kManyFiles - 1)) << "the selected name, whatever its index";
        key(VK_RETURN);
    });
    then([this] {
        expectOpened(fs::canonical(folder_->path()).string() + "/" + ManyName(kManyFiles - 1));
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// ---- Names the system allows ---------------------------------------------------------------

// A file and a folder whose names are as long as a name can be, 255 bytes: longer than the
// edit takes from the keyboard, but the list hands them over whole.
TEST_F(FoldersTest, NamesOf255BytesAreListedChosenAndOpened) {
    const std::string file = std::string(252, 'f') + ".gb";
    const std::string folder(255, 'd');
    dir.write(file, kDocument);
    fs::create_directory(dir.path() / folder);
    dir.write(folder + "/inner.gb", kDocument);
    startAndOpenTheDialog();
    then([&] {
        EXPECT_EQ(allListed(), (Names{file, "[..]", "[" + folder + "]", "[-/-]", "[-~-]"}));
        ASSERT_TRUE(clickListed(dialog(), file));
    });
    then([&] {
        EXPECT_EQ(edit(), file) << "the whole name";
        key(VK_RETURN);
    });
    then([&] { expectOpened(here + "/" + file); });
    then([this] { chooseOpenAgain(); });
    then([&] { ASSERT_TRUE(clickListed(dialog(), "[" + folder + "]", true)); });
    then([&] {
        EXPECT_EQ(cwd(), here + "/" + folder);
        EXPECT_EQ(allListed(), (Names{"inner.gb", "[..]", "[-/-]", "[-~-]"}));
        ASSERT_TRUE(clickListed(dialog(), "inner.gb", true));
    });
    then([&] { expectOpened(here + "/" + folder + "/inner.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// A folder named in GB2312 bytes, as an old archive has them: listed readably, entered, shown
// readably, and its files open under their real path.
TEST_F(FoldersTest, AFolderNamedInBytesThatAreNotUtf8IsEnteredAndItsFilesOpen) {
    const std::string folder = "\xBA\xEC\xC2\xA5"; // GB2312, of which only C2 A5 is UTF-8
    const std::string shown = "\\xBA\\xEC\xC2\xA5";
    fs::create_directory(dir.path() / folder);
    dir.write(folder + "/a.gb", kDocument);
    startAndOpenTheDialog();
    then([&] { ASSERT_TRUE(clickListed(dialog(), "[" + shown + "]")); });
    then([&] {
        EXPECT_EQ(edit(), folder + "\\*.gb") << "the real name, ready to be listed";
        ASSERT_TRUE(clickListed(dialog(), "[" + shown + "]", true));
    });
    then([&] {
        EXPECT_EQ(cwd(), here + "/" + folder);
        EXPECT_EQ(shownDirectory(), here + "/" + shown);
        ASSERT_TRUE(clickListed(dialog(), "a.gb", true));
    });
    then([&] { expectOpened(here + "/" + folder + "/a.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// ---- Links in a loop -------------------------------------------------------------------------

// a -> b -> a leads nowhere: neither is listed, and naming either beeps. A link to its own
// folder is a folder: entering it, or going through it many times over, lists the same folder.
TEST_F(FoldersTest, LinksInALoopBeepAndALinkToItsOwnFolderListsThatFolder) {
    dir.write("novel.gb", kDocument);
    fs::create_symlink("b", dir.path() / "a");
    fs::create_symlink("a", dir.path() / "b");
    fs::create_directory_symlink(".", dir.path() / "self");
    const Names listing = {"novel.gb", "[..]", "[self]", "[-/-]", "[-~-]"};
    startAndOpenTheDialog();
    then([&] {
        EXPECT_EQ(allListed(), listing);
        retype("a");
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(platform::BeepCount(), 1) << "a as a file";
        retype("b\\*.gb");
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(platform::BeepCount(), 2) << "b as a folder";
        EXPECT_EQ(edit(), "b\\*.gb");
        ASSERT_TRUE(clickListed(dialog(), "[self]", true));
    });
    then([&] {
        EXPECT_EQ(cwd(), here);
        EXPECT_EQ(allListed(), listing);
        retypeInEdit("self\\self\\self\\self\\self\\self\\self\\self");
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(cwd(), here);
        EXPECT_EQ(shownDirectory(), here);
        EXPECT_EQ(edit(), "*.gb");
        retype("self\\self\\novel");
        key(VK_RETURN);
    });
    then([&] { expectOpened(here + "/novel.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 2);
}

// ---- The folder removed while it is listed ---------------------------------------------------

// The dialog lists a folder that another program then removes. What still shows in the list
// cannot be had: every attempt beeps and changes nothing, until the user leaves by a drive.
TEST_F(FoldersTest, AFolderRemovedWhileListedBeepsAtEveryAttemptUntilLeftByADrive) {
    fs::create_directories(dir.path() / "sub/inner");
    dir.write("sub/x.gb", kDocument);
    home.write("h.gb", kDocument);
    const Names listing = {"x.gb", "[..]", "[inner]", "[-/-]", "[-~-]"};
    startAndOpenTheDialog();
    then([&] { ASSERT_TRUE(clickListed(dialog(), "[sub]", true)); });
    then([&] {
        ASSERT_EQ(cwd(), here + "/sub");
        fs::remove_all(dir.path() / "sub");
        retypeInEdit("*.txt");
        key(VK_RETURN);
    });
    const auto unchanged = [&](int beeps, const char* what) {
        EXPECT_EQ(platform::BeepCount(), beeps) << what;
        EXPECT_TRUE(dialogOpen()) << what;
        EXPECT_EQ(allListed(), listing) << what;
        EXPECT_EQ(shownDirectory(), here + "/sub") << what;
        EXPECT_EQ(FileOpen, 0) << what;
    };
    then([&] {
        unchanged(1, "a pattern");
        EXPECT_EQ(edit(), "*.txt");
        ASSERT_TRUE(clickListed(dialog(), "x.gb", true));
    });
    then([&] {
        unchanged(2, "a double click on a file");
        ASSERT_TRUE(clickListed(dialog(), "[inner]", true));
    });
    then([&] {
        unchanged(3, "a double click on a folder");
        ASSERT_TRUE(clickListed(dialog(), "[..]", true));
    });
    then([&] {
        unchanged(4, "a double click on the parent");
        key(VK_ESCAPE);
    });
    then([this] { chooseOpen(); });
    then([&] {
        // Nothing to list where the dialog would start: it says so and starts at home.
        ASSERT_TRUE(dialogOpen());
        EXPECT_EQ(platform::BeepCount(), 5) << "the dialog opened where nothing can be listed";
        const std::string atHome = fs::canonical(home.path()).string();
        EXPECT_EQ(cwd(), atHome);
        EXPECT_EQ(shownDirectory(), atHome);
        EXPECT_EQ(allListed(), (Names{"h.gb", "[..]", "[-/-]", "[-~-]"}));
        ASSERT_TRUE(clickListed(dialog(), "h.gb", true));
    });
    then([&] { expectOpened(fs::canonical(home.path()).string() + "/h.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

} // namespace
