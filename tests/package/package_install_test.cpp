// The package installed as a user installs it, `apt-get install ./vantrel_*.deb`, into a bare
// Debian 12 of the test's own (a copy of one made once by debootstrap and kept under
// /var/cache/vantrel-tests, so that the kept one stays bare), with the MIME and desktop
// databases a desktop has: the programs run there, the thumbnailer runs as a file manager runs
// it, and a purge leaves nothing of the package. The cases run in order in one process, the
// purge last, on the one install.
#include "tests/package/built_package.h"
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using tools_testing::FileContents;
using tools_testing::Quoted;
using tools_testing::RunWithoutDisplay;

const char* const kBareSystem = "/var/cache/vantrel-tests/bookworm";

class InstalledPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new testing_support::TempDir;
        const fs::path deb = package_testing::MakePackage(folder->path());
        if (deb.empty())
            return;
        const auto bare = RunWithoutDisplay(
            Quoted(std::string(VANTREL_SOURCE_DIR) + "/tests/package/bare_bookworm.sh") + " " +
            kBareSystem);
        if (bare.exitCode != 0) {
            ADD_FAILURE() << "no bare Debian 12 at " << kBareSystem << ": " << bare.err;
            return;
        }
        const auto copied =
            RunWithoutDisplay("cp -a " + Quoted(kBareSystem) + " " + Quoted(root().string()));
        if (copied.exitCode != 0) {
            ADD_FAILURE() << "the bare system was not copied: " << copied.err;
            return;
        }
        fs::copy_file("/etc/resolv.conf", root() / "etc/resolv.conf",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(deb, root() / "tmp" / deb.filename());
        // The databases whose triggers the package's folders set off, as on a desktop.
        const auto installed =
            inSystem("apt-get update -q && apt-get install -y -q --no-install-recommends "
                     "shared-mime-info desktop-file-utils && "
                     "apt-get install -y -q --no-install-recommends ./" +
                     deb.filename().string());
        if (installed.exitCode != 0)
            ADD_FAILURE() << "apt-get install failed:\n" << installed.out << installed.err;
        else
            ready = true;
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(ready) << "the package was never installed"; }

    static fs::path root() { return folder->path() / "system"; }
    // `command` run by sh in the installed system, in its /tmp, with a clean environment and
    // a limit that turns a hang into a failure.
    static tools_testing::CommandOutput inSystem(const std::string& command) {
        return RunWithoutDisplay("timeout 300 chroot " + Quoted(root().string()) +
                                 " /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin "
                                 "HOME=/root DEBIAN_FRONTEND=noninteractive sh -c " +
                                 Quoted("cd /tmp && " + command));
    }

    static testing_support::TempDir* folder;
    static bool ready;
};

testing_support::TempDir* InstalledPackage::folder = nullptr;
bool InstalledPackage::ready = false;

TEST_F(InstalledPackage, TheViewerSaysItsVersion) {
    const auto version = inSystem("vantrel --version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "vantrel " VANTREL_VERSION "\n");
}

TEST_F(InstalledPackage, TheRendererPaintsASampleAsTheBuildsDoes) {
    const std::string sample = std::string(VANTREL_SOURCE_DIR) + "/samples/welcome.gb";
    fs::copy_file(sample, root() / "tmp/welcome.gb");
    const auto painted = inSystem("vantrel-render --width 500 --height 300 -o page.png welcome.gb");
    ASSERT_EQ(painted.exitCode, 0) << painted.err;
    const auto built = RunWithoutDisplay(
        std::string(BUILT_PROGRAM("vantrel-render")) + " --width 500 --height 300 -o " +
        Quoted((folder->path() / "built.png").string()) + " " + Quoted(sample));
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const auto installedPage = tools_testing::ReadPng(root() / "tmp/page.png");
    const auto builtPage = tools_testing::ReadPng(folder->path() / "built.png");
    ASSERT_TRUE(installedPage && builtPage);
    EXPECT_EQ(installedPage->pixels, builtPage->pixels);
}

// The thumbnailer's Exec line with its fields filled in as a file manager fills them.
std::string ThumbnailCommand(const std::string& entry, const std::string& file,
                             const std::string& out) {
    std::istringstream lines(entry);
    std::string exec;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Exec="))
            exec = line.substr(5);
    const std::map<char, std::string> fields = {
        {'s', "128"}, {'i', Quoted(file)}, {'u', Quoted("file://" + file)}, {'o', Quoted(out)}};
    std::string command;
    for (std::size_t i = 0; i < exec.size(); ++i)
        if (exec[i] == '%' && i + 1 < exec.size() && fields.contains(exec[i + 1]))
            command += fields.at(exec[++i]);
        else
            command += exec[i];
    return command;
}

// The page a thumbnail of 128 shows: none for a file that is not there, else whether any of it
// is not white.
enum class Thumbnail { None, Blank, Inked };

struct ThumbnailCase {
    const char* what;
    const char* file;                 // in the installed system
    std::optional<std::string> bytes; // written there first; nothing for a sample or none
    Thumbnail expected;
};

TEST_F(InstalledPackage, TheThumbnailerRunsAsAFileManagerRunsIt) {
    const std::string entry = FileContents(root() / "usr/share/thumbnailers/vantrel.thumbnailer");
    ASSERT_NE(entry.find("[Thumbnailer Entry]\n"), std::string::npos) << entry;
    fs::copy_file(std::string(VANTREL_SOURCE_DIR) + "/samples/chart.gb", root() / "tmp/chart.gb",
                  fs::copy_options::overwrite_existing);
    const ThumbnailCase cases[] = {
        {"a sample", "/tmp/chart.gb", std::nullopt, Thumbnail::Inked},
        {"an empty file", "/tmp/empty.gb", "", Thumbnail::Blank},
        {"a binary file", "/tmp/binary.gb",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\xff\xfe\x80\x81\r\n\0\x1b[2J",
                     21),
         Thumbnail::Inked},
        {"a missing file", "/tmp/missing.gb", std::nullopt, Thumbnail::None},
    };
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes)
            std::ofstream(root() / (c.file + 1), std::ios::binary) << *c.bytes;
        const std::string out = std::string(c.file) + ".png";
        const auto run = inSystem(ThumbnailCommand(entry, c.file, out));
        if (c.expected == Thumbnail::None) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_FALSE(fs::exists(root() / out.substr(1)));
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto thumbnail = tools_testing::ReadPng(root() / out.substr(1));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(std::max(thumbnail->width, thumbnail->height), 128);
        const bool inked = std::any_of(thumbnail->pixels.begin(), thumbnail->pixels.end(),
                                       [](std::uint32_t pixel) { return pixel != 0xFFFFFFFFu; });
        EXPECT_EQ(inked, c.expected == Thumbnail::Inked);
    }
}

TEST_F(InstalledPackage, ItsTriggersPutItsTypesInTheDatabasesAndAPurgeTakesThemAndItAway) {
    const auto registered = [] {
        return FileContents(root() / "usr/share/mime/globs2").find("text/x-gb2312:*.gb") !=
                   std::string::npos ||
               FileContents(root() / "usr/share/applications/mimeinfo.cache").find("vantrel") !=
                   std::string::npos;
    };
    EXPECT_NE(FileContents(root() / "usr/share/mime/globs2").find("50:text/x-gb2312:*.gb\n"),
              std::string::npos);
    EXPECT_NE(FileContents(root() / "usr/share/applications/mimeinfo.cache")
                  .find("text/x-gb2312=vantrel.desktop;"),
              std::string::npos);
    const auto purged = inSystem("apt-get purge -y -q vantrel");
    ASSERT_EQ(purged.exitCode, 0) << purged.out << purged.err;
    EXPECT_FALSE(registered());
    // No file or folder of it anywhere but where the test put its own, nor in dpkg's records.
    const auto left = inSystem("find / -xdev -path /tmp -prune -o -path /var/log -prune -o "
                               "-iname '*vantrel*' -print");
    EXPECT_EQ(left.out, "");
    EXPECT_NE(inSystem("dpkg-query -W vantrel").exitCode, 0);
}

} // namespace
