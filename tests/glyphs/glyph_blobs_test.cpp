// The committed glyph blobs are exactly what the generator makes from the installed font.
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/X11/misc/guob16.pcf.gz";

std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector rather than an error, so a blob the tool
    // failed to write shows up in the size check of the test.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GlyphBlobs, MatchTheFontByteForByte) {
    const std::string tool = BUILT_PROGRAM("make_glyph_blobs");
    // scripts/setup.sh installs both; a machine without them has not been set up.
    if (!std::filesystem::exists(kFont))
        GTEST_FAIL() << kFont << " is missing: install Debian's xfonts-intl-chinese";
    if (!std::filesystem::exists(tool))
        GTEST_FAIL() << tool << " was not built: install Debian's libfreetype-dev";
    testing_support::TempDir dir;
    const std::string command = tool + " " + kFont + " " + dir.path().string();
    // The tool gets the font and then the output directory. A nonzero result ends the test here,
    // before the blobs are read.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int blob = 0; blob < 4; ++blob) {
        const std::string name = "fontfile" + std::to_string(blob);
        const auto made = Bytes(dir.path() / name);
        // A glyph takes 32 bytes. Blobs 0 and 2 hold 1857 glyphs, 1857 * 32 = 59424 bytes, and
        // blobs 1 and 3 hold 1856, 1856 * 32 = 59392.
        EXPECT_EQ(made.size(), blob % 2 == 0 ? 59424u : 59392u) << name;
        EXPECT_TRUE(made == Bytes(std::filesystem::path(VANTREL_SOURCE_DIR) / "resources" / name))
            << name << " differs from what the font gives";
    }
}

} // namespace
