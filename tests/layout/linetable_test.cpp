/*
 * Checks how a GB text file is split into screen lines, as a table of the byte offset where each
 * line starts. The tests write their bytes to a temporary file and pass its path through TableOf,
 * which sets FileName, runs SetLineTable and reads the result back from fpLine and nTotalLine.
 * These globals carry over from one layout to the next, so several tests lay out another document
 * first to show that nothing of it remains. A list of small cases pins down the splitting rules,
 * and separate tests cover long tables, unreadable files and the limit of the offsets.
 */
#include "layout/document.h"
#include "layout/linetable.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Returns a copy, so a table can still be compared after another layout has changed the globals.
// An empty document gives one entry, 0, not an empty vector.
std::vector<std::int32_t> TableOf(const std::string& path, int charsPerLine) {
    std::strcpy(FileName, path.c_str());
    SetLineTable(charsPerLine);
    std::vector<std::int32_t> entries;
    for (int k = 0; k < nTotalLine; ++k)
        entries.push_back(fpLine[k]);
    return entries;
}

// Every byte value from 0xA1 on: 47 double-byte characters and a lone lead byte at the end.
std::string OnlyLeadBytes() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int b = 0xA1; b <= 0xFF; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// Gives characters + 1 offsets, since a full line opens the next one at once, even at the end of
// the file: 2 characters give 0, 1, 2.
std::vector<std::int32_t> TableOfOneCharPerLine(int characters) {
    std::vector<std::int32_t> offsets;
    for (int k = 0; k <= characters; ++k)
        offsets.push_back(k);
    return offsets;
}

struct LayoutCase {
    const char* what;
    // Holds its length, so a NUL can be part of the text; a case with one needs the s suffix, or
    // the literal would be cut at the NUL.
    std::string bytes;
    int charsPerLine;
    std::vector<std::int32_t> offsets;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what << ": ";
    // The cases that straddle buffers are a quarter of a megabyte of 'A's.
    if (c.bytes.size() <= 64)
        *os << ::testing::PrintToString(c.bytes);
    else
        *os << c.bytes.size() << " bytes";
    *os << " at " << c.charsPerLine << " a line, entries " << ::testing::PrintToString(c.offsets);
}

class LineTable : public ::testing::TestWithParam<LayoutCase> {
  protected:
    // Googletest builds a new fixture for each case, so no two cases share this object.
    testing_support::TempDir dir;
};

// Compares whole vectors, so a missing or surplus entry fails as well as a wrong offset.
TEST_P(LineTable, RecordsTheOffsetOfEveryScreenLine) {
    const auto& c = GetParam();
    EXPECT_EQ(TableOf(dir.write("doc.gb", c.bytes), c.charsPerLine), c.offsets) << c.what;
}

using std::string_literals::operator""s;

// Widths count characters, offsets count bytes. A new entry follows each full line and each CR
// with the byte after it, whatever that byte is. "AB\r\n" at 2 fills a line, giving 2, then the CR
// LF ends an empty line, giving 4. In "\xB0\r\n\r\n" the lead byte takes the CR and the LF is the
// second character, giving 3, then the CR LF gives 5. One literal is split after \xB0 because the
// hex escape would otherwise take in the A and B.
const LayoutCase kLayouts[] = {
    LayoutCase{"empty file", "", 10, {0}},
    LayoutCase{"two text lines, the last entry empty", "AB\r\nCD\r\n", 10, {0, 4, 8}},
    LayoutCase{"no line end after the last line", "AB\r\nCD", 10, {0, 4}},
    LayoutCase{"a line of exactly W characters ends in an empty entry", "AB\r\n", 2, {0, 2, 4}},
    LayoutCase{"a wrap before a CR", "ABC\r\n", 3, {0, 3, 5}},
    LayoutCase{"a double-byte character is one character", "\xB0\xA1\xB0\xA2\xB0\xA3", 2, {0, 4}},
    LayoutCase{"a CR as second byte ends no line", "\xB0\r", 10, {0}},
    LayoutCase{"lead byte, CR, LF: the LF is a character", "\xB0\r\n\r\n", 2, {0, 3, 5}},
    LayoutCase{"a lone LF is a character", "A\nB", 2, {0, 2}},
    LayoutCase{"CR CR: the second CR is the byte after the first", "\r\rA", 10, {0, 2}},
    LayoutCase{"CR then a lead byte: the lead byte is consumed",
               "\r\xB0"
               "AB",
               1,
               {0, 2, 3, 4}},
    LayoutCase{"a lone lead byte at the end counts for nothing", "AB\xB0", 2, {0, 2}},
    LayoutCase{"a lone CR at the end counts for nothing", "AB\r", 2, {0, 2}},
    LayoutCase{"0xFF is a lead byte", "\xFF\rAB\r\n", 10, {0, 6}},
    LayoutCase{"nothing but lead bytes pairs them all", OnlyLeadBytes(), 10, {0, 20, 40, 60, 80}},
    LayoutCase{"NUL, TAB and 0x80 to 0xA0 are characters", "\0\t\x80\xA0"s, 2, {0, 2, 4}},
    LayoutCase{"one character per line", "AB\r\n", 1, {0, 1, 2, 4}},
    LayoutCase{"no room at all lays out as one per line", "AB\r\n", 0, {0, 1, 2, 4}},
    // The file is read a buffer of 256 KiB at a time: units that straddle two buffers.
    LayoutCase{"a full line ends in the next buffer",
               std::string(262143, 'A') + "\xB0\xA1\r\n",
               262144,
               {0, 262145, 262147}},
    LayoutCase{
        "a CR pair straddles two buffers", std::string(262143, 'A') + "\r\n", 300000, {0, 262145}},
    LayoutCase{"a lead byte ends the file at a buffer's end",
               std::string(262143, 'A') + "\xB0",
               262144,
               {0}},
    LayoutCase{"a CR ends the file at a buffer's end", std::string(262143, 'A') + "\r", 1,
               TableOfOneCharPerLine(262143)}};

INSTANTIATE_TEST_SUITE_P(Cases, LineTable, ::testing::ValuesIn(kLayouts),
                         testing_support::CaseNames(kLayouts, &LayoutCase::what));

TEST(LineTableSize, GrowsPastThousandsOfEntries) {
    testing_support::TempDir dir;
    constexpr int kLines = 40000; // beyond 1000 entries and beyond 16-bit counts
    std::string text;
    for (int i = 0; i < kLines; ++i)
        text += "A\r\n";
    const auto table = TableOf(dir.write("long.gb", text), 10);
    ASSERT_EQ(nTotalLine, kLines + 1);
    // Each line is 3 bytes, so entry 40000 is 120000, the end of the file. ASSERT stops at the
    // first wrong entry instead of reporting thousands.
    for (int k = 0; k < nTotalLine; ++k)
        ASSERT_EQ(table[k], 3 * k) << "entry " << k;
}

TEST(LineTableSize, ShorterDocumentAfterLongerGivesItsOwnCount) {
    testing_support::TempDir dir;
    // Run for its effect on the globals: 5001 entries, of which the 2 of the next layout must show
    // no trace.
    TableOf(dir.write("long.gb", std::string(5000, 'A')), 1);
    EXPECT_EQ(TableOf(dir.write("short.gb", "AB\r\n"), 10), (std::vector<std::int32_t>{0, 4}));
}

TEST(LineTableSource, AFileThatCannotBeReadGivesTheTableOfAnEmptyFile) {
    testing_support::TempDir dir;
    // Leaves 0, 4, 8 behind, so a failed read that kept the old table would show at the first
    // path.
    TableOf(dir.write("doc.gb", "AB\r\nCD\r\n"), 10);
    const std::string fifo = (dir.path() / "fifo.gb").string();
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = (dir.path() / "loop.gb").string();
    // The link names itself, so resolving it fails although the directory entry exists.
    std::filesystem::create_symlink("loop.gb", loop);
    const std::string unreadable[] = {(dir.path() / "gone.gb").string(), dir.path().string(), "",
                                      fifo, loop};
    for (const auto& path : unreadable)
        EXPECT_EQ(TableOf(path, 10), std::vector<std::int32_t>{0}) << "'" << path << "'";
}

TEST(LineTableSource, AFileThisProcessMayNotReadGivesTheTableOfAnEmptyFile) {
    testing_support::TempDir dir;
    const std::string secret = dir.write("secret.gb", "AB\r\nCD\r\n");
    // Mode 0 denies owner, group and others, but the superuser can still read the file, so the
    // mode alone proves nothing when the tests run as root.
    ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
    testing_support::HandToCheckingUser(secret);
    TableOf(dir.write("doc.gb", "AB\r\nCD\r\n"), 10);
    // Needs a name to live until the end of the test; a temporary would be destroyed before the
    // layout below.
    const testing_support::AsCheckingUser checking;
    EXPECT_EQ(TableOf(secret, 10), std::vector<std::int32_t>{0});
}

// Offsets are signed 32-bit: the layout ends where they would pass 2 GiB - 1, and what lies
// beyond makes no entry. A sparse file of zeros with text at the limit: the zeros are blank
// characters, the text ends two lines exactly at the limit, more text follows past it.
TEST(LineTableSize, AFileBeyondTwoGibibytesIsLaidOutUpToTheLimit) {
    constexpr std::int64_t kLimit = testing_support::kTwoGibibytesLessOne;
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "huge.gb").string();
    // The first piece is 7 bytes and ends exactly at the limit; the second is the 11 bytes past
    // it.
    testing_support::WriteSparseFile(path, kLimit + 11,
                                     {{kLimit - 7, "\r\nABC\r\n"}, {kLimit, "XYZ\r\nXYZ\r\nX"}});
    constexpr int kWidth = 1 << 20; // few entries, so the table stays small
    std::vector<std::int32_t> expected;
    // The zeros fill 2047 lines and part of another, so 2048 entries start among them. The counter
    // is 64-bit because its last step reaches 2^31, one more than a 32-bit offset can hold.
    for (std::int64_t fp = 0; fp < kLimit - 7; fp += kWidth)
        expected.push_back(static_cast<std::int32_t>(fp));
    expected.push_back(static_cast<std::int32_t>(kLimit - 5)); // after the zeros' CR LF
    expected.push_back(static_cast<std::int32_t>(kLimit));     // after ABC's, the last entry
    EXPECT_EQ(TableOf(path, kWidth), expected);
}

} // namespace
