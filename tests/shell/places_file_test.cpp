// The file of the places kept: what is written comes back, a file that is damaged, foreign,
// empty, huge or cannot be written is passed over without a complaint, the oldest books go
// past a thousand, and writers ending at once leave a whole file.
#include "shell/places.h"
#include "tests/support/checking_user.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the keeping, finding, listing and forgetting of places against a real file, and checks
// both what the calls return and the raw text on disk. The environment is the shared state:
// XDG_STATE_HOME leads the store to this test's own TempDir, where file() expects to find it, so
// SetUp must come before any call. Some tests go from keep() to lines() or contents(), others
// plant text with writeFile() and ask through lineOf() and lastBooks(). The last one has several
// processes write the same file and reads it once all have ended.
class PlacesFile : public ::testing::Test {
  protected:
    // A VANTREL_STATE of "off" inherited from the shell would stop all reading and writing, so it
    // is cleared first.
    void SetUp() override {
        ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
        ::unsetenv("VANTREL_STATE");
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        ::unsetenv("VANTREL_STATE");
    }

    fs::path file() const { return state.path() / "vantrel" / "places"; }
    // The folder is made first because a stream creates only the file. The temporary stream closes
    // at the end of its statement, so the bytes are written out before the next call reads them.
    void writeFile(const std::string& text) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }
    // A file that cannot be opened gives the same empty string as an empty one.
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(contents());
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
    static void keep(const std::string& path, long long size, long long line,
                     READCHOICE reading = CHOOSE_AUTOMATIC) {
        // The scale is always 3, which the tests expect back from FindPlace and in the written
        // lines.
        const PLACE place{line, reading, 3};
        KeepPlace(path.c_str(), size, &place);
    }
    // The text line kept for the book, or 0 for none.
    static long long lineOf(const std::string& path, long long size) {
        PLACE place{};
        return FindPlace(path.c_str(), size, &place) ? place.nTextLine : 0;
    }
    std::vector<std::string> lastBooks(const char* skipped = nullptr) const {
        // The buffer is shared by all calls, but the strings returned are copies, so an earlier
        // result outlives the next call.
        static char books[4][cbFileName];
        const int count = ListLastBooks(books, 4, skipped);
        return {books, books + count};
    }

    testing_support::TempDir state;
};

struct KeptCase {
    const char* name;
    std::string path;
    READCHOICE reading;
};

TEST_F(PlacesFile, WhatIsKeptComesBackForThatPathAndSizeAlone) {
    // The third path looks like fields itself, so it comes back only if the path runs to the end
    // of its line. The fourth holds a real line end and also a backslash followed by n, which must
    // stay distinct once escaped.
    const KeptCase cases[] = {
        {"a plain path", "/books/novel.gb", CHOOSE_AUTOMATIC},
        {"a reading chosen", "/books/big5.txt", CHOOSE_BIG5},
        {"spaces and a field's look", "/my books/x size=1 line=2 path=/y", CHOOSE_UTF8},
        {"a line end and backslashes", "/books/two\nlines\\n\\", CHOOSE_GBK},
        {"Chinese", "/\xE4\xB9\xA6/\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6.gb", CHOOSE_GB2312},
    };
    long long line = 10;
    for (const KeptCase& c : cases)
        keep(c.path, 1000, ++line, c.reading);
    // Lines were kept as 11 to 15 in case order; starting again from 10 makes the second loop
    // count through the same numbers.
    line = 10;
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        PLACE place{};
        ASSERT_TRUE(FindPlace(c.path.c_str(), 1000, &place));
        EXPECT_EQ(place.nTextLine, ++line);
        EXPECT_EQ(place.nReadChoice, c.reading);
        EXPECT_EQ(place.nScale, 3);
        EXPECT_EQ(lineOf(c.path, 1001), 0) << "a book of another size is another book";
    }
    EXPECT_EQ(lineOf("/books/other.gb", 1000), 0);
    EXPECT_EQ(lines().size(), 6u) << "one line a book, the line end in a path escaped";
    EXPECT_EQ(lastBooks(), (std::vector<std::string>{cases[4].path, cases[3].path, cases[2].path,
                                                     cases[1].path}));
    // The skipped book does not use up one of the four slots: with the newest left out, the fifth
    // moves in.
    EXPECT_EQ(
        lastBooks(cases[4].path.c_str()),
        (std::vector<std::string>{cases[3].path, cases[2].path, cases[1].path, cases[0].path}));

    // Finding needs path and size to match, but keeping replaces by path alone, so size 2000
    // drives out the entry of size 1000.
    keep(cases[0].path, 2000, 99);
    EXPECT_EQ(lineOf(cases[0].path, 2000), 99) << "kept again, the book comes first";
    EXPECT_EQ(lineOf(cases[0].path, 1000), 0) << "its old place is let go";
    EXPECT_EQ(lastBooks().front(), cases[0].path);
    ForgetPlace(cases[0].path.c_str());
    EXPECT_EQ(lineOf(cases[0].path, 2000), 0);
    EXPECT_EQ(lastBooks().front(), cases[4].path);
}

// No line end here, so that one case can finish the file without it.
constexpr const char* kGood = "book size=5 line=7 reading=auto path=/good";

struct DamagedCase {
    const char* name;
    std::string text;
    bool goodFound; // the book /good of 5 bytes at line 7
};

TEST_F(PlacesFile, ADamagedOrForeignFileIsPassedOverAndWrittenAfresh) {
    const std::string header = "vantrel places 1\n";
    const std::string good = std::string(kGood) + "\n";
    // The two oversized cases sit on either side of a limit: after a line of 20000 bytes the good
    // book is still found, but with one of 20 << 20, or 20971520, bytes the whole file is given
    // up.
    const DamagedCase cases[] = {
        {"empty", "", false},
        {"the header alone", header, false},
        {"another program's", "[places]\n" + good, false},
        {"a later format", "vantrel places 2\n" + good, false},
        {"no line end at the end", header + kGood, true},
        {"damaged lines around a good one",
         header +
             "book size=x line=3 path=/a\nbook size=5 line=0 path=/b\nbook line=3 path=/c\n"
             "book size=5 line=3 path=relative\nbook size=5 line=3 reading=ebcdic path=/d\n"
             "book size=5 line=3 path=/e\\q\nbook size=5 line=3\n\n\x01\xFF garbage\n" +
             good,
         true},
        {"a line longer than any book's", header + std::string(20000, 'x') + "\n" + good, true},
        {"a file far larger than any kept", header + std::string(20 << 20, 'x') + "\n" + good,
         false},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.text);
        EXPECT_EQ(lineOf("/good", 5), c.goodFound ? 7 : 0);
        keep("/kept", 3, 2);
        const std::vector<std::string> now = lines();
        ASSERT_GE(now.size(), 2u);
        EXPECT_EQ(now[0], "vantrel places 1");
        EXPECT_EQ(lineOf("/kept", 3), 2);
        // Three lines are the header, /kept and /good; two are the header and /kept.
        EXPECT_EQ(now.size(), c.goodFound ? 3u : 2u) << "only whole books are written again";
        EXPECT_EQ(lineOf("/good", 5), c.goodFound ? 7 : 0);
    }
}

TEST_F(PlacesFile, FieldsOfALaterViewerStayWithTheirBook) {
    writeFile("vantrel places 1\nbook size=5 scale=2 line=7 path=/good\n");
    keep("/kept", 3, 2);
    // The older book comes last. Its line has scale before line and no reading, so an exact match
    // shows the text was carried over and not rebuilt from known fields.
    EXPECT_EQ(lines().back(), "book size=5 scale=2 line=7 path=/good");
    EXPECT_EQ(lineOf("/good", 5), 7);
}

TEST_F(PlacesFile, AThousandBooksAreKeptTheOldestLetGo) {
    // A file of more than a thousand, as another program could leave it, the newest first.
    std::string text = "vantrel places 1\n";
    // Plants books 1002 down to 0, which is 1003. The two kept next make 1005, so the five oldest,
    // 0 to 4, go and /book5 is the last to stay. The line is n + 1 because a line of 0 counts as
    // damaged.
    for (int n = nPlacesKept + 2; n >= 0; --n)
        text += "book size=" + std::to_string(n) + " line=" + std::to_string(n + 1) +
                " path=/book" + std::to_string(n) + "\n";
    writeFile(text);
    keep("/book1003", 1003, 1004);
    keep("/book1004", 1004, 1005);
    EXPECT_EQ(lines().size(), 1u + nPlacesKept);
    EXPECT_EQ(lineOf("/book4", 4), 0);
    EXPECT_EQ(lineOf("/book5", 5), 6);
    EXPECT_EQ(lastBooks(),
              (std::vector<std::string>{"/book1004", "/book1003", "/book1002", "/book1001"}));
}

TEST_F(PlacesFile, NothingIsWrittenWhereItCannotBeOrIsNotWanted) {
    keep("/kept", 3, 2);
    const std::string before = contents();
    testing_support::HandToCheckingUser(file().parent_path());
    testing_support::HandToCheckingUser(file());
    // Without the write bit no file can be created or replaced in the folder; the exec bit stays
    // because opening a file by its path needs it.
    fs::permissions(file().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        testing_support::AsCheckingUser user;
        keep("/other", 3, 9);
        EXPECT_EQ(lineOf("/kept", 3), 2) << "a read-only folder is still read";
    }
    EXPECT_EQ(contents(), before);
    // An ordinary user needs the write bit back for the remove and create_directory further down.
    fs::permissions(file().parent_path(), fs::perms::owner_all);

    ::setenv("VANTREL_STATE", "off", 1);
    keep("/other", 3, 9);
    EXPECT_EQ(lineOf("/kept", 3), 0) << "off: nothing is read";
    EXPECT_TRUE(lastBooks().empty());
    ::unsetenv("VANTREL_STATE");
    EXPECT_EQ(contents(), before);

    // A relative XDG_STATE_HOME is none: the places go under HOME.
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    // Only the name is asked for: a keep() at this point would write into the real HOME.
    char name[cbFileName];
    ASSERT_TRUE(PlacesFileName(name));
    EXPECT_EQ(std::string(name), std::string(std::getenv("HOME")) + "/.local/state/vantrel/places");
    // A folder where the file should be: nothing to read, nothing put in its place.
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    fs::remove(file());
    fs::create_directory(file());
    keep("/other", 3, 9);
    EXPECT_EQ(lineOf("/other", 3), 0);
    EXPECT_TRUE(fs::is_directory(file()));
}

// Viewers ending at once take turns: every line of the file is a book's, and no book one of
// them kept is lost to another writing at the same moment.
TEST_F(PlacesFile, WritersAtOnceLeaveAWholeFile) {
    // 240 books in all, well under the number kept, so a missing one was lost between writers and
    // not cut as too old.
    constexpr int kWriters = 4, kBooks = 60;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves by _exit, which runs no destructors, so its copy of the fixture is
            // not torn down while the others still use the folder. Its status shows only that it
            // did not crash; lost books are found by the reads below.
            for (int n = 0; n < kBooks; ++n)
                keep("/writer" + std::to_string(w) + "/book" + std::to_string(n), n, n + 1);
            ::_exit(0);
        }
        children.push_back(child);
    }
    // Every writer must have ended before the file is read.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> all = lines();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], "vantrel places 1");
    // Each line whole: a book of one of the writers, with every field of its own.
    const auto whole = [](const std::string& line) {
        // For book 7 of writer 2 the line must be "book size=7 line=8 reading=auto scale=3
        // path=/writer2/book7". The %n is not counted among the 5 matches; it sets end to the
        // length read, so text left over at the end fails. Pieces of two books joined show up as a
        // size or line that does not fit the book number.
        int writer = -1, book = -1, size = -1, textLine = -1, scale = -1, end = 0;
        return std::sscanf(line.c_str(),
                           "book size=%d line=%d reading=auto scale=%d path=/writer%d/book%d%n",
                           &size, &textLine, &scale, &writer, &book, &end) == 5 &&
               end == static_cast<int>(line.size()) && size == book && textLine == book + 1 &&
               scale == 3 && writer >= 0 && writer < kWriters;
    };
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_TRUE(whole(all[i])) << "torn line: " << all[i];
    // 241 lines, and each of the 240 books found below, leave no room for a duplicate.
    EXPECT_EQ(all.size(), 1u + kWriters * kBooks);
    for (int w = 0; w < kWriters; ++w)
        for (int n = 0; n < kBooks; ++n)
            EXPECT_EQ(lineOf("/writer" + std::to_string(w) + "/book" + std::to_string(n), n),
                      n + 1);
    EXPECT_EQ(fs::directory_iterator(file().parent_path())->path(), file())
        << "no writer's new file is left";
}

} // namespace
