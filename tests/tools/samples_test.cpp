// The sample texts the viewer starts beside are what the tool writes, and are text the viewer
// shows as meant: GB2312 of the rows its glyph store holds, printable ASCII, CR LF line ends.
#include "document/viewfigures.h"
#include "glyphs/charcode.h"
#include "glyphs/glyphstore.h"
#include "platform/resources/resources.h"
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSamples = std::filesystem::path(VANTREL_SOURCE_DIR) / "samples";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One character of a sample: a printable ASCII byte, or a GB2312 code (row byte high).
struct Character {
    int code;
    bool ascii() const { return code < 0x80; }
};

bool storedRow(int row) {
    return (row >= 0xA1 && row <= 0xA7) || (row >= 0xB0 && row <= 0xF7);
}

// The lines of a sample, split at CR LF, each as its characters. A byte that is neither
// printable ASCII (the tilde and DEL draw blank) nor half of a code of a stored row fails the
// test, and so does a CR or LF that is not part of a CR LF, or a last line without one.
std::vector<std::vector<Character>> parse(const std::string& text, const char* name) {
    std::vector<std::vector<Character>> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == '\r' && next == '\n') {
            lines.emplace_back();
            i += 2;
        } else if (byte >= 0x20 && byte <= 0x7D) {
            lines.back().push_back({byte});
            ++i;
        } else if (storedRow(byte) && next >= 0xA1 && next <= 0xFE) {
            lines.back().push_back({byte << 8 | next});
            i += 2;
        } else {
            ADD_FAILURE() << name << ": byte 0x" << std::hex << int(byte) << " at " << std::dec << i
                          << " is neither printable ASCII, a CR LF nor GB2312 of a stored row";
            return {};
        }
    }
    EXPECT_TRUE(lines.back().empty()) << name << ": the last line has no CR LF";
    lines.pop_back();
    return lines;
}

std::vector<std::vector<Character>> sample(const char* name) {
    const std::string text = readFile(kSamples / name);
    EXPECT_FALSE(text.empty()) << "samples/" << name << " is missing";
    return parse(text, name);
}

TEST(Samples, CommittedFilesAreWhatTheToolMakes) {
    testing_support::TempDir dir;
    const std::string command =
        std::string(BUILT_PROGRAM("make_samples")) + " " + dir.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"chart.gb", "welcome.gb"}) {
        const std::string committed = readFile(kSamples / name);
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(readFile(dir.path() / name) == committed)
            << "samples/" << name << " differs from what the tool makes";
    }
}

TEST(Samples, AreStoredGb2312OrPrintableAsciiInCrLfLines) {
    for (const char* name : {"chart.gb", "welcome.gb"})
        EXPECT_GT(sample(name).size(), 10u) << name;
}

// A chart line: a heading of four hex digits and a space, then characters whose code is the
// heading's plus the column.
bool parseHeading(const std::vector<Character>& line, int& firstCode) {
    if (line.size() < 5 || line[4].code != ' ')
        return false;
    std::string digits;
    for (int i = 0; i < 4; ++i)
        digits += static_cast<char>(line[static_cast<std::size_t>(i)].code);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
           std::sscanf(digits.c_str(), "%x", &firstCode) == 1;
}

TEST(Samples, ChartHoldsEveryStoredCodeOnceInTheColumnItsHeadingNames) {
    std::set<int> seen;
    int rowLines = 0;
    for (const auto& line : sample("chart.gb")) {
        int firstCode = 0;
        if (!parseHeading(line, firstCode))
            continue;
        ++rowLines;
        // The chart is laid out in columns, so none of its lines may wrap in the widest view.
        EXPECT_LE(line.size(), static_cast<std::size_t>(nMaxCharPerLine))
            << "line of " << std::hex << firstCode;
        for (std::size_t column = 0; column + 5 < line.size(); ++column) {
            const Character& c = line[column + 5];
            const int expected = firstCode + static_cast<int>(column);
            if (c.ascii()) {
                // Only a column no code has (...A0) may be a blank.
                EXPECT_EQ(c.code, ' ');
                EXPECT_EQ(expected & 0xFF, 0xA0) << "blank at code " << std::hex << expected;
                continue;
            }
            EXPECT_EQ(c.code, expected) << std::hex << "line of " << firstCode;
            EXPECT_TRUE(seen.insert(c.code).second) << std::hex << c.code << " twice";
        }
    }
    EXPECT_GT(rowLines, 0) << "no headed lines";
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(nGlyphCount)) << "not every stored code";
}

TEST(Samples, WelcomeMixesScriptsAndDrawsEveryCharacterWithInk) {
    LoadGlyphStore(kProgramInstance);
    bool hanzi = false, fullWidthLetter = false, fullWidthDigit = false, asciiLetter = false,
         punctuation = false;
    for (const auto& line : sample("welcome.gb")) {
        for (const Character& c : line) {
            if (c.ascii()) {
                asciiLetter |= std::isalpha(c.code) != 0;
                continue;
            }
            const int row = c.code >> 8, cell = c.code & 0xFF;
            hanzi |= row >= 0xB0;
            fullWidthLetter |=
                row == 0xA3 && ((cell >= 0xC1 && cell <= 0xDA) || (cell >= 0xE1 && cell <= 0xFA));
            fullWidthDigit |= row == 0xA3 && cell >= 0xB0 && cell <= 0xB9;
            punctuation |= row == 0xA1 && cell > 0xA1;
            // A character the glyph store leaves empty would show as a blank.
            const BYTE* glyph = FindGlyph(order(static_cast<char>(row), static_cast<char>(cell)));
            ASSERT_NE(glyph, nullptr);
            EXPECT_TRUE(std::any_of(glyph, glyph + cbGlyph, [](BYTE b) { return b != 0; }))
                << std::hex << c.code << " has no ink";
        }
    }
    EXPECT_TRUE(hanzi);
    EXPECT_TRUE(fullWidthLetter);
    EXPECT_TRUE(fullWidthDigit);
    EXPECT_TRUE(asciiLetter);
    EXPECT_TRUE(punctuation);
}

} // namespace
