// vantrel-render loses no file: it never writes over the document it paints, whatever name
// reaches it, and a page replaces an older file only once it is whole, so a write that fails
// leaves the older file as it was and nothing of its own beside it.
#include "tests/shell/known_text.h"
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tools_testing::CommandOutput;
using tools_testing::FileContents;
using tools_testing::Quoted;

const std::string kRender = BUILT_PROGRAM("vantrel-render");

std::string BookBytes() {
    program_testing::KnownText book;
    for (int n = 0; n < 40; ++n)
        book.line(program_testing::Letters("line " + std::to_string(n) + " of the book"));
    return book.bytes();
}

class PageSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("book.gb", BookBytes());
        fs::create_directory(dir.path() / "pages");
    }
    // The command in the test's folder; `before` runs in the same shell first.
    CommandOutput render(const std::string& arguments, const std::string& before = "") {
        return tools_testing::RunWithoutDisplay(
            "sh -c " + Quoted(before + (before.empty() ? "" : " && ") + "exec " + Quoted(kRender) +
                              " " + arguments),
            dir.path());
    }
    // Every name in the folder and its subfolders, hidden ones too.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            found.insert(entry.path().lexically_relative(dir.path()).string());
        return found;
    }
    std::string contents(const std::string& name) const { return FileContents(dir.path() / name); }

    testing_support::TempDir dir;
};

struct SameFileCase {
    const char* what;
    std::string links; // shell commands that make the names the case uses
    std::string arguments;
    std::string pageName;
};

const SameFileCase kSameFileCases[] = {
    {"the same name", "true", "-o book.gb book.gb", "book.gb"},
    {"another path to it", "true", "-o pages/../book.gb book.gb", "pages/../book.gb"},
    {"its absolute path", "true", "-o \"$PWD/book.gb\" book.gb", "$PWD/book.gb"},
    {"a hard link to it", "ln book.gb hard.gb", "-o hard.gb book.gb", "hard.gb"},
    {"a symbolic link to it", "ln -s book.gb soft.gb", "-o soft.gb book.gb", "soft.gb"},
    {"a link to a link to it", "ln -s book.gb soft.gb && ln -s ../soft.gb pages/deep.png",
     "-o pages/deep.png book.gb", "pages/deep.png"},
    {"the file reached through a link", "ln -s book.gb soft.gb", "-o book.gb soft.gb", "book.gb"},
    {"the file reached through a hard link", "ln book.gb hard.gb", "-o book.gb -- hard.gb",
     "book.gb"},
};

class SameFile : public PageSafety, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFile, IsRefusedInOneLineAndLeftAsItWas) {
    const SameFileCase& c = GetParam();
    const CommandOutput made = tools_testing::RunWithoutDisplay(c.links, dir.path());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::set<std::string> before = names();
    const CommandOutput output = render(c.arguments);
    EXPECT_EQ(output.exitCode, 1);
    const std::string page =
        c.pageName.starts_with("$PWD/") ? dir.path().string() + c.pageName.substr(4) : c.pageName;
    EXPECT_EQ(output.err, "vantrel-render: " + page +
                              ": is the file being painted; the page would replace it\n");
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(contents("book.gb"), BookBytes());
    EXPECT_EQ(names(), before) << "nothing made, nothing taken";
}

INSTANTIATE_TEST_SUITE_P(Names, SameFile, ::testing::ValuesIn(kSameFileCases),
                         testing_support::CaseNames(kSameFileCases, &SameFileCase::what));

// A real failing write: past the process's limit on file sizes the system refuses the write
// (EFBIG), as a full disk does (ENOSPC, which /dev/full gives: a device, written straight).
struct FailedWriteCase {
    const char* what;
    std::string links;
    std::string limit; // set in the shell that runs the program
    std::string pageName;
    std::string complaint;
};

const FailedWriteCase kFailedWrites[] = {
    {"past a limit on file sizes", "true", "ulimit -f 1", "keep.png", "keep.png: File too large"},
    {"past it, through a symbolic link", "ln -s pages/keep.png link.png", "ulimit -f 1", "link.png",
     "link.png: File too large"},
    // Through a link of the test's own, so that a program that removes what it failed to write
    // takes the link and not the system's device.
    {"onto a full device", "ln -s /dev/full full.png", "true", "full.png",
     "full.png: No space left on device"},
};

class FailedWrite : public PageSafety, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWrite, KeepsTheOlderPageAndLeavesNothingBehind) {
    const FailedWriteCase& c = GetParam();
    for (const std::string older : {"keep.png", "pages/keep.png"})
        ASSERT_EQ(render("--width 64 --height 36 -o " + older + " book.gb").exitCode, 0);
    const std::string keep = contents("keep.png");
    ASSERT_TRUE(tools_testing::ReadPng(dir.path() / "keep.png")) << "an older page to keep";
    const CommandOutput made = tools_testing::RunWithoutDisplay(c.links, dir.path());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::set<std::string> before = names();
    const CommandOutput output =
        render("--width 800 --height 600 -o " + c.pageName + " book.gb", c.limit);
    EXPECT_EQ(output.exitCode, 1) << "a process killed by the limit says nothing";
    EXPECT_EQ(output.err, "vantrel-render: " + c.complaint + "\n");
    EXPECT_EQ(contents("keep.png"), keep);
    EXPECT_EQ(contents("pages/keep.png"), keep);
    EXPECT_EQ(names(), before) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedWrite, ::testing::ValuesIn(kFailedWrites),
                         testing_support::CaseNames(kFailedWrites, &FailedWriteCase::what));

// An older file at the page's name is replaced whole by the new page, with the mode a new file
// gets; a symbolic link stays and the file it leads to is renewed, or made when it is missing.
struct ReplacedCase {
    const char* what;
    std::string links;
    std::string pageName, written; // the name given, and the file that must hold the page
};

const ReplacedCase kReplacedCases[] = {
    {"an older file", "true", "page.png", "page.png"},
    {"an older file in a folder", "true", "pages/page.png", "pages/page.png"},
    {"a link to an older file", "ln -s pages/page.png link.png", "link.png", "pages/page.png"},
    {"a link to no file yet", "ln -s pages/new.png link.png", "link.png", "pages/new.png"},
};

class Replaced : public PageSafety, public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(Replaced, ByTheWholeNewPageWithANewFilesMode) {
    const ReplacedCase& c = GetParam();
    for (const std::string older : {"page.png", "pages/page.png"}) {
        dir.write(older, "an older file, not a page");
        fs::permissions(dir.path() / older, fs::perms::owner_read | fs::perms::owner_write);
    }
    const CommandOutput made = tools_testing::RunWithoutDisplay(c.links, dir.path());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::set<std::string> expected = names();
    expected.insert(c.written);
    const CommandOutput output =
        render("--width 200 --height 90 -o " + c.pageName + " book.gb", "umask 027");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.err, "");
    const auto page = tools_testing::ReadPng(dir.path() / c.written);
    ASSERT_TRUE(page) << "the new page, whole";
    EXPECT_EQ(page->width, 200);
    EXPECT_EQ(page->height, 90);
    struct stat info;
    ASSERT_EQ(::lstat((dir.path() / c.written).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "0666 less the umask 027";
    if (c.pageName != c.written) {
        EXPECT_TRUE(fs::is_symlink(dir.path() / c.pageName)) << "the link stays a link";
    }
    EXPECT_EQ(names(), expected) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Names, Replaced, ::testing::ValuesIn(kReplacedCases),
                         testing_support::CaseNames(kReplacedCases, &ReplacedCase::what));

// A page the user has made read-only is not replaced, as it would not have been written over:
// the user it belongs to, who may write in its folder, is refused with the reason.
TEST_F(PageSafety, AnOlderPageItsOwnerMayNotWriteIsLeftAlone) {
    dir.write("page.png", "a page kept from changes");
    fs::permissions(dir.path() / "page.png",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const fs::path& path : {dir.path(), dir.path() / "page.png"})
        testing_support::HandToCheckingUser(path);
    std::string asUser;
    if (::geteuid() == 0) { // root writes whatever the mode says; nobody does not
        ASSERT_EQ(tools_testing::RunWithoutDisplay("setpriv --version").exitCode, 0)
            << "setpriv (util-linux) is missing";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const std::set<std::string> before = names();
    const CommandOutput output = tools_testing::RunWithoutDisplay(
        asUser + Quoted(kRender) + " --width 200 --height 90 -o page.png book.gb", dir.path());
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(output.err, "vantrel-render: page.png: Permission denied\n");
    EXPECT_EQ(contents("page.png"), "a page kept from changes");
    EXPECT_EQ(names(), before);
}

} // namespace
