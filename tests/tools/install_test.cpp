// `cmake --install` into a prefix of the test's own: exactly the files a desktop needs, each
// what it must be.
#include "platform/gdi/ico_file.h"
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using tools_testing::Quoted;
using tools_testing::RunWithoutDisplay;

// Installs the build into a temporary prefix before each test, then checks what landed there
// against fixed expectations, the source tree and the build's own programs. SetUp runs the install
// and keeps its output, and the tests then reach the files through at(). Pages and icons are
// decoded and compared as pixels, while the desktop entry and the manual pages are read as text.
// gtest builds a new fixture for every test and every icon size, so no test sees another's prefix.
class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        installed =
            RunWithoutDisplay(std::string(VANTREL_CMAKE) + " --install " +
                              Quoted(BUILD_TO_INSTALL) + " --prefix " + Quoted(prefix.path()));
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to examine a
        // half-filled prefix.
        ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    }
    fs::path at(const std::string& relative) const { return prefix.path() / relative; }

    testing_support::TempDir prefix;
    tools_testing::CommandOutput installed;
};

TEST_F(Install, PutsExactlyTheProgramsAndWhatADesktopNeedsOfThemInPlace) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix.path()))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), prefix.path()).string());
    // Whole sets are compared, so an extra file fails as surely as a missing one: a new install
    // rule needs its path added here.
    EXPECT_EQ(files, (std::set<std::string>{
                         "bin/vantrel",
                         "bin/vantrel-render",
                         "share/applications/vantrel.desktop",
                         "share/doc/vantrel/LICENSE",
                         "share/icons/hicolor/128x128/apps/vantrel.png",
                         "share/icons/hicolor/32x32/apps/vantrel.png",
                         "share/icons/hicolor/64x64/apps/vantrel.png",
                         "share/man/man1/vantrel-render.1",
                         "share/man/man1/vantrel.1",
                         "share/metainfo/example.vantrel.Vantrel.metainfo.xml",
                         "share/mime/packages/vantrel.xml",
                         "share/thumbnailers/vantrel.thumbnailer",
                         "share/vantrel/screenshots/chart.png",
                         "share/vantrel/screenshots/welcome.png",
                     }));
    for (const char* program : {"bin/vantrel", "bin/vantrel-render"}) {
        // The keyword `struct` is needed because the function stat hides the type of the same
        // name.
        struct stat info {};
        ASSERT_EQ(::stat(at(program).c_str(), &info), 0) << program;
        // The execute bit for others is the one that lets users besides the owner and group start
        // the program.
        EXPECT_TRUE(S_ISREG(info.st_mode) && (info.st_mode & S_IXOTH)) << program;
    }
}

TEST_F(Install, TheInstalledProgramsRun) {
    const auto version = RunWithoutDisplay(Quoted(at("bin/vantrel")) + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vantrel " VANTREL_VERSION "\n");

    // The installed renderer makes the same page as the one in the build.
    const testing_support::TempDir pages;
    const std::string sample = std::string(VANTREL_SOURCE_DIR) + "/samples/welcome.gb";
    // The checks inside are EXPECT because gtest's ASSERT returns void, which a lambda returning
    // an image cannot do. A failed render surfaces at the ASSERT_TRUE on both results.
    const auto page = [&](const std::string& renderer, const std::string& name) {
        const auto output =
            RunWithoutDisplay(Quoted(renderer) + " " + Quoted(sample) +
                              " --width 500 --height 300 -o " + Quoted(pages.path() / name));
        EXPECT_EQ(output.exitCode, 0) << output.err;
        return tools_testing::ReadPng(pages.path() / name);
    };
    const auto fromPrefix = page(at("bin/vantrel-render"), "installed.png");
    const auto fromBuild = page(BUILT_PROGRAM("vantrel-render"), "built.png");
    ASSERT_TRUE(fromPrefix && fromBuild);
    EXPECT_EQ(fromPrefix->pixels, fromBuild->pixels);
    // Two equally blank pages would also match, so at least one opaque red pixel (alpha FF, red
    // FF) must be present.
    EXPECT_NE(std::count(fromPrefix->pixels.begin(), fromPrefix->pixels.end(), 0xFFFF0000u), 0)
        << "the page has ink";
}

// The software centre's screenshots are the samples' first pages, as vantrel-render paints them.
TEST_F(Install, TheScreenshotsAreTheSamplesFirstPages) {
    const testing_support::TempDir pages;
    for (const std::string sample : {"welcome", "chart"}) {
        const fs::path page = pages.path() / (sample + ".png");
        // No width or height is passed, so the installed screenshots must have the renderer's
        // default size; changing that default means renewing them.
        const auto made = RunWithoutDisplay(
            std::string(BUILT_PROGRAM("vantrel-render")) + " -o " + Quoted(page) + " " +
            Quoted(std::string(VANTREL_SOURCE_DIR) + "/samples/" + sample + ".gb"));
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const auto painted = tools_testing::ReadPng(page);
        const auto installed =
            tools_testing::ReadPng(at("share/vantrel/screenshots/" + sample + ".png"));
        ASSERT_TRUE(painted && installed) << sample;
        EXPECT_EQ(installed->pixels, painted->pixels) << sample;
    }
}

// The keys of the entry's [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        // Any line starting with '[' opens or closes the group, so a key repeated under a later
        // heading cannot overwrite the one wanted. Other lines split at their first '=':
        // "Exec=vantrel %f" gives the key "Exec" and the value "vantrel %f".
        if (line.starts_with('['))
            inGroup = line == "[Desktop Entry]";
        else if (const auto equals = line.find('='); inGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST_F(Install, TheDesktopEntryOffersTheViewerForTextFilesAndPassesValidation) {
    const fs::path entry = at("share/applications/vantrel.desktop");
    const std::map<std::string, std::string> keys =
        DesktopEntryKeys(tools_testing::FileContents(entry));
    // Just these keys are compared; others in the entry are left to the validator below.
    const std::map<std::string, std::string> expected = {
        {"Type", "Application"},
        {"Name", "Vantrel"},
        {"Exec", "vantrel %f"},
        {"Icon", "vantrel"},
        {"Terminal", "false"},
        {"MimeType", "text/plain;text/x-gb2312;text/x-gbk;text/x-big5;"},
        {"Categories", "Utility;Viewer;TextTools;"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(keys.contains(key) ? keys.at(key) : "(missing)", value) << key;

    const auto validated = RunWithoutDisplay("desktop-file-validate " + Quoted(entry));
    // 127 is the shell's status for a command it cannot find, tested first so that a missing tool
    // is not taken for an invalid entry.
    ASSERT_NE(validated.exitCode, 127)
        << "desktop-file-validate is missing: scripts/setup.sh installs desktop-file-utils";
    EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
    // A warning need not change the exit code, so the printed text is searched too.
    for (const char* complaint : {"error:", "warning:"})
        EXPECT_EQ(validated.out.find(complaint), std::string::npos) << validated.out;
}

std::optional<platform::IcoImage> TheProgramsIcon() {
    const std::string bytes =
        tools_testing::FileContents(std::string(VANTREL_SOURCE_DIR) + "/resources/tavu.ico");
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return platform::ParseIcoFile(data);
}

// `what` serves both as the theme's folder name and as the test case's name; `scale` multiplies
// the 32-pixel side, so 4 gives 128.
struct IconSize {
    const char* what;
    int scale;
};

const IconSize kIconSizes[] = {{"32x32", 1}, {"64x64", 2}, {"128x128", 4}};

class InstalledIcon : public Install, public ::testing::WithParamInterface<IconSize> {};

TEST_P(InstalledIcon, IsTheProgramsIconGrownByWholePixelsAndTransparentWhereItsMaskIs) {
    const int scale = GetParam().scale, side = 32 * scale;
    const auto icon = TheProgramsIcon();
    ASSERT_TRUE(icon);
    const auto png = tools_testing::ReadPng(
        at(std::string("share/icons/hicolor/") + GetParam().what + "/apps/vantrel.png"));
    ASSERT_TRUE(png);
    // These sizes must hold before the loops, which read the image up to side - 1 both ways.
    ASSERT_EQ(png->width, side);
    ASSERT_EQ(png->height, side);
    int transparent = 0, mismatched = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Integer division maps each block of scale by scale pixels to one source pixel: at
            // scale 4, columns 0 to 3 read column 0 and column 127 reads column 31.
            const std::uint32_t want = icon->at(x / scale, y / scale);
            // Where the background shows, only the alpha counts.
            const std::uint32_t got = png->at(x, y);
            const bool same = (want >> 24) == 0 ? (got >> 24) == 0 : got == want;
            // The counter rises only on a mismatch, and just the first is described, so a wholly
            // wrong icon does not flood the log.
            if (!same && mismatched++ == 0)
                ADD_FAILURE() << "first wrong pixel at (" << x << ", " << y << "): " << std::hex
                              << got << " for " << want;
            transparent += (got >> 24) == 0;
        }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(transparent, 0) << "the mask lets the background show somewhere";
    EXPECT_LT(transparent, side * side) << "and the icon is drawn somewhere";
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, ::testing::ValuesIn(kIconSizes),
                         testing_support::CaseNames(kIconSizes, &IconSize::what));

// "--help" as a manual page writes it.
std::string ManualForm(const std::string& option) {
    // Each hyphen gains a backslash, so "--help" becomes "\-\-help".
    std::string written;
    for (const char c : option)
        written += c == '-' ? std::string("\\-") : std::string(1, c);
    return written;
}

TEST_F(Install, TheManualPagesNameTheirProgramAndTheViewersDocumentsEveryOptionItsHelpLists) {
    for (const std::string program : {"vantrel", "vantrel-render"}) {
        const std::string page =
            tools_testing::FileContents(at("share/man/man1/" + program + ".1"));
        std::string upper = ManualForm(program);
        // Upper-casing leaves the escapes alone: "vantrel\-render" becomes "VANTREL\-RENDER".
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_TRUE(page.starts_with(".TH " + upper + " 1 ")) << program;
        for (const std::string& part :
             {".SH NAME\n" + ManualForm(program) + " \\- ", std::string(".SH SYNOPSIS\n"),
              std::string(".SH OPTIONS\n")})
            EXPECT_NE(page.find(part), std::string::npos) << program << ": " << part;
    }
    const std::string page = tools_testing::FileContents(at("share/man/man1/vantrel.1"));
    const auto help = RunWithoutDisplay(Quoted(at("bin/vantrel")) + " --help");
    std::istringstream lines(help.out);
    std::string line;
    int options = 0;
    while (std::getline(lines, line))
        if (line.starts_with("  --")) {
            // The option runs from column 2 to the next space: in "  --help  text" that space is
            // at 8, so 6 characters are taken. With no space after it, substr stops at the line's
            // end.
            const std::string option = line.substr(2, line.find(' ', 2) - 2);
            ++options;
            // An option that takes a value is written with it, in italics.
            EXPECT_TRUE(page.find(".B " + ManualForm(option) + "\n") != std::string::npos ||
                        page.find(".BI " + ManualForm(option) + " ") != std::string::npos)
                << option;
        }
    // Without this count, help in another layout would match no line and pass unchecked; a new
    // option means raising it.
    EXPECT_EQ(options, 3) << help.out;
}

} // namespace
