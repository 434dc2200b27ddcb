// The program's state written whole or not at all: the folders made for it, the old text there
// until the new one is complete, nothing left behind when it cannot be written.
#include "platform/win.h"
#include "tests/support/checking_user.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks state files from outside, by the text a path gives, the names in its folder and their
// permission bits. WriteWhole runs the calls in the order they need, create, write, commit, while
// the second test takes those steps apart to look between them. The tests work in temporary
// folders, so a listing shows just what the calls left.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The iterator gives entries in no set order, so comparing the result as it stands suits a single
// expected name.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A null handle ends it before anything is written; otherwise the answer is that of the commit,
// which puts the text under its name.
BOOL WriteWhole(const fs::path& path, const std::string& text) {
    HSTATEFILE file = CreateStateFile(path.c_str());
    if (file == nullptr)
        return FALSE;
    WriteStateFile(file, text.data(), static_cast<int>(text.size()));
    return CommitStateFile(file);
}

TEST(StateFile, TheFoldersAreMadeForTheUserAndTheNewTextReplacesTheOld) {
    testing_support::TempDir dir;
    const fs::path folder = dir.path() / "state" / "vantrel";
    const fs::path path = folder / "places";
    ASSERT_TRUE(WriteWhole(path, "first\n"));
    EXPECT_EQ(Contents(path), "first\n");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits st_mode also holds: 0700 is everything for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "no one else reads where the user was";

    const std::string large(1 << 20, 'x');
    ASSERT_TRUE(WriteWhole(path, large));
    EXPECT_EQ(Contents(path), large);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"places"}) << "no new file left beside it";
}

TEST(StateFile, AFileOpenedButNeverCompletedLeavesTheOldTextAndNothingElse) {
    testing_support::TempDir dir;
    const fs::path path = dir.path() / "places";
    ASSERT_TRUE(WriteWhole(path, "old\n"));
    HSTATEFILE file = CreateStateFile(path.c_str());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteStateFile(file, "new", 3));
    EXPECT_EQ(Contents(path), "old\n") << "nothing shows before it is complete";
    // The name taken by a folder meanwhile: the rename cannot put the file there.
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(CommitStateFile(file));
    EXPECT_TRUE(fs::is_directory(path));
    // The folder is the one entry allowed, so a failed commit has to clear away its unfinished
    // file too.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"places"});
}

struct RefusedCase {
    const char* name;
    const char* under; // below the test's folder; the folder is read-only for the checking user
};

TEST(StateFile, WhereNothingCanBeMadeNoFileIsOpened) {
    const RefusedCase cases[] = {
        {"a read-only folder", "places"},
        {"a folder to make in a read-only one", "state/vantrel/places"},
        {"a path ending in a separator", "folder/"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const fs::path home = dir.path() / "home";
        fs::create_directory(home);
        testing_support::HandToCheckingUser(home);
        // Read and search without write (0500): the folder can be entered and listed, but no entry
        // made in it.
        fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
        {
            // Ends with the inner block, before the folder is looked into and dir is destroyed.
            testing_support::AsCheckingUser user;
            EXPECT_EQ(CreateStateFile((home / c.under).c_str()), nullptr);
        }
        // Catches a half-made path too: a "state" folder left by the second case would fail here.
        EXPECT_TRUE(fs::is_empty(home));
    }
    EXPECT_EQ(CreateStateFile(""), nullptr);
    EXPECT_EQ(CreateStateFile(nullptr), nullptr);
    EXPECT_FALSE(CommitStateFile(nullptr));
}

} // namespace
