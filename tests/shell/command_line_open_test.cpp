// A file named on the command line: it opens when the startup box is dismissed, as if it had
// been chosen in the Open dialog, and the program goes on as after the dialog.
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/scoped_home.h"

#include <climits>

namespace {

namespace fs = std::filesystem;
using program_testing::KnownText;

// Two hanzi and the file's name, spelled in ASCII: the window shows which file opened.
KnownText DocumentNamed(const std::string& name) {
    KnownText document;
    document.line(program_testing::Joined(
        {{"\xC3\xFC", "\xC1\xEE"}, program_testing::Letters(" "), program_testing::Spelled(name)}));
    return document;
}

class CommandLine : public program_testing::ProgramTest {
  protected:
    void makeFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            fs::create_directories((dir.path() / name).parent_path());
            dir.write(name, DocumentNamed(name).bytes());
        }
    }
    std::string canonical(const std::string& relative) const {
        return fs::canonical(dir.path() / relative).string();
    }
    // The File popup opened from the keyboard, so that the program sets its items' state.
    void openFilePopup() {
        key(VK_MENU);
        key(VK_DOWN);
    }
    UINT fileMenuState(UINT id) const {
        return GetMenuState(GetSubMenu(GetMenu(mainWindow()), 0), id, MF_BYCOMMAND) & MF_GRAYED;
    }
    // The startup box is up, alone, and nothing is open yet: the file waits for it.
    void expectStartupBoxAlone() {
        EXPECT_TRUE(GetDlgItem(activeWindow(), IDD_CONTINUE)) << "the startup box";
        EXPECT_FALSE(IsWindowVisible(mainWindow()));
        EXPECT_EQ(FileOpen, 0) << "the file opens only when the box is dismissed";
    }
    // `relative` to `dir` is open and shown from its first line, the menu as after an Open.
    void expectOpened(const std::string& relative) {
        EXPECT_EQ(FileOpen, 1);
        EXPECT_EQ(std::string(FileName), canonical(relative));
        EXPECT_EQ(nTopLine, 0);
        EXPECT_EQ(differenceFromText(DocumentNamed(relative), 0), "");
    }
    void expectNothingOpen() {
        EXPECT_EQ(FileOpen, 0);
        EXPECT_EQ(FileName[0], '\0');
        EXPECT_FALSE(clientHasInk());
    }
};

struct OpeningCase {
    const char* what;
    std::vector<std::string> files;
    std::string given; // relative to the test's folder, or absolute when it starts with '/'
    std::string opened;
};

const OpeningCase kOpeningCases[] = {
    {"the name as given", {"novel.gb"}, "novel.gb", "novel.gb"},
    {"the name with .gb added", {"novel.gb"}, "novel", "novel.gb"},
    {"the name as given before its .gb twin", {"notes", "notes.gb"}, "notes", "notes"},
    {"any extension", {"poem.txt"}, "poem.txt", "poem.txt"},
    {"a path through a folder", {"books/novel.gb"}, "books/novel", "books/novel.gb"},
    {"an absolute path", {"books/novel.gb"}, "/books/novel.gb", "books/novel.gb"},
    // The shell has taken the line apart already: what it passes is a name as it is.
    {"a backslash in the name",
     {"back\\slash.gb", "back/slash.gb"},
     "back\\slash.gb",
     "back\\slash.gb"},
    {"a backslash, then .gb", {"back\\slash.gb"}, "back\\slash", "back\\slash.gb"},
    {"a folder, then a backslash", {"books/a\\b.gb"}, "books/a\\b", "books/a\\b.gb"},
    {"a star and a question mark", {"star*q?.gb", "starXqY.gb"}, "star*q?.gb", "star*q?.gb"},
    {"brackets", {"[1].gb"}, "[1]", "[1].gb"},
    {"a leading dash", {"-dash.gb"}, "-dash.gb", "-dash.gb"},
    {"a tilde alone is a name", {"~"}, "~", "~"},
    {"spaces", {" my  novel .gb"}, " my  novel ", " my  novel .gb"},
    {"Chinese",
     {"\xE7\xBA\xA2\xE6\xA5\xBC.gb"},
     "\xE7\xBA\xA2\xE6\xA5\xBC",
     "\xE7\xBA\xA2\xE6\xA5\xBC.gb"},
    {"not UTF-8", {"\xBA\xEC\\.gb"}, "\xBA\xEC\\", "\xBA\xEC\\.gb"},
    {"a control character", {"tab\there.gb"}, "tab\there.gb", "tab\there.gb"},
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.what << ": " << ::testing::PrintToString(c.given) << " opens "
        << ::testing::PrintToString(c.opened);
}

class Opening : public CommandLine, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, OpensWhenTheStartupBoxIsDismissedAsIfChosenInTheDialog) {
    const OpeningCase& c = GetParam();
    makeFiles(c.files);
    const std::string given =
        c.given.starts_with('/') ? fs::canonical(dir.path()).string() + c.given : c.given;
    then([this] {
        expectStartupBoxAlone();
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_TRUE(IsWindowVisible(mainWindow()));
        expectOpened(c.opened);
        EXPECT_EQ(backend().beeps(), 0);
        openFilePopup();
    });
    then([this] {
        EXPECT_EQ(fileMenuState(1), MF_GRAYED) << "Open, while a file is open";
        EXPECT_EQ(fileMenuState(2), 0u) << "Close";
        key(VK_ESCAPE);
        key(VK_ESCAPE);
    });
    closeProgram();
    EXPECT_EQ(run(given), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, Opening, ::testing::ValuesIn(kOpeningCases),
                         testing_support::CaseNames(kOpeningCases, &OpeningCase::what));

struct RefusedCase {
    const char* what;
    std::string given;
    std::string said = {}; // how stderr names it; empty: as given
};

// None of them is a regular file this process can read, as given or with ".gb".
const RefusedCase kRefusedCases[] = {
    {"a missing name", "missing"},
    {"a folder", "books"},
    {"a folder with .gb added", "shelf"},
    {"a name longer than any path", std::string(PATH_MAX + 10, 'n')},
    {"a backslash is no separator", "books\\novel"},
    {"a tilde is no home", "~/novel.gb"},
    {"control characters", "a\x1B[2Jb\nc\x7F", "a\\x1B[2Jb\\x0Ac\\x7F"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what << ": " << ::testing::PrintToString(c.given.substr(0, 40));
}

class Refused : public CommandLine, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, BeepsSaysSoOnStderrAndStartsWithNoFile) {
    const RefusedCase& c = GetParam();
    fs::create_directories(dir.path() / "books");
    fs::create_directories(dir.path() / "shelf.gb");
    makeFiles({"books/novel.gb"}); // nothing in the folder counts
    // Where "~/novel.gb" would lead if "~" were the home.
    const testing_support::ScopedHome home((dir.path() / "books").string());
    const std::string here = fs::current_path().string();
    then([this] {
        expectStartupBoxAlone();
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(backend().beeps(), 1) << "the beep, once";
        expectNothingOpen();
        openFilePopup();
    });
    then([&] {
        EXPECT_EQ(fileMenuState(1), 0u) << "Open, with nothing open";
        EXPECT_EQ(fileMenuState(2), MF_GRAYED) << "Close";
        key(VK_RETURN);
    });
    then([&] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_FLIST)) << "the Open dialog";
        EXPECT_EQ(dialogText(activeWindow(), IDD_FPATH), here) << "where the program started";
    });
    closeProgram();
    ::testing::internal::CaptureStderr();
    const int result = run(c.given);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(said.rfind("vantrel: " + (c.said.empty() ? c.given : c.said) + ": ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said << ": one line";
}

INSTANTIATE_TEST_SUITE_P(Names, Refused, ::testing::ValuesIn(kRefusedCases),
                         testing_support::CaseNames(kRefusedCases, &RefusedCase::what));

TEST_F(CommandLine, TheOpenDialogThenStartsInTheFilesFolderAndCloseAndOpenWorkAsAfterIt) {
    makeFiles({"books/novel.gb", "books/other.gb", "top.gb"});
    then([this] { key(VK_RETURN); });
    then([this] {
        expectOpened("books/novel.gb");
        clickFileMenu();
    });
    then([this] { clickPopupLine(1); }); // Close
    then([this] {
        expectNothingOpen();
        chooseOpen();
    });
    then([this] {
        const HWND dialog = activeWindow();
        ASSERT_TRUE(GetDlgItem(dialog, IDD_FLIST)) << "the Open dialog";
        EXPECT_EQ(dialogText(dialog, IDD_FPATH), canonical("books"));
        EXPECT_EQ(dialogText(dialog, IDD_FNAME), "*.gb");
        const std::vector<std::string> items = listed(dialog);
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 2),
                  (std::vector<std::string>{"novel.gb", "other.gb"}));
        retype("other");
        key(VK_RETURN);
    });
    then([this] {
        expectOpened("books/other.gb");
        openFilePopup();
    });
    then([this] {
        EXPECT_EQ(fileMenuState(1), MF_GRAYED);
        EXPECT_EQ(fileMenuState(2), 0u);
        key(VK_ESCAPE);
        key(VK_ESCAPE);
    });
    closeProgram();
    EXPECT_EQ(run((dir.path() / "books" / "novel.gb").string()), 0);
}

// A backslash in the file's name or in its folder's is no folder's end: the dialog starts in
// the folder the file is in.
TEST_F(CommandLine, ABackslashedFileInABackslashedFolderStartsTheOpenDialogThere) {
    makeFiles({"books\\shelf/a\\b.gb", "books/shelf/a/b.gb"});
    then([this] { key(VK_RETURN); });
    then([this] {
        expectOpened("books\\shelf/a\\b.gb");
        clickFileMenu();
    });
    then([this] { clickPopupLine(1); }); // Close
    then([this] { chooseOpen(); });
    then([this] {
        ASSERT_TRUE(GetDlgItem(activeWindow(), IDD_FLIST)) << "the Open dialog";
        EXPECT_EQ(dialogText(activeWindow(), IDD_FPATH), canonical("books\\shelf"));
        EXPECT_EQ(fs::current_path(), canonical("books\\shelf"));
        key(VK_ESCAPE);
    });
    closeProgram();
    EXPECT_EQ(run((dir.path() / "books\\shelf" / "a\\b.gb").string()), 0);
}

TEST_F(CommandLine, WithoutAFileNothingOpensAndTheDialogStartsWhereTheProgramDid) {
    makeFiles({"novel.gb"});
    const std::string here = fs::current_path().string();
    then([this] { key(VK_RETURN); });
    then([this] {
        expectNothingOpen();
        EXPECT_EQ(backend().beeps(), 0);
        chooseOpen();
    });
    then([&] { EXPECT_EQ(dialogText(activeWindow(), IDD_FPATH), here); });
    closeProgram();
    EXPECT_EQ(run(), 0);
}

} // namespace
