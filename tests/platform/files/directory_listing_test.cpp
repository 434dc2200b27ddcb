/*
 * Builds real directory trees on disk, lists them through platform::listDirectory and compares the
 * entries, the resolved directory and the pattern split off the path. The fixture makes a fresh
 * tree and a separate home directory for each of its tests, and request() turns a pattern path
 * into a request against these two. An entry carries both the raw name, which may hold any bytes,
 * and the text shown for it, and the tests keep the two apart. The remaining tests take single
 * steps alone: matching, escaping, turning an entry into a selection and copying that into a
 * bounded buffer.
 */
#include "platform/files/directory_listing.h"

#include "platform/files/dir_selection.h"
#include "platform/files/utf8.h"
#include "tests/support/checking_user.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::DirectoryListing;
using platform::ListedEntry;
using platform::ListedKind;
using platform::ListingRequest;

// Gives an absolute path the form a DOS user would type, /a/b becoming \a\b.
std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A directory of every kind of name and file the listing has to sort out, and a home directory
// apart from it.
class DirectoryListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The listing reports its directory with symbolic links resolved, and the tests compare it
        // as text, so a temporary directory reached through a link would fail them if it were not
        // resolved here too.
        root_ = fs::canonical(tree_.path()).string();
        home_ = fs::canonical(homeTree_.path()).string();
        for (const char* name : {"NOVEL.GB", "alpha.gb", "Beta.gb", "notes.txt", "my book.gb",
                                 "\xE4\xB8\xAD\xE6\x96\x87.gb", "bad\xFF.gb", "tab\tname.gb",
                                 ".hidden.gb", "sub/inner.txt", "sub/Inner2.GB"}) {
            // A name with a slash needs its directory first; this is also where "sub" comes from.
            if (std::strchr(name, '/'))
                fs::create_directories(tree_.path() / fs::path(name).parent_path());
            tree_.write(name, "text");
        }
        for (const char* name : {"Zeta", ".git", "\xE7\x9B\xAE\xE5\xBD\x95", "bad\xFEsub"})
            fs::create_directories(tree_.path() / name);
        // The link targets are relative, so they are looked up in the tree itself. A link to a
        // file is listed like a file, one to a directory like a directory, and one to nothing is
        // left out.
        fs::create_symlink("alpha.gb", tree_.path() / "link.gb");
        fs::create_symlink("missing.gb", tree_.path() / "dangling.gb");
        fs::create_directory_symlink("sub", tree_.path() / "dirlink");
        // The FIFO and the socket are named .gb so that they match the pattern and only their kind
        // can keep them out of the list.
        ASSERT_EQ(::mkfifo((tree_.path() / "pipe.gb").c_str(), 0600), 0);
        makeSocket(tree_.path() / "sock.gb");
    }
    void TearDown() override {
        // This runs even when SetUp has failed early, in which case no socket may have been made
        // and the field is still -1.
        if (socket_ >= 0)
            ::close(socket_);
    }

    // Binding is what creates the socket's file at the path. It returns nothing because the ASSERT
    // macros need a void function.
    void makeSocket(const fs::path& path) {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array; a length strictly below its size leaves room for the
        // NUL that strcpy adds.
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    // Leaves the kinds to list and systemName at their defaults; tests that need others change
    // them in the request they get back.
    ListingRequest request(std::string_view patternPath) const {
        return {.patternPath = patternPath, .currentDirectory = root_, .homeDirectory = home_};
    }
    // A failed listing gives an empty vector here, so this suits only tests that expect entries.
    std::vector<std::string> displays(std::string_view patternPath) const {
        std::vector<std::string> shown;
        if (const auto listing = platform::listDirectory(request(patternPath)))
            for (const auto& entry : listing->entries)
                shown.push_back(entry.display);
        return shown;
    }

    testing_support::TempDir tree_;
    testing_support::TempDir homeTree_;
    std::string root_, home_; // as the system resolves them
    int socket_ = -1;
};

TEST_F(DirectoryListingTest, ListsFilesThenDirectoriesThenDrivesEachSortedWithoutCase) {
    const auto listing = platform::listDirectory(request("*.gb"));
    ASSERT_TRUE(listing);
    // Letters sort without regard to case, so Beta stands between bad and link. A leading dot
    // comes before the letters and the hanzi after them, as their UTF-8 bytes are above ASCII. For
    // a name that is not printable UTF-8 the second field keeps the raw bytes and the third shows
    // the escape, as with bad\xFF.gb.
    const std::vector<ListedEntry> expected = {
        {ListedKind::File, ".hidden.gb", ".hidden.gb"},
        {ListedKind::File, "alpha.gb", "alpha.gb"},
        {ListedKind::File, "bad\xFF.gb", "bad\\xFF.gb"},
        {ListedKind::File, "Beta.gb", "Beta.gb"},
        {ListedKind::File, "link.gb", "link.gb"},
        {ListedKind::File, "my book.gb", "my book.gb"},
        {ListedKind::File, "NOVEL.GB", "NOVEL.GB"},
        {ListedKind::File, "tab\tname.gb", "tab\\x09name.gb"},
        {ListedKind::File, "\xE4\xB8\xAD\xE6\x96\x87.gb", "\xE4\xB8\xAD\xE6\x96\x87.gb"},
        {ListedKind::ParentDirectory, "..", "[..]"},
        {ListedKind::Directory, ".git", "[.git]"},
        {ListedKind::Directory, "bad\xFEsub", "[bad\\xFEsub]"},
        {ListedKind::Directory, "dirlink", "[dirlink]"},
        {ListedKind::Directory, "sub", "[sub]"},
        {ListedKind::Directory, "Zeta", "[Zeta]"},
        {ListedKind::Directory, "\xE7\x9B\xAE\xE5\xBD\x95", "[\xE7\x9B\xAE\xE5\xBD\x95]"},
        {ListedKind::RootDrive, "/", "[-/-]"},
        {ListedKind::HomeDrive, home_, "[-~-]"},
    };
    EXPECT_EQ(listing->entries, expected)
        << "no FIFO, socket, dangling link, unmatched file or [.]";
    EXPECT_EQ(listing->directory, root_);
    EXPECT_EQ(listing->pattern, "*.gb");
}

TEST_F(DirectoryListingTest, PatternsIgnoreCaseAndStepWholeCharacters) {
    struct Case {
        std::string pattern;
        std::vector<std::string> files;
    };
    // A question mark takes one whole character: two of them match the six bytes of the two hanzi
    // but not the five letters of alpha. A byte that is not UTF-8 counts as one character, so
    // bad?.gb finds its file.
    const Case cases[] = {
        {"*.GB",
         {".hidden.gb", "alpha.gb", "bad\\xFF.gb", "Beta.gb", "link.gb", "my book.gb", "NOVEL.GB",
          "tab\\x09name.gb", "\xE4\xB8\xAD\xE6\x96\x87.gb"}},
        {"?eta.gb", {"Beta.gb"}},
        {"??.gb", {"\xE4\xB8\xAD\xE6\x96\x87.gb"}},
        {"n*", {"notes.txt", "NOVEL.GB"}},
        {"*.txt", {"notes.txt"}},
        {"bad?.gb", {"bad\\xFF.gb"}},
        {"*.none", {}},
    };
    for (const auto& c : cases) {
        ListingRequest filesOnly = request(c.pattern);
        // Without this the parent directory and the drives would follow the files in every case,
        // even the one where no file matches.
        filesOnly.directories = filesOnly.drives = false;
        const auto listing = platform::listDirectory(filesOnly);
        ASSERT_TRUE(listing) << c.pattern;
        std::vector<std::string> shown;
        for (const auto& entry : listing->entries)
            shown.push_back(entry.display);
        EXPECT_EQ(shown, c.files) << c.pattern;
    }
}

TEST(MatchesPattern, FollowsDosHabitsWhereHarmless) {
    struct Case {
        const char* pattern;
        std::string name;
        bool matches;
    };
    const Case cases[] = {
        {"*.gb", "NOVEL.GB", true},
        {"*.gb", "novel.gbx", false},
        {"*.gb", "novel.g", false},
        {"*.*", "README", true},
        {"*.*", ".profile", true},
        {"NOV*.*", "NOVEL", true},
        {"NOV*.*", "NOTE", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
        {"a*c", "abcbc", true},
        {"*", "", true},
        {"?", "", false},
        {"?", "\xE4\xB8\xAD", true},
        {"??", "\xE4\xB8\xAD", false},
        {"*??", "\xE4\xB8\xAD", false},
        {"*?", "\xE4\xB8\xAD", true},
        {"*\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87", true},
        {"?", "\xFF", true},
        {"\xC3\x89.gb", "\xC3\xA9.gb", false}, // only ASCII letters fold
        {"", "anything", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::matchesPattern(c.pattern, c.name), c.matches)
            << c.pattern << " against " << c.name;
}

TEST_F(DirectoryListingTest, TakesTheDirectoryFromAnyFormOfPatternPath) {
    struct Case {
        std::string patternPath;
        std::string directory;
        std::string pattern;
    };
    // The pattern is what follows the last separator, so "sub\" leaves it empty. The directory
    // before it comes back absolute and resolved: dirlink is reported as sub, repeated separators
    // count as one, and "sub\.." cancels out.
    const Case cases[] = {
        {"*.gb", root_, "*.gb"},
        {"sub\\*.txt", root_ + "/sub", "*.txt"},
        {"sub/*.txt", root_ + "/sub", "*.txt"},
        {"sub\\..\\Zeta\\*.gb", root_ + "/Zeta", "*.gb"},
        {".\\sub\\\\*.gb", root_ + "/sub", "*.gb"},
        {"dirlink\\*.gb", root_ + "/sub", "*.gb"},
        {backslashed(root_) + "\\sub\\*.gb", root_ + "/sub", "*.gb"},
        {root_ + "/sub/*.gb", root_ + "/sub", "*.gb"},
        {"~\\*.gb", home_, "*.gb"},
        {"~/*.gb", home_, "*.gb"},
        {"//*.gb", "/", "*.gb"},
        {"/*.gb", "/", "*.gb"},
        {"sub\\", root_ + "/sub", ""},
    };
    for (const auto& c : cases) {
        const auto listing = platform::listDirectory(request(c.patternPath));
        ASSERT_TRUE(listing) << c.patternPath;
        EXPECT_EQ(listing->directory, c.directory) << c.patternPath;
        EXPECT_EQ(listing->pattern, c.pattern) << c.patternPath;
        EXPECT_LE(listing->pattern.size(), c.patternPath.size());
    }
}

// A folder the system named (the list's "name\", a document's folder) is taken as it is: only
// the separator right before the pattern ends it. Typed, every backslash separates.
TEST_F(DirectoryListingTest, TakesASystemNamedFolderAsItIsAndATypedOneByTheDialogsRules) {
    // These names mean something else when typed: a separator, the home directory, wildcards.
    // "back/slash" makes a second folder next to "back\slash", so both readings find a directory
    // and only the reported path tells them apart.
    for (const char* folder : {"back\\slash", "back/slash", "~", "st*r?"})
        fs::create_directories(tree_.path() / folder);
    const std::string parent = fs::path(root_).parent_path().string();
    struct Case {
        std::string patternPath;
        std::string asTyped, asGiven; // the directory listed; empty when none is
    };
    // As a given name, "~" is the folder in the current directory and not home. In the last case
    // only the separator before the pattern is cut off, which leaves "sub\..\Zeta" as the name of
    // one folder; there is none, so nothing is listed.
    const Case cases[] = {
        {"back\\slash\\*.gb", root_ + "/back/slash", root_ + "/back\\slash"},
        {"back\\slash/*.gb", root_ + "/back/slash", root_ + "/back\\slash"},
        {root_ + "/back\\slash\\*.gb", root_ + "/back/slash", root_ + "/back\\slash"},
        {"~\\*.gb", home_, root_ + "/~"},
        {"~/*.gb", home_, root_ + "/~"},
        {"st*r?\\*.gb", root_ + "/st*r?", root_ + "/st*r?"},
        {"..\\*.gb", parent, parent},
        {"/*.gb", "/", "/"},
        {home_ + "/*.gb", home_, home_},
        {"*.gb", root_, root_},
        {"sub\\..\\Zeta\\*.gb", root_ + "/Zeta", ""},
    };
    for (const auto& c : cases) {
        for (const bool given : {false, true}) {
            ListingRequest asked = request(c.patternPath);
            asked.systemName = given;
            const auto listing = platform::listDirectory(asked);
            const std::string& expected = given ? c.asGiven : c.asTyped;
            // A failed listing is compared as an empty string, which is how the cases write that
            // no directory is listed.
            EXPECT_EQ(listing ? listing->directory : "", expected)
                << c.patternPath << (given ? " given" : " typed");
            if (listing) {
                EXPECT_EQ(listing->pattern, "*.gb") << c.patternPath;
            }
        }
    }
}

TEST_F(DirectoryListingTest, AnEmptyPatternListsEveryFile) {
    // inner.txt comes before Inner2.GB because case is ignored and the dot sorts before the 2.
    EXPECT_EQ(displays("sub\\"),
              (std::vector<std::string>{"inner.txt", "Inner2.GB", "[..]", "[-/-]", "[-~-]"}));
}

TEST_F(DirectoryListingTest, FailsForADirectoryThatCannotBeListed) {
    // A missing directory fails with an empty pattern as well, and so do a file, a FIFO and a file
    // further down when they stand where a directory should.
    const std::string failing[] = {
        "missing\\*.gb",  "missing\\",         "NOVEL.GB\\*.gb",
        "pipe.gb\\*.gb",  "sub\\inner.txt\\*", root_ + "/missing/*.gb",
        "~missing\\*.gb",
    };
    for (const auto& patternPath : failing)
        EXPECT_FALSE(platform::listDirectory(request(patternPath))) << patternPath;

    // Here "~" has nothing to stand for, and the listing fails instead of falling back on the
    // current directory.
    ListingRequest noHome = request("~\\*.gb");
    noHome.homeDirectory = "";
    EXPECT_FALSE(platform::listDirectory(noHome)) << "~ without a known home";
    ListingRequest noCurrent = request("sub\\*.gb");
    noCurrent.currentDirectory = "";
    EXPECT_FALSE(platform::listDirectory(noCurrent))
        << "a relative directory without a current one";
}

TEST_F(DirectoryListingTest, FailsForAnUnreadableDirectory) {
    const std::string zeta = (tree_.path() / "Zeta").string();
    // Root may read any directory whatever its mode, so the checks run as another user. That user
    // has to own Zeta, since only the owner or root may change its mode.
    testing_support::HandToCheckingUser(zeta);
    // The guard below is declared after this object and so is destroyed before it: the mode is
    // restored while the test still acts as the owner.
    const testing_support::AsCheckingUser checking;
    // Whatever happens, the tree must stay removable.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> restore(
        &zeta, [](const std::string* path) { ::chmod(path->c_str(), 0700); });
    // Mode 0300 lacks the right to read the names, and 0600 gives the names but not the right to
    // pass through to the files behind them. A listing needs both, as 0500 has below.
    for (mode_t mode : {mode_t{0}, mode_t{0300}, mode_t{0600}}) {
        ASSERT_EQ(::chmod(zeta.c_str(), mode), 0);
        EXPECT_FALSE(platform::listDirectory(request("Zeta\\*.gb"))) << std::oct << mode;
    }
    ASSERT_EQ(::chmod(zeta.c_str(), 0500), 0);
    EXPECT_TRUE(platform::listDirectory(request("Zeta\\*.gb")))
        << "the same user lists a folder it may read and pass";
}

TEST_F(DirectoryListingTest, TheRootHasNoParentEntry) {
    const auto listing = platform::listDirectory(request("/*.none"));
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->directory, "/");
    ASSERT_FALSE(listing->entries.empty());
    // No file in the root is expected to end in .none, so the first entry would be the parent
    // directory if there were one.
    EXPECT_EQ(listing->entries.front().kind, ListedKind::Directory) << "no [..] first";
    EXPECT_EQ(
        std::count_if(listing->entries.begin(), listing->entries.end(),
                      [](const ListedEntry& e) { return e.kind == ListedKind::ParentDirectory; }),
        0);
    // The drives close the list, the home drive last, which puts the root drive second from the
    // end.
    EXPECT_EQ(listing->entries[listing->entries.size() - 2].display, "[-/-]");
}

TEST_F(DirectoryListingTest, ListsOnlyTheKindsAskedFor) {
    struct Case {
        bool files, directories, drives;
        std::string home;
        std::vector<std::string> shown;
    };
    // "sub" holds no directories of its own, so asking for directories leaves just the parent. An
    // unknown home drops its drive from the list and does not make the listing fail, unlike a "~"
    // in the path.
    const Case cases[] = {
        {true, false, false, home_, {"inner.txt"}},
        {false, true, false, home_, {"[..]"}},
        {false, false, true, home_, {"[-/-]", "[-~-]"}},
        {false, false, true, "", {"[-/-]"}},
    };
    for (const auto& c : cases) {
        const ListingRequest asked{"sub\\*.txt", root_, c.home, c.files, c.directories, c.drives};
        const auto listing = platform::listDirectory(asked);
        ASSERT_TRUE(listing);
        std::vector<std::string> shown;
        for (const auto& entry : listing->entries)
            shown.push_back(entry.display);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ReadableName, EscapesWhatIsNotValidPrintableUtf8) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    // Bytes are escaped one at a time, so a hanzi cut after two bytes gives two escapes. C2 85 is
    // valid UTF-8 but encodes the control character U+0085, and C0 AF is an overlong form of the
    // slash; both are escaped too.
    const Case cases[] = {
        {"plain name.gb", "plain name.gb"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"bad\xFF", "bad\\xFF"},
        {"cut\xE4\xB8", "cut\\xE4\\xB8"},
        {"tab\tx", "tab\\x09x"},
        {"del\x7F", "del\\x7F"},
        {"c1\xC2\x85", "c1\\xC2\\x85"},
        {"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::utf8::readable(c.raw), c.shown) << c.raw;
}

TEST(DirSelection, HandsBackWhatTheDialogCanOpenOrList) {
    struct Case {
        ListedEntry entry;
        std::string text;
        bool directory;
    };
    // A file hands back its raw name, since the escaped text on display would not open it. A
    // directory ends in a separator so that a pattern can follow at once; the root already has one
    // and gets no second.
    const Case cases[] = {
        {{ListedKind::File, "bad\xFF.gb", "bad\\xFF.gb"}, "bad\xFF.gb", false},
        {{ListedKind::Directory, "\xE7\x9B\xAE", "[\xE7\x9B\xAE]"}, "\xE7\x9B\xAE\\", true},
        {{ListedKind::ParentDirectory, "..", "[..]"}, "..\\", true},
        {{ListedKind::RootDrive, "/", "[-/-]"}, "/", true},
        {{ListedKind::HomeDrive, "/home/reader", "[-~-]"}, "/home/reader/", true},
        {{ListedKind::HomeDrive, "/", "[-~-]"}, "/", true},
    };
    for (const auto& c : cases) {
        const auto selection = platform::selectionOf(c.entry);
        EXPECT_EQ(selection.text, c.text) << c.entry.display;
        EXPECT_EQ(selection.directory, c.directory) << c.entry.display;
    }
}

TEST(DirSelection, NeverWritesMoreThanItIsGivenNorHalfACharacter) {
    struct Case {
        std::string text;
        int size;
        std::string kept;
    };
    const std::string hanzi = "\xE4\xB8\xAD\xE6\x96\x87\\"; // two characters and a backslash
    // The size includes the NUL. The hanzi text has 3 + 3 + 1 = 7 bytes and needs 8. With 6 there
    // is room for five bytes, and the second character would end at the sixth, so only the first
    // is kept; with 3 not even that fits.
    const Case cases[] = {
        {"name.gb", 8, "name.gb"},
        {"name.gb", 7, "name.g"},
        {"name.gb", 1, ""},
        {hanzi, 8, hanzi},
        {hanzi, 7, "\xE4\xB8\xAD\xE6\x96\x87"},
        {hanzi, 6, "\xE4\xB8\xAD"},
        {hanzi, 4, "\xE4\xB8\xAD"},
        {hanzi, 3, ""},
        {"\xFF\xFE", 2, "\xFF"}, // a stray byte is a character of its own
    };
    for (const auto& c : cases) {
        // The filler shows where writing stopped: the text is read up to the NUL the copy must
        // have set, and from the given size on all must still be '#'.
        std::string buffer(16, '#');
        platform::copyWholeCharacters(c.text, buffer.data(), c.size);
        EXPECT_EQ(std::string(buffer.c_str()), c.kept) << c.text << " in " << c.size;
        EXPECT_EQ(buffer.find_first_not_of('#', static_cast<std::size_t>(c.size)),
                  std::string::npos)
            << "nothing written past " << c.size;
    }
    // With a size of 0 there is no room even for the NUL, so the buffer stays as it was.
    std::string untouched(4, '#');
    platform::copyWholeCharacters("name", untouched.data(), 0);
    EXPECT_EQ(untouched, "####");
}

} // namespace
