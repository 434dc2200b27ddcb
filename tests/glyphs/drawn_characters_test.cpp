// Characters the blobs have no glyph of, on a page as the viewer paints it: a UTF-8 text's
// characters that GB2312 lacks or keeps in the rows the blobs skip, and a GB2312 text's codes
// of those rows, each drawn in its cell from the second store, none as the stand-in.
#include "glyphs/glyphstore.h"
#include "glyphs/secondstore.h"
#include "platform/resources/resources.h"
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/painted_text.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

const std::string kRender = BUILT_PROGRAM("vantrel-render");

using Picture = std::array<const char*, 16>;

// taipei16's 們, a row shorter than the GB2312 hanzi, one row down on their baseline.
const Picture kMen = {
    "................", "..#.............", "..#.#####.#####.", ".#..#...#.#...#.",
    "#...#####.#####.", ".#..#...#.#...#.", ".#..#####.#####.", ".#..#...#.#...#.",
    ".#..#.........#.", ".#..#.........#.", ".#..#.........#.", ".#..#.........#.",
    ".#..#.........#.", ".#..#.......#.#.", ".#..#........#..", "................",
};
// Unifont's ā, eight pixels wide, in the middle of the cell.
const Picture kAWithMacron = {
    "................", "................", "................", "......####......",
    "................", "................", "......####......", ".....#....#.....",
    "..........#.....", "......#####.....", ".....#....#.....", ".....#....#.....",
    ".....#...##.....", "......###.#.....", "................", "................",
};
// Unifont's ─, eight pixels wide, its stroke carried to both sides so that a row of them joins.
const Picture kBoxLine = {
    "................", "................", "................", "................",
    "................", "................", "................", "################",
    "................", "................", "................", "................",
    "................", "................", "................", "................",
};

std::string Joined(const Picture& picture) {
    std::string rows;
    for (const char* row : picture)
        rows += std::string(row) + "\n";
    return rows;
}

std::string PictureOf(const BYTE* glyph) {
    std::string rows;
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col)
            rows += glyph[row * 2 + col / 8] & (0x80 >> (col % 8)) ? '#' : '.';
        rows += "\n";
    }
    return rows;
}

// Cell k of screen line 0, ink as '#'.
std::string CellOnPage(const platform::Image& page, int k) {
    std::string rows;
    for (int y = 0; y < 16; ++y) {
        for (int x = 16 * k; x < 16 * k + 16; ++x)
            rows +=
                page.pixels[static_cast<std::size_t>(y) * page.width + x] == testing_support::kInk
                    ? '#'
                    : '.';
        rows += "\n";
    }
    return rows;
}

struct Cell {
    char32_t ch;
    const Picture* picture; // what it must look like, where the fixture shows it
};

struct PageCase {
    const char* what;
    std::string bytes;
    std::vector<Cell> cells;
};

const PageCase kPages[] = {
    {"UTF-8: simplified, traditional, pinyin, bopomofo, box drawing, kana",
     "镕們āㄅ─ゔ\n",
     {{U'镕', nullptr},
      {U'們', &kMen},
      {U'ā', &kAWithMacron},
      {U'ㄅ', nullptr},
      {U'─', &kBoxLine},
      {U'ゔ', nullptr}}},
    {"GB18030: past GB2312 in two bytes and in four",
     "\xE9\x46\x82\x83\x81\x39\xA6\x36\n",
     {{U'镕', nullptr}, {U'們', &kMen}, {U'ゔ', nullptr}}},
    {"Big5", "\xAD\xCC\xBB\x4F\n", {{U'們', &kMen}, {U'臺', nullptr}}},
    {"UTF-16 LE with its mark",
     std::string("\xFF\xFE\x55\x95\x11\x50\n\0", 8),
     {{U'镕', nullptr}, {U'們', &kMen}}},
    {"GB2312 with LF: codes of rows A8 and A9",
     "\xA8\xA1\xA8\xC5\xA9\xA4\n",
     {{U'ā', &kAWithMacron}, {U'ㄅ', nullptr}, {U'─', &kBoxLine}}},
    {"GB2312 with CR pairs: codes of rows A8 and A9",
     "\xA9\xA4\xA9\xA4\xA8\xA1\r\n",
     {{U'─', &kBoxLine}, {U'─', &kBoxLine}, {U'ā', &kAWithMacron}}},
};

class DrawnCharacters : public ::testing::TestWithParam<PageCase> {
  protected:
    void SetUp() override { LoadGlyphStore(kProgramInstance); }
    testing_support::TempDir dir;
};

TEST_P(DrawnCharacters, EachFromTheSecondStoreInItsCell) {
    const PageCase& c = GetParam();
    const std::string file = dir.write("text.txt", c.bytes);
    const std::string page = (dir.path() / "page.png").string();
    const tools_testing::CommandOutput output = tools_testing::RunWithoutDisplay(
        kRender + " --width 200 --height 40 -o " + tools_testing::Quoted(page) + " " +
        tools_testing::Quoted(file));
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const auto image = tools_testing::ReadPng(page);
    ASSERT_TRUE(image);
    const platform::Image drawn = tools_testing::WithoutAlpha(*image);
    for (std::size_t k = 0; k < c.cells.size(); ++k) {
        const Cell& cell = c.cells[k];
        const std::string shown = CellOnPage(drawn, static_cast<int>(k));
        EXPECT_NE(shown, PictureOf(StandInGlyph)) << "cell " << k;
        EXPECT_EQ(shown, PictureOf(FindCharGlyph(cell.ch))) << "cell " << k;
        if (cell.picture != nullptr) {
            EXPECT_EQ(shown, Joined(*cell.picture)) << "cell " << k;
        }
    }
    EXPECT_EQ(CellOnPage(drawn, static_cast<int>(c.cells.size())), PictureOf(FindGlyph(0)))
        << "nothing after the line's characters";
}

INSTANTIATE_TEST_SUITE_P(Pages, DrawnCharacters, ::testing::ValuesIn(kPages),
                         testing_support::CaseNames(kPages, &PageCase::what));

} // namespace
