// The Open dialog in the whole program, against a directory tree made for each test: what it
// lists, what the typed text and the list's clicks do, and what opens.
#include "tests/shell/open_dialog_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A document that shows which file it came from: two hanzi, then the name, its bytes beyond
// printable ASCII written out as \xNN, so that the document's layout is known.
program_testing::KnownText DocumentFor(const std::string& name) {
    program_testing::KnownText document;
    // The name passed here must be the same string when the file is made and when it is checked:
    // makeFiles writes DocumentFor("sub/deep.gb") and expectOpened builds it again from
    // "sub/deep.gb". A different spelling of the same path would give another document and a false
    // mismatch.
    document.line(program_testing::Joined(
        {{"\xC4\xE3", "\xBA\xC3"}, program_testing::Letters(" "), program_testing::Spelled(name)}));
    return document;
}

// These close the expected listings, after files and folders; kept apart so that the tables below
// spell out just what differs between folders.
const Names kDrives = {"[-/-]", "[-~-]"};

// `first` is taken by value, so the shared constants stay as they are and calls can be nested:
// Then(Then({"readme.txt"}, kTopFolders), kDrives) gives readme.txt, [..], [sub], [-/-], [-~-], in
// the order of the list box.
Names Then(Names first, const Names& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

class OpenDialog : public program_testing::OpenDialogTest {
  protected:
    void TearDown() override {
        // Comes before the base class's teardown, which has to clean up as the original user. A
        // test that stops between readAsNobody() and readAsMyself() would otherwise still be the
        // checking user here.
        checking_.reset();
        OpenDialogTest::TearDown();
    }

    // Files named relative to `dir`, folders made as needed, each holding DocumentFor(name).
    void makeFiles(const Names& names) {
        // A slash in a name makes folders, while a backslash is an ordinary character to the file
        // system: "back/slash.gb" gives a folder `back` with a file in it, "back\\slash.gb" a
        // single file. For a name without a slash the parent is `dir` itself, which exists, and
        // create_directories then does nothing.
        for (const auto& name : names) {
            fs::create_directories((dir.path() / name).parent_path());
            dir.write(name, DocumentFor(name).bytes());
        }
    }
    void makeFolders(const Names& names) {
        // Folders in between are made too, so "sub/inner" needs no "sub" before it, and one that
        // makeFiles has already made is no error.
        for (const auto& name : names)
            fs::create_directories(dir.path() / name);
    }

    // The dialog's state that a refused text must leave as it was.
    struct Snapshot {
        Names list;
        // `display` is what the dialog shows as its directory and `directory` is where the process
        // really is. They are held separately so that a refusal which moves one without the other
        // is noticed.
        std::string display, directory;
        // A running count, not a flag. Tests that expect a beep compare it by itself, then set it
        // equal in both snapshots so that == judges the rest.
        int beeps;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    // The edit's text is left out, because a single click changes it while the rest must stay the
    // same; tests check it with edit(). Call this from within a step, when the dialog exists.
    Snapshot snapshot() const {
        return {listed(dialog()), shownDirectory(), cwd(), platform::BeepCount()};
    }

    // `relative` to `dir` has opened and the main window shows it.
    void expectOpened(const std::string& relative) {
        EXPECT_EQ(FileOpen, 1);
        EXPECT_EQ(std::string(FileName), fs::canonical(dir.path() / relative).string());
        EXPECT_EQ(activeWindow(), mainWindow()) << "the dialog has ended";
        EXPECT_EQ(differenceFromText(DocumentFor(relative), 0), "");
    }
    // Close from the File menu, then Open again: the steps until the dialog is back.
    void closeAndOpenAgain() {
        then([this] { clickFileMenu(); });
        then([this] { clickPopupLine(1); });
        // FileOpen has to be back at 0 before the dialog returns. Were it still 1 from the first
        // file, the next expectOpened() could pass on that check without anything having been
        // opened.
        then([this] {
            EXPECT_EQ(FileOpen, 0);
            chooseOpen();
        });
    }
    // Tests that change the pattern put "*.gb" back, since it outlives the dialog.
    void restorePatternAndClose() {
        // A test that failed early may have left no dialog, and the keys would then go to some
        // other window, so the step does nothing in that case. The caller must have the dialog
        // open by now for the pattern to be put back.
        then([this] {
            if (!dialogOpen())
                return;
            // The focus may be in the list after a click there, so the edit is clicked first.
            retypeInEdit("*.gb");
            key(VK_RETURN);
        });
        closeProgram();
    }

    // Makes `relative` a folder that the checking user (nobody, when the tests run as root, whom
    // permissions do not stop) cannot read; readAsNobody() until readAsMyself() reads as that user.
    void lockFolder(const std::string& relative) {
        const fs::path folder = dir.path() / relative;
        fs::create_directories(folder);
        testing_support::HandToCheckingUser(folder);
        // With no permission bits even the folder's owner is refused, so handing it over does not
        // open it to that user. This comes last, once the folder is made and handed over.
        fs::permissions(folder, fs::perms::none);
    }
    void readAsNobody() { checking_.emplace(); }
    void readAsMyself() { checking_.reset(); }

  private:
    // Held by the fixture and not by a step, since the change of user must last from one step to a
    // later one; a local object would end with its own lambda.
    std::optional<testing_support::AsCheckingUser> checking_;
};

TEST_F(OpenDialog, TheFirstOpeningListsGbFilesThenFoldersThenDrivesWithThePatternInTheEdit) {
    // Apart from the two plain matches, A.GB shows that the pattern ignores case and .hidden.gb
    // that a leading dot hides nothing. The others must be left out: notes.txt has another
    // extension, gb has no dot before it, and c.gbx goes on after ".gb".
    makeFiles({"b.gb", "A.GB", "notes.txt", "gb", "c.gbx", ".hidden.gb"});
    // x.gb is a folder whose name fits the file pattern: it must appear once, in brackets among
    // the folders, and not among the files.
    makeFolders({"zeta", "Sub", "x.gb"});
    ::mkfifo((dir.path() / "pipe.gb").c_str(), 0644);
    startAndOpenTheDialog();
    then([this] {
        ASSERT_TRUE(dialogOpen());
        EXPECT_EQ(edit(), "*.gb");
        EXPECT_EQ(
            listed(dialog()),
            Then({".hidden.gb", "A.GB", "b.gb", "[..]", "[Sub]", "[x.gb]", "[zeta]"}, kDrives))
            << "no FIFO; folders whatever their name";
        EXPECT_EQ(shownDirectory(), here);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog(), IDOK)));
        // Other tests depend on this: their first step calls retype() without clicking into the
        // edit.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog(), IDD_FNAME));
        EXPECT_EQ(FileOpen, 0);
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

TEST_F(OpenDialog, OpenIsEnabledExactlyWhileTheEditHoldsText) {
    startAndOpenTheDialog();
    // The button is looked up at each call, not when the lambda is made, because the dialog does
    // not exist yet at that point.
    const auto openEnabled = [this] { return IsWindowEnabled(GetDlgItem(dialog(), IDOK)); };
    then([this] { retype(""); });
    // A key's effect is checked in the step after the one that sends it, so that the program has
    // handled the key by then. Checks and the next input therefore share a step throughout these
    // tests.
    then([&] {
        EXPECT_FALSE(openEnabled()) << "Delete empties the edit";
        type("a");
    });
    then([&] {
        EXPECT_TRUE(openEnabled());
        key(VK_BACK);
    });
    then([&] {
        EXPECT_FALSE(openEnabled()) << "Backspace too";
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_TRUE(dialogOpen()) << "Enter with nothing typed opens nothing";
        // Typing goes on after the ignored Enter, which shows that the dialog still takes input
        // and that the button comes back from the empty state a second time.
        type("*");
    });
    then([&] { EXPECT_TRUE(openEnabled()); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// ---- Typed names that open ---------------------------------------------------------------

struct TypedName {
    // Also names the test case through CaseNames, so it should differ from the other rows;
    // googletest wants distinct names within a suite.
    const char* what;
    Names files;
    std::string typed;
    std::string opens; // relative to the test's folder
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedName. Without it a failing row would be printed as raw bytes.
void PrintTo(const TypedName& row, std::ostream* os) {
    *os << row.what << ": with " << ::testing::PrintToString(row.files) << ", typing "
        << ::testing::PrintToString(row.typed) << " opens " << ::testing::PrintToString(row.opens);
}

class TypedNameOpens : public OpenDialog, public ::testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameOpens, AndFileNameGetsItsFullPath) {
    const TypedName& row = GetParam();
    makeFiles(row.files);
    startAndOpenTheDialog();
    // The lambdas hold `row` by reference. That works because run() is called, and the steps are
    // done, before this function returns.
    then([&] {
        retype(row.typed);
        key(VK_RETURN);
    });
    then([&] {
        expectOpened(row.opens);
        // Names that need a second try must not beep on the way: with just novel.gb present,
        // "novel" fails as typed and is then found with .gb added, silently.
        EXPECT_EQ(platform::BeepCount(), 0);
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// Together the rows fix the order of the tries: the text as typed wins where it exists ("novel"
// beside novel.gb), and otherwise .gb is added, even after another extension ("notes.txt" opens
// notes.txt.gb). In the row with "..", sub/x.gb is there to make the folder `sub`, through which
// the path goes.
const TypedName kTypedNames[] = {
    TypedName{"any extension", {"story.txt"}, "story.txt", "story.txt"},
    TypedName{"no extension at all", {"README"}, "README", "README"},
    TypedName{"the default extension", {"novel.gb"}, "novel", "novel.gb"},
    TypedName{"as typed before .gb", {"novel", "novel.gb"}, "novel", "novel"},
    TypedName{".gb after an extension", {"notes.txt.gb"}, "notes.txt", "notes.txt.gb"},
    TypedName{"a folder and backslash", {"sub/deep.gb"}, "sub\\deep", "sub/deep.gb"},
    TypedName{"a folder and slash", {"sub/deep.gb"}, "sub/deep.gb", "sub/deep.gb"},
    TypedName{"through .. to the parent", {"up.gb", "sub/x.gb"}, "sub\\..\\up", "up.gb"},
    TypedName{"a space in the name", {"my novel.gb"}, "my novel", "my novel.gb"},
    TypedName{"a Chinese name",
              {"\xE5\xB0\x8F\xE8\xAF\xB4.gb"},
              "\xE5\xB0\x8F\xE8\xAF\xB4",
              "\xE5\xB0\x8F\xE8\xAF\xB4.gb"}};

INSTANTIATE_TEST_SUITE_P(Rows, TypedNameOpens, ::testing::ValuesIn(kTypedNames),
                         testing_support::CaseNames(kTypedNames, &TypedName::what));

TEST_F(OpenDialog, AnAbsoluteNameAndOneAtHomeOpen) {
    makeFiles({"far/away.gb"});
    const std::string atHome = (home.path() / "h.gb").string();
    home.write("h.gb", DocumentFor("h").bytes());
    startAndOpenTheDialog();
    then([this] {
        // The text mixes the slashes in `here` with backslashes. It has to fit the edit, which
        // uses 79 characters: "\\far\\away" takes 9, leaving 70 for the path of the test's folder.
        retype(here + "\\far\\away");
        key(VK_RETURN);
    });
    then([this] { expectOpened("far/away.gb"); });
    closeAndOpenAgain();
    then([this] {
        // The tilde stands for the test's own home folder, set up by the base fixture, so the
        // user's real one is not touched.
        retype("~/h");
        key(VK_RETURN);
    });
    then([&] {
        // expectOpened() does not serve here, as it looks below `dir`, and this file lies in
        // `home` and was written with the document for "h", not "h.gb".
        EXPECT_EQ(std::string(FileName), fs::canonical(atHome).string());
        EXPECT_EQ(differenceFromText(DocumentFor("h"), 0), "");
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// ---- Texts that open nothing -------------------------------------------------------------

struct RefusedText {
    const char* what;
    Names files;
    std::string typed;
};

void PrintTo(const RefusedText& row, std::ostream* os) {
    *os << row.what << ": with " << ::testing::PrintToString(row.files) << ", typing "
        << ::testing::PrintToString(row.typed);
}

class RefusedTextBeeps : public OpenDialog, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(RefusedTextBeeps, OnceAndChangesNothing) {
    const RefusedText& row = GetParam();
    makeFiles(row.files);
    // `sub` serves the rows that put a long pattern behind a folder, and the click that ends the
    // test.
    makeFolders({"sub"});
    ::mkfifo((dir.path() / "pipe.gb").c_str(), 0644);
    startAndOpenTheDialog();
    // Shared between two steps and filled in by the first, since there is no dialog to take a
    // snapshot of while the steps are being set up. Each lambda holds its own copy of the pointer.
    auto before = std::make_shared<Snapshot>();
    then([&, before] {
        retype(row.typed);
        *before = snapshot();
        key(VK_RETURN);
    });
    then([&, before] {
        ASSERT_TRUE(dialogOpen()) << "the dialog stays";
        Snapshot after = snapshot();
        // One text may be tried in several ways, as a folder, as a file and with .gb added; the
        // user must still hear a single beep, not one for each try.
        EXPECT_EQ(after.beeps, before->beeps + 1) << "exactly one beep";
        // The beep has been accounted for, so it is evened out and the comparison covers the list,
        // the display and the current folder.
        after.beeps = before->beeps;
        EXPECT_EQ(after, *before) << "list, display and current folder as they were";
        EXPECT_EQ(edit(), row.typed) << "the text is kept";
        EXPECT_EQ(FileOpen, 0);
        // The pattern is still "*.gb": a folder chosen now comes with it.
        ASSERT_TRUE(clickListed(dialog(), "[sub]"));
    });
    // For the rows with a long pattern this is the real proof: a refused pattern that had been
    // stored anyway would appear here after "sub\\".
    then([this] { EXPECT_EQ(edit(), "sub\\*.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// A pattern may have 15 characters. "*." and the 14 letters a to n make 16 and are refused; a
// folder in front does not count, so "sub\\" plus 15 letters and a star is again 16. A colon does
// count: "abcdefghijklmn:*" is 14 + 1 + 1 = 16, and "abcdefghijklm:" is 14, to which "*.gb" adds 4
// for 18. "novel" misses NOVEL.GB because names are matched exactly, though patterns ignore case.
const RefusedText kRefusedTexts[] = {
    RefusedText{"no such name", {}, "missing"},
    RefusedText{"no such name with .gb", {}, "missing.gb"},
    RefusedText{"names differ in case", {"NOVEL.GB"}, "novel"},
    RefusedText{"a FIFO as typed", {}, "pipe.gb"},
    RefusedText{"a FIFO with .gb", {}, "pipe"},
    RefusedText{"a file in no folder", {}, "nowhere\\novel.gb"},
    RefusedText{"a file under a file", {"novel.gb"}, "novel.gb\\x"},
    RefusedText{"a pattern in no folder", {}, "nowhere\\*.txt"},
    RefusedText{"a pattern under a file", {"novel.gb"}, "novel.gb/*.gb"},
    RefusedText{"a folder that is not there", {}, "nowhere\\"},
    RefusedText{"a pattern of 16", {}, "*.abcdefghijklmn"},
    RefusedText{"a pattern of 16 in a folder", {}, "sub\\*.abcdefghijklmn"},
    RefusedText{"a pattern of 16 after a separator", {}, "sub\\abcdefghijklmno*"},
    RefusedText{"a colon is no separator, so a pattern of 16", {}, "abcdefghijklmn:*"},
    RefusedText{"a trailing colon and the pattern make 18", {}, "abcdefghijklm:"}};

INSTANTIATE_TEST_SUITE_P(Rows, RefusedTextBeeps, ::testing::ValuesIn(kRefusedTexts),
                         testing_support::CaseNames(kRefusedTexts, &RefusedText::what));

TEST_F(OpenDialog, AnUnreadableFolderBeepsWhenTypedAndChangesNothingWhenClicked) {
    // As root the folder is read as "nobody", who may not read it.
    lockFolder("locked");
    startAndOpenTheDialog();
    auto before = std::make_shared<Snapshot>();
    then([&, before] {
        *before = snapshot();
        // The change of user waits until the dialog is open and the snapshot taken, so that just
        // the attempts on the locked folder are made without the right to read it.
        readAsNobody();
        retype("locked\\*.gb");
        key(VK_RETURN);
    });
    then([&, before] {
        EXPECT_EQ(platform::BeepCount(), before->beeps + 1) << "as a pattern";
        EXPECT_EQ(edit(), "locked\\*.gb");
        retype("locked");
        key(VK_RETURN);
    });
    then([&, before] {
        // "locked" has no pattern, so it is tried as a folder and then as a file. Both fail with
        // one beep between them, which makes two in the whole test so far.
        EXPECT_EQ(platform::BeepCount(), before->beeps + 2) << "as a folder, then as a file";
        EXPECT_TRUE(dialogOpen());
        ASSERT_TRUE(clickListed(dialog(), "[locked]", true));
    });
    then([&, before] {
        readAsMyself();
        Snapshot after = snapshot();
        // The count is overwritten without being compared, so this test leaves open how often the
        // double click beeps; list, display and current folder are what must agree.
        after.beeps = before->beeps;
        EXPECT_EQ(after, *before) << "a double click that cannot list changes nothing";
        // The click had put the folder's text in the edit; once the listing fails, the plain
        // pattern stands there again.
        EXPECT_EQ(edit(), "*.gb");
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// ---- Texts that list ---------------------------------------------------------------------

struct ListedText {
    const char* what;
    std::string typed;
    // Empty means the test's folder itself: joining an empty path to `dir` adds just a trailing
    // slash, which canonical() drops.
    std::string directory; // relative to the test's folder; "/" the root
    std::string edit;      // the pattern shown afterwards
    Names list;            // empty: not looked at
};

void PrintTo(const ListedText& row, std::ostream* os) {
    *os << row.what << ": typing " << ::testing::PrintToString(row.typed) << " lists "
        << (row.directory.empty() ? "the test's folder" : ::testing::PrintToString(row.directory))
        << " as " << ::testing::PrintToString(row.edit);
    if (!row.list.empty())
        *os << ": " << ::testing::PrintToString(row.list);
}

// These two mirror the tree that TypedTextLists makes, with `sub` at the top and `inner` inside
// it. Change them together with that tree.
const Names kTopFolders = {"[..]", "[sub]"};
const Names kSubFolders = {"[..]", "[inner]"};

class TypedTextLists : public OpenDialog, public ::testing::WithParamInterface<ListedText> {};

TEST_P(TypedTextLists, AndTheEditShowsThePattern) {
    const ListedText& row = GetParam();
    // sub.gb lies beside the folder `sub` so that typing "sub" could mean either, and NOTE.GB is
    // there for matching without regard to case.
    makeFiles({"novel.gb", "NOTE.GB", "readme.txt", "sub.gb", "sub/deep.gb", "sub/deep.txt"});
    makeFolders({"sub/inner"});
    startAndOpenTheDialog();
    then([&] {
        retype(row.typed);
        key(VK_RETURN);
    });
    then([&] {
        ASSERT_TRUE(dialogOpen()) << "a listing keeps the dialog open";
        EXPECT_EQ(platform::BeepCount(), 0);
        // The root is taken as it is; other directories are resolved, because the process's
        // directory is reported without links or "..".
        const std::string expected =
            row.directory == "/" ? "/" : fs::canonical(dir.path() / row.directory).string();
        EXPECT_EQ(cwd(), expected);
        EXPECT_EQ(shownDirectory(), expected);
        EXPECT_EQ(edit(), row.edit);
        // The rows for the root leave the list empty, since what lies there depends on the
        // machine. The absence of [..] is what can be checked.
        if (!row.list.empty()) {
            EXPECT_EQ(listed(dialog()), row.list);
        }
        if (row.directory == "/") {
            EXPECT_EQ(listedIndex(dialog(), "[..]"), -1) << "nothing above the root";
        }
        EXPECT_EQ(FileOpen, 0);
    });
    // Rows such as "*.txt" leave their pattern behind, and a later test in the same process would
    // start with it.
    restorePatternAndClose();
    EXPECT_EQ(run(), 0);
}

const ListedText kListedTexts[] = {
    ListedText{"another pattern", "*.txt", "", "*.txt",
               Then(Then({"readme.txt"}, kTopFolders), kDrives)},
    ListedText{"a pattern in upper case", "*.GB", "", "*.GB",
               Then(Then({"NOTE.GB", "novel.gb", "sub.gb"}, kTopFolders), kDrives)},
    ListedText{"a question mark", "?ovel.gb", "", "?ovel.gb",
               Then(Then({"novel.gb"}, kTopFolders), kDrives)},
    ListedText{"every file", "*", "", "*",
               Then(Then({"NOTE.GB", "novel.gb", "readme.txt", "sub.gb"}, kTopFolders), kDrives)},
    ListedText{"a pattern of 15", "*.abcdefghijklm", "", "*.abcdefghijklm",
               Then(kTopFolders, kDrives)},
    ListedText{"a folder and pattern", "sub\\*.txt", "sub", "*.txt",
               Then(Then({"deep.txt"}, kSubFolders), kDrives)},
    ListedText{"a folder and pattern, slash", "sub/*.txt", "sub", "*.txt",
               Then(Then({"deep.txt"}, kSubFolders), kDrives)},
    ListedText{"a folder before its .gb file", "sub", "sub", "*.gb",
               Then(Then({"deep.gb"}, kSubFolders), kDrives)},
    ListedText{"a trailing backslash", "sub\\", "sub", "*.gb",
               Then(Then({"deep.gb"}, kSubFolders), kDrives)},
    ListedText{"a trailing slash", "sub/", "sub", "*.gb",
               Then(Then({"deep.gb"}, kSubFolders), kDrives)},
    ListedText{"two folders down", "sub\\inner", "sub/inner", "*.gb", Then({"[..]"}, kDrives)},
    ListedText{"down and up again", "sub\\..", "", "*.gb",
               Then(Then({"NOTE.GB", "novel.gb", "sub.gb"}, kTopFolders), kDrives)},
    ListedText{"the root by backslash", "\\", "/", "*.gb", {}},
    ListedText{"the root by slash", "/", "/", "*.gb", {}}};

INSTANTIATE_TEST_SUITE_P(Rows, TypedTextLists, ::testing::ValuesIn(kListedTexts),
                         testing_support::CaseNames(kListedTexts, &ListedText::what));

TEST_F(OpenDialog, ATypedPatternGoesWithEveryFolderChosenLaterAndComesBackNextTime) {
    makeFiles({"a.txt", "a.gb", "sub/b.txt", "sub/b.gb"});
    startAndOpenTheDialog();
    then([this] {
        retype("*.txt");
        key(VK_RETURN);
    });
    then([this] { ASSERT_TRUE(clickListed(dialog(), "[sub]")); });
    then([this] {
        EXPECT_EQ(edit(), "sub\\*.txt") << "one click shows the folder with the pattern";
        ASSERT_TRUE(clickListed(dialog(), "[sub]", true));
    });
    then([this] {
        EXPECT_EQ(cwd(), fs::canonical(dir.path() / "sub").string());
        EXPECT_EQ(listed(dialog()), Then({"b.txt", "[..]"}, kDrives));
        EXPECT_EQ(edit(), "*.txt");
        // Cancelled while in `sub`: the process's directory stays there, which is why the next
        // dialog starts in it.
        clickItem(dialog(), IDCANCEL);
    });
    then([this] {
        EXPECT_EQ(FileOpen, 0);
        chooseOpen();
    });
    then([this] {
        EXPECT_EQ(edit(), "*.txt") << "the pattern outlives the dialog";
        EXPECT_EQ(shownDirectory(), fs::canonical(dir.path() / "sub").string());
        EXPECT_EQ(listed(dialog()), Then({"b.txt", "[..]"}, kDrives));
    });
    restorePatternAndClose();
    EXPECT_EQ(run(), 0);
}

TEST_F(OpenDialog, CancelKeepsTheDocumentButNotTheFolderOrPattern) {
    makeFiles({"sub/b.txt"});
    // The program is started step by step here, not by startAndOpenTheDialog(), because FileName
    // has to be filled in after the start and before the dialog opens.
    then([this] { key(VK_RETURN); });
    then([this] {
        // What an earlier Open left: Cancel must not touch it.
        std::strcpy(FileName, "/earlier/choice.gb");
        chooseOpen();
    });
    then([this] { ASSERT_TRUE(clickListed(dialog(), "[sub]", true)); });
    then([this] {
        // The double click left the focus in the list, so the edit must be clicked before typing.
        retypeInEdit("*.txt");
        key(VK_RETURN);
    });
    then([this] { key(VK_ESCAPE); });
    then([this] {
        EXPECT_EQ(activeWindow(), mainWindow());
        EXPECT_EQ(FileOpen, 0);
        // Entering a folder and listing a pattern must not write to FileName either, since both
        // happened before Escape.
        EXPECT_STREQ(FileName, "/earlier/choice.gb");
        EXPECT_EQ(cwd(), fs::canonical(dir.path() / "sub").string());
        chooseOpen();
    });
    then([this] {
        EXPECT_EQ(edit(), "*.txt");
        EXPECT_EQ(listed(dialog()), Then({"b.txt", "[..]"}, kDrives));
    });
    restorePatternAndClose();
    EXPECT_EQ(run(), 0);
}

// ---- The list ----------------------------------------------------------------------------

struct ListClick {
    const char* what;
    std::string shown;
    // Folders and the parent come with a backslash before the pattern, the two drives with a
    // slash.
    std::string edit; // after one click; "~" stands for the home folder
    std::string into; // after a double click: relative to the test's folder, "/" or "~"
};

void PrintTo(const ListClick& row, std::ostream* os) {
    *os << row.what << ": one click on " << ::testing::PrintToString(row.shown) << " shows "
        << ::testing::PrintToString(row.edit) << ", a double click goes into "
        << ::testing::PrintToString(row.into);
}

class ListEntryClick : public OpenDialog, public ::testing::WithParamInterface<ListClick> {
  protected:
    // The home folder as HOME names it, which is what the list hands back.
    std::string resolved(const std::string& text) const {
        return text.starts_with('~') ? home.path().string() + text.substr(1) : text;
    }
};

TEST_P(ListEntryClick, OneClickShowsItAndADoubleClickGoesIn) {
    const ListClick& row = GetParam();
    makeFiles({"novel.gb", "sub/deep.gb"});
    startAndOpenTheDialog();
    auto before = std::make_shared<Snapshot>();
    then([&, before] {
        *before = snapshot();
        ASSERT_TRUE(clickListed(dialog(), row.shown));
    });
    then([&, before] {
        EXPECT_EQ(edit(), resolved(row.edit));
        // The whole snapshot is compared, the beep count included, so a single click must be
        // silent as well as leave the listing alone.
        EXPECT_EQ(snapshot(), *before) << "one click only shows";
        ASSERT_TRUE(clickListed(dialog(), row.shown, true));
    });
    then([&] {
        ASSERT_TRUE(dialogOpen());
        const std::string into = row.into == "/"   ? "/"
                                 : row.into == "~" ? fs::canonical(home.path()).string()
                                                   : fs::canonical(dir.path() / row.into).string();
        EXPECT_EQ(cwd(), into);
        EXPECT_EQ(shownDirectory(), into);
        EXPECT_EQ(edit(), "*.gb");
        // Checks both directions: [..] is missing at the root and present everywhere else the rows
        // lead.
        EXPECT_EQ(listedIndex(dialog(), "[..]") == -1, into == "/");
        EXPECT_EQ(platform::BeepCount(), 0);
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

const ListClick kListClicks[] = {ListClick{"a folder", "[sub]", "sub\\*.gb", "sub"},
                                 ListClick{"the parent", "[..]", "..\\*.gb", ".."},
                                 ListClick{"the root drive", "[-/-]", "/*.gb", "/"},
                                 ListClick{"the home drive", "[-~-]", "~/*.gb", "~"}};

INSTANTIATE_TEST_SUITE_P(Rows, ListEntryClick, ::testing::ValuesIn(kListClicks),
                         testing_support::CaseNames(kListClicks, &ListClick::what));

TEST_F(OpenDialog, OneClickOnAFileShowsItsNameAndADoubleClickOpensIt) {
    makeFiles({"a.gb", "novel.gb"});
    startAndOpenTheDialog();
    then([this] { ASSERT_TRUE(clickListed(dialog(), "novel.gb")); });
    then([this] {
        EXPECT_EQ(edit(), "novel.gb");
        EXPECT_TRUE(dialogOpen());
        // The edit still holds novel.gb from the first click. Opening a.gb shows that a double
        // click goes by the item clicked and not by the text left there.
        ASSERT_TRUE(clickListed(dialog(), "a.gb", true));
    });
    then([this] { expectOpened("a.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// ---- Names of every kind -----------------------------------------------------------------

struct OddName {
    const char* what;
    std::string name;  // on disk
    // Bytes that are not valid UTF-8 and control characters are written as \xNN; a real backslash
    // is not doubled. Two different names can therefore look alike in the list, and the dialog
    // must go by the name behind the item.
    std::string shown; // in the list
    std::string typed; // empty: no user can type it
};

void PrintTo(const OddName& row, std::ostream* os) {
    *os << row.what << ": " << ::testing::PrintToString(row.name) << " listed as "
        << ::testing::PrintToString(row.shown);
    if (!row.typed.empty())
        *os << ", typed as " << ::testing::PrintToString(row.typed);
}

class OddNameOpens : public OpenDialog, public ::testing::WithParamInterface<OddName> {};

TEST_P(OddNameOpens, ByDoubleClickByClickAndEnterAndByTyping) {
    const OddName& row = GetParam();
    makeFiles({row.name});
    startAndOpenTheDialog();
    then([&] {
        EXPECT_EQ(listed(dialog()), Then({row.shown, "[..]"}, kDrives)) << "listed readably";
        ASSERT_TRUE(clickListed(dialog(), row.shown, true));
    });
    then([&] { expectOpened(row.name); });
    closeAndOpenAgain();
    then([&] { ASSERT_TRUE(clickListed(dialog(), row.shown)); });
    then([&] {
        // For a tab the list shows the four characters \x09 while the edit must get the single
        // byte; a file of the shown name does not exist, so Enter on that text would find nothing.
        EXPECT_EQ(edit(), row.name) << "the edit holds the name itself, not how it is shown";
        key(VK_RETURN);
    });
    then([&] { expectOpened(row.name); });
    // Decided while the steps are being lined up, so a row that cannot be typed simply has fewer
    // steps.
    if (!row.typed.empty()) {
        closeAndOpenAgain();
        then([&] {
            retype(row.typed);
            key(VK_RETURN);
        });
        then([&] { expectOpened(row.name); });
    }
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// In the GB2312 row, BA cannot begin a UTF-8 character and EC would need two continuation bytes
// but is followed by C2, so both are written out; C2 A5 is a valid pair and stays. For the file
// "*.gb" the list puts the very text of the pattern in the edit, and Enter must still open the
// file. "~.gb" is a plain name, since no separator follows the tilde.
const OddName kOddNames[] = {
    OddName{"spaces", " my  novel .gb", " my  novel .gb", " my  novel "},
    OddName{"Chinese", "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6.gb",
            "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6.gb", "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6"},
    OddName{"GB2312 bytes, not UTF-8", "\xBA\xEC\xC2\xA5.gb", "\\xBA\\xEC\xC2\xA5.gb", ""},
    OddName{"a lone continuation byte", "\xB1.gb", "\\xB1.gb", ""},
    OddName{"a tab", "tab\there.gb", "tab\\x09here.gb", ""},
    OddName{"an escape", "\x1B[1m.gb", "\\x1B[1m.gb", ""},
    // Typed, a backslash separates and a star or question mark makes a pattern; listed, each is
    // part of a name.
    OddName{"a backslash", "back\\slash.gb", "back\\slash.gb", ""},
    OddName{"a leading backslash", "\\lead.gb", "\\lead.gb", ""},
    OddName{"backslashes only", "\\\\.gb", "\\\\.gb", ""},
    OddName{"a star and a question mark", "star*q?.gb", "star*q?.gb", ""},
    OddName{"a star alone", "*.gb", "*.gb", ""},
    OddName{"brackets", "[1] x.gb", "[1] x.gb", "[1] x"},
    OddName{"a leading dash", "-dash.gb", "-dash.gb", "-dash"},
    OddName{"a tilde first", "~.gb", "~.gb", "~.gb"},
    OddName{"Chinese with a backslash", "\xE7\xBA\xA2\\\xE6\xA5\xBC.gb",
            "\xE7\xBA\xA2\\\xE6\xA5\xBC.gb", ""},
    OddName{"not UTF-8 with a star", "\xB1*\\.gb", "\\xB1*\\.gb", ""}};

INSTANTIATE_TEST_SUITE_P(Rows, OddNameOpens, ::testing::ValuesIn(kOddNames),
                         testing_support::CaseNames(kOddNames, &OddName::what));

// Folders named so that their names, typed, would be read otherwise: entered from the list, by
// a double click and by a click and Enter, and their files opened.
struct OddFolder {
    const char* what;
    std::string name;  // on disk
    // Given without the brackets, which the test adds, because the directory display shows the
    // same text without them.
    std::string shown; // in the list, between brackets, and in the directory display
};

void PrintTo(const OddFolder& row, std::ostream* os) {
    *os << row.what << ": " << ::testing::PrintToString(row.name) << " listed as "
        << ::testing::PrintToString(row.shown);
}

class OddFolderEntered : public OpenDialog, public ::testing::WithParamInterface<OddFolder> {};

TEST_P(OddFolderEntered, ByDoubleClickAndByClickAndEnterAndItsFilesOpen) {
    const OddFolder& row = GetParam();
    makeFiles({row.name + "/inner.gb"});
    const std::string inside = here + "/" + row.name;
    // Used for both ways in, with `how` telling them apart in a failure. The ASSERT leaves just
    // this lambda, so the calling step goes on after it.
    const auto expectInside = [&](const char* how) {
        ASSERT_TRUE(dialogOpen());
        EXPECT_EQ(cwd(), inside) << how;
        EXPECT_EQ(shownDirectory(), here + "/" + row.shown) << how;
        EXPECT_EQ(listed(dialog()), Then({"inner.gb", "[..]"}, kDrives)) << how;
        EXPECT_EQ(edit(), "*.gb") << how;
    };
    startAndOpenTheDialog();
    then([&] { ASSERT_TRUE(clickListed(dialog(), "[" + row.shown + "]", true)); });
    then([&] {
        expectInside("by a double click");
        // Going back up also tests the parent of such a folder: from "end\\" it must lead to
        // `here`, which the next step checks.
        ASSERT_TRUE(clickListed(dialog(), "[..]", true));
    });
    then([&] {
        EXPECT_EQ(cwd(), here);
        ASSERT_TRUE(clickListed(dialog(), "[" + row.shown + "]"));
    });
    then([&] {
        // The text alone would mislead: for the folder "~" it is "~\\*.gb", which typed would mean
        // the home folder, and for "end\\" it has two backslashes in a row. Enter must follow the
        // item the list gave.
        EXPECT_EQ(edit(), row.name + "\\*.gb");
        key(VK_RETURN);
    });
    then([&] {
        expectInside("by a click and Enter");
        ASSERT_TRUE(clickListed(dialog(), "inner.gb", true));
    });
    then([&] { expectOpened(row.name + "/inner.gb"); });
    closeProgram();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// In the last row the first two backslashes of the shown name come from writing out bytes, but the
// third, before the x, is part of the name on disk.
const OddFolder kOddFolders[] = {
    OddFolder{"a backslash", "back\\slash", "back\\slash"},
    OddFolder{"a trailing backslash", "end\\", "end\\"},
    OddFolder{"a star and a question mark", "st*r?", "st*r?"},
    OddFolder{"a tilde alone", "~", "~"},
    OddFolder{"a leading dash", "-dash", "-dash"},
    OddFolder{"Chinese with a backslash", "\xE7\xBA\xA2\\\xE6\xA5\xBC",
              "\xE7\xBA\xA2\\\xE6\xA5\xBC"},
    OddFolder{"not UTF-8 with a backslash", "\xBA\xEC\\x", "\\xBA\\xEC\\x"}};

INSTANTIATE_TEST_SUITE_P(Rows, OddFolderEntered, ::testing::ValuesIn(kOddFolders),
                         testing_support::CaseNames(kOddFolders, &OddFolder::what));

// The same text means what the list gave while it stands as the list put it, and what the
// dialog's rules make of it once the user has typed in it, even when the text comes back the same.
TEST_F(OpenDialog, ANameTypedKeepsTheRulesThoughTheListGaveTheSameText) {
    // Both readings of each text exist, so a wrong one opens or lists something different instead
    // of merely failing: the file with a backslash against slash.gb in `back`, and the file with a
    // star against the pattern that fits two files.
    makeFiles({"back\\slash.gb", "back/slash.gb", "star*q?.gb", "starXqY.gb"});
    startAndOpenTheDialog();
    then([this] { ASSERT_TRUE(clickListed(dialog(), "back\\slash.gb")); });
    then([this] {
        clickItem(dialog(), IDD_FNAME);
        // End puts the caret behind the text, so that the x is added there and Backspace removes
        // just that x. The text is the same as before, but it has been edited.
        key(VK_END);
        type("x");
        key(VK_BACK);
    });
    then([this] {
        EXPECT_EQ(edit(), "back\\slash.gb");
        key(VK_RETURN);
    });
    // Once edited, the backslash is a separator again, so the file inside `back` opens and not the
    // one that was clicked.
    then([this] { expectOpened("back/slash.gb"); });
    closeAndOpenAgain();
    then([this] {
        retype("star*q?.gb");
        key(VK_RETURN);
    });
    then([this] {
        ASSERT_TRUE(dialogOpen()) << "typed, a star makes a pattern";
        EXPECT_EQ(edit(), "star*q?.gb");
        // The star and question mark fit both names, so both are listed. [back] among the folders
        // shows that opening back/slash.gb did not move the dialog into that folder.
        EXPECT_EQ(listed(dialog()), Then({"star*q?.gb", "starXqY.gb", "[..]", "[back]"}, kDrives));
        ASSERT_TRUE(clickListed(dialog(), "star*q?.gb"));
    });
    then([this] {
        EXPECT_EQ(edit(), "star*q?.gb") << "the same text, now the list's";
        key(VK_RETURN);
    });
    then([this] {
        expectOpened("star*q?.gb");
        EXPECT_EQ(platform::BeepCount(), 0);
    });
    // The pattern is now "star*q?.gb" and the dialog has closed with the file, so it is opened
    // once more just to put "*.gb" back.
    closeAndOpenAgain();
    restorePatternAndClose();
    EXPECT_EQ(run(), 0);
}

// A listed file gone before it is opened is refused as a typed name is, and nothing else is
// tried in its place: not its text read as a folder.
TEST_F(OpenDialog, AListedFileGoneBeepsAndItsTextIsNotTakenForAFolder) {
    // The second file is what the text would mean if it were read as typed. It is there to be
    // opened by mistake once the first is gone.
    makeFiles({"back\\slash.gb", "back/slash.gb"});
    startAndOpenTheDialog();
    auto before = std::make_shared<Snapshot>();
    then([&, before] { ASSERT_TRUE(clickListed(dialog(), "back\\slash.gb")); });
    then([&, before] {
        // Removed between the click and Enter, before the snapshot. The list is not read again, so
        // it still shows the file, and must go on doing so after the beep.
        fs::remove(dir.path() / "back\\slash.gb");
        *before = snapshot();
        key(VK_RETURN);
    });
    then([&, before] {
        ASSERT_TRUE(dialogOpen());
        Snapshot after = snapshot();
        EXPECT_EQ(after.beeps, before->beeps + 1);
        after.beeps = before->beeps;
        EXPECT_EQ(after, *before);
        EXPECT_EQ(edit(), "back\\slash.gb");
        EXPECT_EQ(FileOpen, 0);
    });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

// ---- Lengths -----------------------------------------------------------------------------

TEST_F(OpenDialog, OfEightyTypedCharactersSeventyNineAreUsed) {
    const std::string seventyNine(79, 'n');
    makeFiles({seventyNine});
    startAndOpenTheDialog();
    // 81 characters are typed: the edit drops the Y, and of the 80 it holds the last, X, is not
    // used. What remains is the 79-character name, which exists without an extension.
    then([&] { retype(seventyNine + "XY"); });
    then([&] {
        EXPECT_EQ(edit(), seventyNine + "X") << "the edit takes 80";
        key(VK_RETURN);
    });
    then([&] { expectOpened(seventyNine); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

TEST_F(OpenDialog, AFileDeeperThanTheOldPathLimitsOpens) {
    // Two names and a separator are 71 characters and fit the 79 in use; all three would be 107,
    // so the way down is made in two steps, the second relative to where the first led.
    const std::string a(35, 'a'), b(35, 'b'), c(35, 'c'); // each step typed fits the edit
    const std::string deep = a + "/" + b + "/" + c + "/deep.gb";
    makeFiles({deep});
    // Guards the premise: the part below the test's folder is 115 characters, 116 with its slash,
    // so the folder's own path must have at least 13 for the total to pass 128. A shorter one
    // would make the test prove nothing.
    ASSERT_GT(fs::canonical(dir.path() / deep).string().size(), 128u);
    startAndOpenTheDialog();
    then([&] {
        retype(a + "\\" + b);
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(cwd(), fs::canonical(dir.path() / a / b).string());
        retype(c + "\\deep");
        key(VK_RETURN);
    });
    then([&] { expectOpened(deep); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

} // namespace
