// The readings of a file: which one an Open chooses from the first 64 KiB, that the reading 64
// bytes at a time and the reading a unit at a time divide every text as the byte-wise reading
// does, and that the same text in every form a file may hold it gives the same screen lines.
#include "document/docindex.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "platform/bytestream.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/dice.h"
#include "tests/support/temp_file.h"
#include "text/readingchoice.h"
#include "text/textblock.h"
#include "text/textreading.h"
#include "text/textunit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct ChoiceCase {
    const char* what;
    std::string bytes;
    TEXTREADING reading;
};

// ASCII lines of 16 bytes up to at least `size` bytes, LF-ended.
std::string AsciiLines(std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += "fifteen letters\n";
    return text;
}

// UTF-8 hanzi lines (中文 and an LF, 7 bytes) filling exactly `size` bytes, the last line cut
// short by ASCII so that the total comes out right.
std::string Utf8Lines(std::size_t size) {
    std::string text;
    while (text.size() + 7 <= size)
        text += "\xE4\xB8\xAD\xE6\x96\x87\n";
    text.append(size - text.size(), 'x');
    return text;
}

const ChoiceCase kChoices[] = {
    {"an empty file", "", READ_GB2312},
    {"pure ASCII without a line end", "plain words", READ_GB2312},
    {"pure ASCII with CR LF", "one\r\ntwo\r\n", READ_GB2312},
    {"pure ASCII with LF", "one\ntwo\n", READ_GB2312_LF},
    {"GB2312 with CR LF", "\xD6\xD0\xCE\xC4\r\n\xC4\xE3\xBA\xC3\r\n", READ_GB2312},
    {"GB2312 with LF", "\xD6\xD0\xCE\xC4\n\xC4\xE3\xBA\xC3\n", READ_GB2312_LF},
    {"an LF after a CR LF", "\xD6\xD0\r\n\xCE\xC4\n", READ_GB2312},
    {"a CR LF after the first LF", "\xD6\xD0\n\xCE\xC4\r\n", READ_GB2312_LF},
    {"a lead byte's CR, no line end, before an LF", "\xB0\r\n\xCE\xC4\n", READ_GB2312_LF},
    {"an LF only as a lead byte's second byte", "\xB0\nAB", READ_GB2312},
    {"a lone CR", "AB\rCD", READ_GB2312},
    {"UTF-8 with LF", "\xE4\xB8\xAD\xE6\x96\x87\n\xE4\xBD\xA0\n", READ_UTF8},
    {"UTF-8 with CR LF", "\xE4\xB8\xAD\r\n\xE6\x96\x87\r\n", READ_UTF8},
    {"UTF-8 of two-byte characters", "caf\xC3\xA9", READ_UTF8},
    {"UTF-8 with a character past U+FFFF", "\xF0\x9F\x98\x80 ok", READ_UTF8},
    {"the byte order mark alone", "\xEF\xBB\xBF", READ_UTF8_MARKED},
    {"the byte order mark and ASCII", "\xEF\xBB\xBFone\r\n", READ_UTF8_MARKED},
    {"the byte order mark and invalid bytes", "\xEF\xBB\xBF\xD6\xD0\xFF\r\n", READ_UTF8_MARKED},
    {"UTF-8 with an invalid byte", "\xE4\xB8\xAD\xFF\n", READ_GB2312_LF},
    {"UTF-8 with an overlong form", "\xE4\xB8\xAD\xC0\xAF\n", READ_GB2312},
    {"UTF-8 with a surrogate", "\xE4\xB8\xAD\xED\xA0\x80\r\n", READ_GB2312},
    {"UTF-8 past U+10FFFF", "\xE4\xB8\xAD\xF4\x90\x80\x80", READ_GB2312},
    {"a three-byte character ending in ASCII", "\xE4\xB8\xAD\xE6\x96z\n", READ_GB2312_LF},
    {"an invalid byte after a run of ASCII", "ascii run\xE4\xB8\xAD\xFF\r\n", READ_GB2312},
    {"a surrogate after a run of ASCII", "eight by\xED\xA0\x80\xE4\xB8\xAD", READ_GB2312},
    {"an overlong three-byte form after hanzi", "\xE4\xB8\xAD\xE0\x80\xAF", READ_GB2312},
    {"UTF-8 cut by the end of a short file", "\xE4\xB8\xAD\xE6\x96", READ_GB2312},
    {"UTF-8 cut at the 64 KiB edge", Utf8Lines((64 << 10) - 1) + "\xE4\xB8\xAD\n", READ_UTF8},
    {"UTF-8 cut by the end of a file of 64 KiB", Utf8Lines((64 << 10) - 2) + "\xE4\xB8",
     READ_GB2312_LF},
    {"invalid UTF-8 just past 64 KiB", Utf8Lines(64 << 10) + "\xFF\xFE\n", READ_UTF8},
    {"invalid UTF-8 just before 64 KiB", Utf8Lines((64 << 10) - 1) + "\xFF\n", READ_GB2312_LF},
    {"ASCII for 64 KiB, then UTF-8", AsciiLines(64 << 10) + "\xE4\xB8\xAD\n", READ_GB2312_LF},
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, IsMadeFromTheFirst64KiB) {
    testing_support::TempDir dir;
    const std::string path = dir.write("text", GetParam().bytes);
    platform::BookFile book(path.c_str());
    EXPECT_EQ(ReadingOfBookAs(&book, CHOOSE_AUTOMATIC), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Files, Choice, ::testing::ValuesIn(kChoices),
                         testing_support::CaseNames(kChoices, &ChoiceCase::what));

TEST(Choice, AFileThatCannotBeReadIsGb2312) {
    EXPECT_EQ(ReadingOfBookAs(OpenBookFile("/nonexistent/folder/file.gb"), CHOOSE_AUTOMATIC),
              READ_GB2312);
}

// What the reader chose holds over what the bytes would choose; the mark of UTF-8 stays out of
// the text whoever chose the reading.
struct ReadChoiceCase {
    const char* what;
    READCHOICE nChoice;
    std::string bytes;
    TEXTREADING reading;
};

const ReadChoiceCase kReadChoices[] = {
    {"automatic UTF-8", CHOOSE_AUTOMATIC, "\xE4\xB8\xAD\n", READ_UTF8},
    {"UTF-8 read as GB2312", CHOOSE_GB2312, "\xE4\xB8\xAD\n", READ_GB2312},
    {"marked UTF-8 read as GB2312 with LF", CHOOSE_GB2312_LF,
     "\xEF\xBB\xBF"
     "ab\r\n",
     READ_GB2312_LF},
    {"GB2312 read as UTF-8", CHOOSE_UTF8, "\xD6\xD0\r\n", READ_UTF8},
    {"marked text read as UTF-8", CHOOSE_UTF8, "\xEF\xBB\xBF\xD6\xD0", READ_UTF8_MARKED},
    {"a mark cut short read as UTF-8", CHOOSE_UTF8, "\xEF\xBB", READ_UTF8},
    {"marked GB18030 read as GBK", CHOOSE_GBK, "\x84\x31\x95\x33\xD6\xD0", READ_GBK_MARKED},
    {"GB2312 read as Big5", CHOOSE_BIG5, "\xD6\xD0\r\n", READ_BIG5},
    {"UTF-16 LE without its mark, as chosen", CHOOSE_UTF16LE, "\x2D\x4E", READ_UTF16LE},
    {"UTF-16 BE with its mark", CHOOSE_UTF16BE, "\xFE\xFF\x4E\x2D", READ_UTF16BE_MARKED},
    {"UTF-16 LE's mark read as UTF-16 BE", CHOOSE_UTF16BE, "\xFF\xFE\x2D\x4E", READ_UTF16BE},
};

class ReadChoice : public ::testing::TestWithParam<ReadChoiceCase> {};

TEST_P(ReadChoice, GivesItsReading) {
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(ChosenReading(GetParam().nChoice,
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()), false),
              GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Choices, ReadChoice, ::testing::ValuesIn(kReadChoices),
                         testing_support::CaseNames(kReadChoices, &ReadChoiceCase::what));

TEST(ReadChoice, IsFoundByItsNameInAnyCase) {
    for (int n = 0; n < nReadChoices; n++) {
        const auto nChoice = static_cast<READCHOICE>(n);
        std::string name = ReadChoiceName(nChoice);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        READCHOICE nFound = n == 0 ? CHOOSE_UTF8 : CHOOSE_AUTOMATIC;
        EXPECT_TRUE(ReadChoiceByName(name.c_str(), &nFound)) << name;
        EXPECT_EQ(nFound, nChoice) << name;
    }
    READCHOICE nFound = CHOOSE_UTF8;
    for (const char* lpszName : {"", "utf8", "gb2312 ", "automatic"}) {
        EXPECT_FALSE(ReadChoiceByName(lpszName, &nFound)) << lpszName;
        EXPECT_EQ(nFound, CHOOSE_UTF8) << "left alone";
    }
}

const TEXTREADING kAllReadings[] = {READ_GB2312,      READ_GB2312_LF,     READ_UTF8,
                                    READ_UTF8_MARKED, READ_GBK,           READ_GBK_MARKED,
                                    READ_BIG5,        READ_UTF16LE,       READ_UTF16LE_MARKED,
                                    READ_UTF16BE,     READ_UTF16BE_MARKED};

// Random bytes made of the pieces every reading divides in its own way; or, as often, of the
// usual pieces of a UTF-8 text alone, valid characters of one to three bytes and line ends, with
// now and then one piece of the rest, so that whole blocks of the usual kind meet every other.
std::string RandomBytes(random_walk::Dice& dice) {
    static const std::vector<std::string> kUsual = {
        "\xE4\xB8\xAD", "\xE6\x96\x87", "\xC3\xA9", "A", " ", "\r\n", "\n", "\r", "\r\r"};
    static const std::vector<std::string> kPieces = [] {
        std::vector<std::string> pieces = {"\xE4\xB8\xAD", "\xC3\xA9", "\xF0\x9F\x98\x80"};
        pieces.insert(pieces.end(), testing_support::kByteWiseUtf8Edges.begin(),
                      testing_support::kByteWiseUtf8Edges.end());
        pieces.insert(pieces.end(),
                      {"\xC1\xBF", "\xFF", "\x80", "\xE4\xB8", "\xB0\xA1", "A", "\r\n", "\n", "\r",
                       "\r\r", "\xB0\r", "\xEF\xBB\xBF", std::string(1, '\0')});
        pieces.insert(pieces.end(),
                      {"\x81\x30\x81\x30", "\x95\x32\x82\x36", "\x84\x31\x95\x33", "\x81\x39",
                       "\xA4\x40", "\xE9\x46", "\x81\x7F", "\xFF\xFE", "\xFE\xFF",
                       std::string("\x00\xD8\x00\xDC", 4), std::string("\xD8\x00\xDC\x00", 4),
                       std::string("\x00\xDC", 2), std::string("\r\0\n\0", 4),
                       std::string("\0\r\0\n", 4), std::string("\r\0", 2), std::string("\0\n", 2)});
        return pieces;
    }();
    const bool usual = dice.percent(50);
    std::string text;
    for (int n = dice.between(0, 300); n > 0; --n) {
        if (usual)
            text += dice.percent(98) ? dice.pick(kUsual) : dice.pick(kPieces);
        else if (dice.percent(10))
            text.push_back(static_cast<char>(dice.between(0, 255)));
        else
            text += dice.pick(kPieces);
    }
    return text;
}

struct Division {
    std::vector<std::size_t> chars, lineEnds; // where each begins
    bool operator==(const Division&) const = default;
};

Division ByteWiseDivision(TEXTREADING reading, const std::string& text) {
    Division division;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = testing_support::ByteWiseTextStart(reading); at < text.size();) {
        const auto unit = testing_support::ByteWiseUnitAt(reading, bytes, text.size(), at);
        if (unit.length == 0)
            break;
        (unit.lineEnd ? division.lineEnds : division.chars).push_back(at);
        at += unit.length;
    }
    return division;
}

// Each block's units as Division holds them, from byte `at` of the text on.
void AddBlock(Division& division, const TEXTBLOCK& block, std::size_t at, bool last) {
    for (int b = 0; b < block.count; ++b) {
        // The text ends before a unit that needs bytes past it.
        if (last && UnitEnd(&block, b) > block.count)
            break;
        if ((block.charStarts >> b) & 1)
            division.chars.push_back(at + static_cast<std::size_t>(b));
        if ((block.lineEnds >> b) & 1)
            division.lineEnds.push_back(at + static_cast<std::size_t>(b));
    }
}

// 64 bytes at a time, the carry handed from block to block, each block seeing the bytes after it.
Division BlockDivision(TEXTREADING reading, const std::string& text, std::size_t blockSize) {
    Division division;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int carried = TextStart(reading);
    for (std::size_t i = 0; i < text.size(); i += blockSize) {
        const int count = static_cast<int>(std::min(blockSize, text.size() - i));
        TEXTBLOCK block;
        carried = DivideTextBlock(reading, bytes + i, count,
                                  static_cast<int>(text.size() - i) - count, carried, &block);
        AddBlock(division, block, i, i + static_cast<std::size_t>(count) == text.size());
    }
    return division;
}

// Many blocks of 64 at a time, as the pass divides them (with the widest registers the
// processor has); after cbBefore bytes that a unit begun before the text takes, as where the pass
// begins within a file, as places in the text.
Division BatchDivision(TEXTREADING reading, const std::string& after, std::size_t blocksAtOnce,
                       int cbBefore) {
    Division division;
    const std::string text = std::string(static_cast<std::size_t>(cbBefore), 'x') + after;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int carried = TextStart(reading) + cbBefore;
    std::vector<TEXTBLOCK> blocks(blocksAtOnce);
    for (std::size_t i = 0; i < text.size(); i += 64 * blocksAtOnce) {
        const int count = static_cast<int>(std::min(64 * blocksAtOnce, text.size() - i));
        carried =
            DivideTextBlocks(reading, bytes + i, count, static_cast<int>(text.size() - i) - count,
                             carried, blocks.data());
        for (std::size_t k = 0; 64 * k < static_cast<std::size_t>(count); ++k)
            AddBlock(division, blocks[k], i + 64 * k,
                     i + 64 * k + static_cast<std::size_t>(blocks[k].count) == text.size());
    }
    for (std::vector<std::size_t>* lpPlaces : {&division.chars, &division.lineEnds})
        for (std::size_t& at : *lpPlaces)
            at -= static_cast<std::size_t>(cbBefore);
    return division;
}

Division UnitDivision(TEXTREADING reading, const std::string& path) {
    Division division;
    platform::BookFile book(path.c_str());
    BYTESTREAM fp = OpenBookStream(&book);
    TEXTUNIT unit;
    for (UNITKIND kind; (kind = ReadTextUnit(reading, fp, &unit)) != UNIT_END;)
        (kind == UNIT_LINEEND ? division.lineEnds : division.chars)
            .push_back(static_cast<std::size_t>(unit.fpStart));
    CloseByteStream(fp);
    return division;
}

// The four ways of dividing a text agree with the byte-wise reading in every reading: by blocks
// of 64 (and of fewer, as at the end of a text), by many blocks at once, from the text's start
// and from one byte before it (which moves where UTF-16's units stand in a block), by units from
// a stream.
void ExpectEveryDivisionAgrees(const std::string& text, const std::string& path,
                               random_walk::Dice& dice, const std::string& what) {
    for (const TEXTREADING reading : kAllReadings) {
        const Division expected = ByteWiseDivision(reading, text);
        EXPECT_EQ(BlockDivision(reading, text, 64), expected) << what << ", reading " << reading;
        const std::size_t small = static_cast<std::size_t>(dice.between(1, 63));
        EXPECT_EQ(BlockDivision(reading, text, small), expected)
            << what << ", reading " << reading << ", blocks of " << small;
        const std::size_t many = static_cast<std::size_t>(dice.between(1, 16));
        for (const int cbBefore : {0, 1})
            EXPECT_EQ(BatchDivision(reading, text, many, cbBefore), expected)
                << what << ", reading " << reading << ", " << many << " blocks at once after "
                << cbBefore;
        EXPECT_EQ(UnitDivision(reading, path), expected) << what << ", reading " << reading;
    }
}

TEST(Readings, DivideEveryTextAsTheByteWiseReadingDoes) {
    testing_support::TempDir dir;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        random_walk::Dice dice(seed);
        const std::string text = RandomBytes(dice);
        ExpectEveryDivisionAgrees(text, dir.write("text", text), dice,
                                  "seed " + std::to_string(seed));
    }
}

// Texts of a few pieces over and over, which give often what random bytes give seldom: long runs
// of lead bytes or of surrogates across the edges of blocks, a unit or a CR LF split by an edge,
// a lone byte that moves where UTF-16's units stand, a text that ends within a unit.
struct Runs {
    const char* what;
    std::vector<std::string> pieces;
};

const Runs kRuns[] = {
    {"lead bytes, with a second byte or none",
     {"\xB0", "\xB0\xA1", "\x81\x40", "\xFE", "\x7F", "\r\n"}},
    {"GB18030's four bytes among leads and digits",
     {"\x81\x30", "\x81", "\x30", "\xB0\xA1", "\xB0", "A", "\r"}},
    {"surrogates, paired or not, either end first",
     {std::string("\x00\xD8", 2), std::string("\xD8\x00", 2), std::string("\x00\xDC", 2),
      std::string("\xDC\x00", 2), "A"}},
    {"CR and LF as bytes and as code units",
     {"\r", "\n", std::string(1, '\0'), std::string("\r\0\n\0", 4), std::string("\0\r\0\n", 4),
      "A"}},
};

TEST(Readings, DivideRunsAcrossBlockEdgesAsTheByteWiseReadingDoes) {
    testing_support::TempDir dir;
    for (const Runs& runs : kRuns)
        for (unsigned seed = 1; seed <= 60; ++seed) {
            random_walk::Dice dice(seed);
            std::string text;
            for (int n = dice.between(0, 400); n > 0; --n)
                text += dice.pick(runs.pieces);
            ExpectEveryDivisionAgrees(text, dir.write("text", text), dice,
                                      std::string(runs.what) + ", seed " + std::to_string(seed));
        }
}

// One character of the same text in GB2312 and UTF-8: what it is, and how it is drawn.
struct Char {
    std::string gb, utf8;
};

const Char kZhong{"\xD6\xD0", "\xE4\xB8\xAD"}, kWen{"\xCE\xC4", "\xE6\x96\x87"}, kA{"A", "A"},
    kSpace{" ", " "}, kFullA{"\xA3\xC1", "\xEF\xBC\xA1"}, kHao{"\xBA\xC3", "\xE5\xA5\xBD"};

using Line = std::vector<Char>;

struct Form {
    const char* what;
    bool utf8, mark;
    const char* lineEnd;
    TEXTREADING reading; // the one the Open chooses
};

const Form kForms[] = {
    {"GB2312 with CR LF", false, false, "\r\n", READ_GB2312},
    {"GB2312 with LF", false, false, "\n", READ_GB2312_LF},
    {"UTF-8 with LF", true, false, "\n", READ_UTF8},
    {"UTF-8 with CR LF", true, false, "\r\n", READ_UTF8},
    {"UTF-8 with a lone CR", true, false, "\r", READ_UTF8},
    {"UTF-8 with the mark and LF", true, true, "\n", READ_UTF8_MARKED},
    {"UTF-8 with the mark and CR LF", true, true, "\r\n", READ_UTF8_MARKED},
};

std::string Encode(const std::vector<Line>& lines, const Form& form) {
    std::string text = form.mark ? "\xEF\xBB\xBF" : "";
    for (const Line& line : lines) {
        for (const Char& c : line)
            text += form.utf8 ? c.utf8 : c.gb;
        text += form.lineEnd;
    }
    return text;
}

// The screen lines the text gives at a width, by construction: each text line cut after every
// W characters, one that fills its last screen line followed by an empty one; each character
// as the code pair it is drawn with (a single byte as itself).
std::vector<std::vector<std::string>> ScreensByConstruction(const std::vector<Line>& lines,
                                                            int width) {
    std::vector<std::vector<std::string>> screens;
    for (const Line& line : lines) {
        std::vector<std::string> screen;
        for (const Char& c : line) {
            screen.push_back(c.gb);
            if (static_cast<int>(screen.size()) == width) {
                screens.push_back(screen);
                screen.clear();
            }
        }
        screens.push_back(screen);
    }
    screens.emplace_back(); // after the last line end
    return screens;
}

std::vector<std::vector<std::string>> ScreensLaidOut() {
    std::vector<std::vector<std::string>> screens;
    BYTESTREAM fp = OpenBookStream(hBookFile);
    for (int k = 0; k < nTotalLine; ++k) {
        std::vector<std::string> screen;
        SeekByteStream(fp, fpLine[k]);
        const std::int32_t next = k + 1 < nTotalLine ? fpLine[k + 1] : INT32_MAX;
        TEXTUNIT unit;
        while (ReadTextUnit(FileReading, fp, &unit) == UNIT_CHAR && unit.fpStart < next)
            screen.push_back(
                unit.bDouble ? std::string{static_cast<char>(unit.ch1), static_cast<char>(unit.ch2)}
                             : std::string(1, static_cast<char>(unit.ch1)));
        screens.push_back(screen);
    }
    CloseByteStream(fp);
    return screens;
}

class SameText : public ::testing::TestWithParam<Form> {};

// A poem's lines, short and long, an empty one and one that exactly fills two screen lines of
// 4: in every form, the reading chosen at Open lays out the same screen lines, character for
// character, at every width.
TEST_P(SameText, GivesTheScreenLinesKnownByConstruction) {
    const std::vector<Line> lines = {
        {kZhong, kWen, kA},
        {},
        {kZhong, kZhong, kWen, kWen, kA, kA, kSpace, kFullA},
        {kHao, kZhong},
        {kA, kWen, kZhong, kA, kHao, kFullA, kSpace, kA, kZhong, kWen, kZhong},
    };
    testing_support::TempDir dir;
    const std::string path = dir.write("poem", Encode(lines, GetParam()));
    std::strcpy(FileName, path.c_str());
    for (const int width : {1, 2, 3, 4, 7, 64}) {
        SetLineTable(width);
        ASSERT_EQ(FileReading, GetParam().reading);
        EXPECT_EQ(ScreensLaidOut(), ScreensByConstruction(lines, width)) << "at " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SameText, ::testing::ValuesIn(kForms),
                         testing_support::CaseNames(kForms, &Form::what));

struct Utf8UnitCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> drawn; // each character's code pair, or "?" for the stand-in
    std::u32string text;            // what each character is
};

const Utf8UnitCase kUtf8Units[] = {
    {"hanzi take their GB2312 codes",
     "\xE4\xB8\xAD\xE6\x96\x87",
     {"\xD6\xD0", "\xCE\xC4"},
     U"中文"},
    {"ASCII stays a single byte", "A~", {"A", "~"}, U"A~"},
    {"the dash, middle dot and wave dash as GB2312 decodes them",
     "\xE2\x80\x95\xE3\x83\xBB\xEF\xBD\x9E",
     {"\xA1\xAA", "\xA1\xA4", "\xA1\xAB"},
     U"\u2015\u30FB\uFF5E"},
    {"the dash, middle dot and wave dash as today's texts write them",
     "\xE2\x80\x94\xE2\x80\x94\xE5\x88\x97\xE5\xA4\xAB\xC2\xB7\xE6\x89\x98\xE3\x80\x9C",
     {"\xA1\xAA", "\xA1\xAA", "\xC1\xD0", "\xB7\xF2", "\xA1\xA4", "\xCD\xD0", "\xA1\xAB"},
     U"\u2014\u2014列夫\u00B7托\u301C"},
    {"the parallel sign keeps its own code, not the double bar's",
     "\xE2\x88\xA5\xE2\x80\x96",
     {"\xA1\xCE", "\xA1\xAC"},
     U"\u2225\u2016"},
    {"a character without a GB2312 code is the stand-in",
     "\xEA\xB0\x80\xF0\x9F\x98\x80",
     {"?", "?"},
     U"\uAC00\U0001F600"},
    {"each invalid byte is one stand-in",
     "\xFF\xC0\xAF\x80",
     {"?", "?", "?", "?"},
     U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"a lead cut short is a stand-in, and so is its continuation",
     "\xE4\xB8"
     "A",
     {"?", "?", "A"},
     U"\uFFFD\uFFFDA"},
    {"the narrow range after E0",
     "\xE0\xA0\x80\xE0\x9F\xBF",
     {"?", "?", "?", "?"},
     U"\u0800\uFFFD\uFFFD\uFFFD"},
};

class Utf8Units : public ::testing::TestWithParam<Utf8UnitCase> {};

TEST_P(Utf8Units, AreDrawnWithTheirCodesOrTheStandIn) {
    testing_support::TempDir dir;
    platform::BookFile book(dir.write("text", GetParam().bytes).c_str());
    BYTESTREAM fp = OpenBookStream(&book);
    std::vector<std::string> drawn;
    std::u32string text;
    TEXTUNIT unit;
    while (ReadTextUnit(READ_UTF8, fp, &unit) == UNIT_CHAR) {
        drawn.push_back(unit.bNoCode ? std::string("?")
                        : unit.bDouble
                            ? std::string{static_cast<char>(unit.ch1), static_cast<char>(unit.ch2)}
                            : std::string(1, static_cast<char>(unit.ch1)));
        text.push_back(UnitCharacter(&unit));
    }
    CloseByteStream(fp);
    // The U+0800 of the last case has no GB2312 code either.
    EXPECT_EQ(drawn, GetParam().drawn);
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Characters, Utf8Units, ::testing::ValuesIn(kUtf8Units),
                         testing_support::CaseNames(kUtf8Units, &Utf8UnitCase::what));

} // namespace
