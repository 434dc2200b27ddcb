// What the search asks of a reading: the bytes a character takes in it, which read back as one
// unit that looks like the character, for every character of Unicode; and a table of the bytes
// themselves.
#include "glyphs/charcode.h"
#include "tests/support/case_names.h"
#include "tests/text/every_reading.h"
#include "text/textblock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using reading_testing::kReadings;
using reading_testing::ReadingCase;

class EveryCharacter : public testing::TestWithParam<ReadingCase> {};

// Whatever bytes a reading gives a character are one unit of it, a character, that looks like
// the character; the characters that the reading has no bytes for are counted, so that a reading
// that had none for all would not pass.
TEST_P(EveryCharacter, ReadsBackAsOneUnitThatLooksLikeIt) {
    const TEXTREADING reading = GetParam().reading;
    std::vector<std::uint16_t> drawn(256);
    MakeDrawnCodes(drawn.data());
    int held = 0;
    for (char32_t ch = 0; ch <= 0x10FFFF; ch++) {
        unsigned char bytes[4];
        const int count = CharacterBytes(reading, ch, bytes);
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 4);
        if (count == 0 || ch == U'\r' || ch == U'\n')
            continue;
        held++;
        TEXTBLOCK block;
        DivideTextBlock(reading, bytes, count, 0, 0, &block);
        ASSERT_EQ(block.charStarts, 1u) << std::hex << static_cast<unsigned>(ch);
        ASSERT_EQ(block.lineEnds, 0u) << std::hex << static_cast<unsigned>(ch);
        ASSERT_EQ(UnitEnd(&block, 0), count) << std::hex << static_cast<unsigned>(ch);
        ASSERT_EQ(UnitLook(reading, bytes, count, drawn.data()), CharacterLook(ch, drawn.data()))
            << std::hex << static_cast<unsigned>(ch);
    }
    EXPECT_GT(held, 7000) << "ASCII and GB2312 at least";
}

INSTANTIATE_TEST_SUITE_P(Readings, EveryCharacter, testing::ValuesIn(kReadings),
                         testing_support::CaseNames(kReadings, &ReadingCase::what));

struct BytesCase {
    const char* what;
    TEXTREADING reading;
    char32_t character;
    std::string bytes; // empty: the reading has none for it
};

class CharacterBytesOf : public testing::TestWithParam<BytesCase> {};

TEST_P(CharacterBytesOf, TheReading) {
    const BytesCase& c = GetParam();
    unsigned char bytes[4];
    const int count = CharacterBytes(c.reading, c.character, bytes);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)),
              c.bytes);
}

const BytesCase kBytesCases[] = {
    {"ASCII in GB2312", READ_GB2312, U'A', "A"},
    {"a hanzi in GB2312", READ_GB2312, U'\u4E2D', "\xD6\xD0"},
    {"a pinyin letter in GB2312", READ_GB2312_LF, U'\u0101', "\xA8\xA1"},
    {"the dash as today's texts write it in GB2312", READ_GB2312, U'\u2014', "\xA1\xAA"},
    {"a traditional hanzi GB2312 lacks", READ_GB2312, U'\u5011', ""},
    {"a character beyond the plane in GB2312", READ_GB2312, U'\U0001F600', ""},
    {"ASCII in UTF-8", READ_UTF8, U'a', "a"},
    {"two bytes in UTF-8", READ_UTF8, U'\u0101', "\xC4\x81"},
    {"three in UTF-8", READ_UTF8_MARKED, U'\u9555', "\xE9\x95\x95"},
    {"the last of the plane", READ_UTF8, U'\uFFFF', "\xEF\xBF\xBF"},
    {"four beyond it", READ_UTF8, U'\U0001F600', "\xF0\x9F\x98\x80"},
    {"the last character", READ_UTF8, U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    {"a surrogate is none", READ_UTF8, U'\xD800', ""},
    {"nor past the last", READ_UTF8, static_cast<char32_t>(0x110000), ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharacterBytesOf, testing::ValuesIn(kBytesCases),
                         testing_support::CaseNames(kBytesCases, &BytesCase::what));

} // namespace
