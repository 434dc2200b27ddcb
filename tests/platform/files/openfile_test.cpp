#include "platform/files/winfiles.h"

#include "tests/support/checking_user.h"
#include "tests/support/scoped_home.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A tree to open files in, made the current directory, with a home directory of its own.
class OpenFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::canonical(tree_.path()).string();
        fs::create_directories(tree_.path() / "sub");
        fs::create_directories(tree_.path() / "home");
        tree_.write("novel.gb", "text");
        tree_.write("sub/inner.txt", "text");
        tree_.write("home/home.gb", "text");
        tree_.write("~", "a file that \"~\" alone does not name");
        fs::create_symlink("novel.gb", tree_.path() / "link.gb");
        ASSERT_EQ(::mkfifo((tree_.path() / "pipe.gb").c_str(), 0600), 0);
        savedDirectory_ = fs::current_path();
        fs::current_path(tree_.path());
        ownHome_.emplace(root_ + "/home");
    }
    void TearDown() override {
        fs::current_path(savedDirectory_);
        ownHome_.reset();
    }

    // The full path OpenFile gives, or nothing for -1.
    static std::optional<std::string> opened(const std::string& name, UINT style = OF_EXIST) {
        OFSTRUCT of;
        if (OpenFile(name.c_str(), &of, style) == -1)
            return std::nullopt;
        return std::string(of.szPathName);
    }

    testing_support::TempDir tree_;
    std::string root_; // the tree's path as the system resolves it
    fs::path savedDirectory_;
    std::optional<testing_support::ScopedHome> ownHome_;
};

TEST_F(OpenFileTest, FindsAFileAsTypedAndGivesItsFullNormalisedPath) {
    struct Case {
        std::string typed;
        std::string expected; // under the tree
    };
    const Case cases[] = {
        {"novel.gb", "/novel.gb"},
        {"sub\\inner.txt", "/sub/inner.txt"},
        {"sub/inner.txt", "/sub/inner.txt"},
        {".\\sub\\..\\novel.gb", "/novel.gb"},
        {"sub//inner.txt", "/sub/inner.txt"},
        {"sub\\.\\\\inner.txt", "/sub/inner.txt"},
        {"~/home.gb", "/home/home.gb"},
        {"~\\home.gb", "/home/home.gb"},
        {"~/../novel.gb", "/novel.gb"},
        {"link.gb", "/link.gb"}, // a link to a file opens under its own name
    };
    for (const auto& c : cases)
        EXPECT_EQ(opened(c.typed), root_ + c.expected) << c.typed;
}

TEST_F(OpenFileTest, TakesAbsoluteNamesWithEitherSeparator) {
    EXPECT_EQ(opened(root_ + "/sub/inner.txt"), root_ + "/sub/inner.txt");
    std::string backslashed = root_ + "/sub/inner.txt";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    EXPECT_EQ(opened(backslashed), root_ + "/sub/inner.txt");
}

TEST_F(OpenFileTest, RefusesWhatIsNotARegularFile) {
    const std::string refused[] = {
        "",
        "missing.gb",
        "sub",
        "sub\\",
        "~" /* home, even beside a file named so */,
        "~/",
        "pipe.gb",
        "/dev/null",
        "novel.gb/",
        "novel.gb\\x",
        "NOVEL.GB", // names are exact
        "~missing/home.gb",
    };
    for (const auto& name : refused)
        EXPECT_EQ(opened(name), std::nullopt) << name;
}

// A name the system gave is taken as it is: no backslash separates and "~" is no home, while
// the same text typed follows the dialog's rules.
TEST_F(OpenFileTest, TakesASystemNameAsItIsAndATypedOneByTheDialogsRules) {
    for (const char* name : {"back\\slash.gb", "star*q?.gb", "[1].gb", "-dash.gb", "\\lead.gb",
                             "sub\\", "\xBA\xEC\\.gb"})
        tree_.write(name, "text");
    tree_.write("sub/lead.gb", "text");
    fs::create_directories(tree_.path() / "back");
    tree_.write("back/slash.gb", "text");
    struct Case {
        std::string name;
        std::optional<std::string> asTyped, asGiven; // under the tree; nothing for -1
    };
    const std::optional<std::string> refused;
    const Case cases[] = {
        {"back\\slash.gb", "/back/slash.gb", "/back\\slash.gb"},
        {"star*q?.gb", "/star*q?.gb", "/star*q?.gb"},
        {"[1].gb", "/[1].gb", "/[1].gb"},
        {"-dash.gb", "/-dash.gb", "/-dash.gb"},
        {"\\lead.gb", refused, "/\\lead.gb"}, // typed: at the root
        {"sub\\", refused, "/sub\\"},
        {"sub\\..\\novel.gb", "/novel.gb", refused},
        {"\xBA\xEC\\.gb", refused, "/\xBA\xEC\\.gb"},
        {"~", refused, "/~"},
        {"~/home.gb", "/home/home.gb", refused},
        {"sub/inner.txt", "/sub/inner.txt", "/sub/inner.txt"},
    };
    for (const auto& c : cases) {
        const auto under = [&](const std::optional<std::string>& path) {
            return path ? std::optional<std::string>(root_ + *path) : path;
        };
        EXPECT_EQ(opened(c.name), under(c.asTyped)) << c.name << " typed";
        EXPECT_EQ(opened(c.name, OF_EXIST | OF_SYSTEMNAME), under(c.asGiven)) << c.name << " given";
        EXPECT_EQ(opened(root_ + "/" + c.name, OF_EXIST | OF_SYSTEMNAME), under(c.asGiven))
            << c.name << " given as a full path";
    }
}

TEST_F(OpenFileTest, RefusesAFileThisProcessCannotRead) {
    const std::string secret = tree_.write("secret.gb", "text");
    const std::string open = tree_.write("open.gb", "text");
    for (const auto& path : {secret, open})
        testing_support::HandToCheckingUser(path);
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0400), 0);
    const testing_support::AsCheckingUser checking;
    EXPECT_EQ(opened("secret.gb"), std::nullopt);
    EXPECT_NE(opened("open.gb"), std::nullopt) << "the same user reads a file its mode lets it";
}

TEST_F(OpenFileTest, LeavesThePathAloneWhenItRefuses) {
    OFSTRUCT of;
    std::snprintf(of.szPathName, sizeof of.szPathName, "%s", "earlier");
    EXPECT_EQ(OpenFile("missing.gb", &of, OF_EXIST), -1);
    EXPECT_STREQ(of.szPathName, "earlier");
}

// Nested directories whose full path, `top` and the levels below it, is exactly `length` bytes
// long, with files in the deepest. They are made and removed one level at a time through
// descriptors, since a path that long may be more than the system takes in one call.
class DeepTree {
  public:
    DeepTree(const std::string& top, std::size_t length) {
        levels_.push_back(::open(top.c_str(), O_RDONLY | O_DIRECTORY));
        std::size_t reached = top.size();
        while (reached < length && levels_.back() >= 0) {
            const std::size_t rest = length - reached - 1; // a slash before every level
            // Never leave less than one byte for the level after this one.
            const std::size_t size = rest <= 200 ? rest : std::min<std::size_t>(200, rest - 2);
            names_.emplace_back(size, 'd');
            ::mkdirat(levels_.back(), names_.back().c_str(), 0700);
            levels_.push_back(
                ::openat(levels_.back(), names_.back().c_str(), O_RDONLY | O_DIRECTORY));
            relative_ += names_.back() + "/";
            reached += size + 1;
        }
    }
    ~DeepTree() {
        for (const auto& file : files_)
            ::unlinkat(levels_.back(), file.c_str(), 0);
        for (std::size_t i = levels_.size() - 1; i > 0; --i) {
            ::close(levels_[i]);
            ::unlinkat(levels_[i - 1], names_[i - 1].c_str(), AT_REMOVEDIR);
        }
        ::close(levels_.front());
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    // Makes the file in the deepest directory; whether that worked.
    bool add(const std::string& file) {
        const int fd = ::openat(levels_.back(), file.c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        files_.push_back(file);
        return true;
    }
    // From the top, with a separator at the end.
    const std::string& relative() const { return relative_; }

  private:
    std::vector<std::string> names_;
    std::vector<int> levels_;
    std::vector<std::string> files_;
    std::string relative_;
};

// szPathName with something right behind it that must stay as it is.
struct GuardedBuffer {
    OFSTRUCT of;
    char guard[16] = "guard";
};

TEST_F(OpenFileTest, RefusesAFileWhosePathIsLongerThanTheSystemTakes) {
    DeepTree deep(root_, PATH_MAX + 300);
    ASSERT_TRUE(deep.add("deep.gb"));
    GuardedBuffer buffers;
    EXPECT_EQ(OpenFile((deep.relative() + "deep.gb").c_str(), &buffers.of, OF_EXIST), -1);
    EXPECT_STREQ(buffers.guard, "guard");
}

// Through a short link a file can be reached whose full path is longer than szPathName holds:
// it is refused, not cut, while a name one byte shorter still fits.
TEST_F(OpenFileTest, RefusesAFileWhoseFullPathDoesNotFitTheBuffer) {
    constexpr std::size_t kDirectoryLength = PATH_MAX - 10;
    DeepTree deep(root_, kDirectoryLength);
    const std::string deepest = root_ + "/" + deep.relative().substr(0, deep.relative().size() - 1);
    ASSERT_EQ(deepest.size(), kDirectoryLength);
    ASSERT_EQ(::symlink(deepest.c_str(), (tree_.path() / "short").c_str()), 0);
    const std::string fits(PATH_MAX - 1 - kDirectoryLength - 1, 'f'); // with the slash: 4095
    const std::string tooLong(fits.size() + 1, 'f');
    ASSERT_TRUE(deep.add(fits));
    ASSERT_TRUE(deep.add(tooLong));

    GuardedBuffer buffers;
    EXPECT_EQ(OpenFile(("short/" + tooLong).c_str(), &buffers.of, OF_EXIST), -1);
    EXPECT_STREQ(buffers.guard, "guard");
    ASSERT_NE(OpenFile(("short/" + fits).c_str(), &buffers.of, OF_EXIST), -1);
    EXPECT_EQ(std::string(buffers.of.szPathName), deepest + "/" + fits);
    EXPECT_STREQ(buffers.guard, "guard");
}

} // namespace
