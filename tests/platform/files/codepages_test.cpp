// Text between GB2312 and UTF-8 through UTF-16, as the program converts what it copies out and
// what is typed or pasted in.
#include "platform/win.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts in two steps: a call without a buffer asks for the length, and a second one fills a
// string of just that length and must report the same count. A failed conversion gives an empty
// string, as an empty input does.
std::u16string ToWide(UINT codePage, const std::string& bytes, DWORD flags = 0) {
    const int count = MultiByteToWideChar(codePage, flags, bytes.data(),
                                          static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(count), u'\0');
    if (count > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      wide.data(), count),
                  count);
    }
    return wide;
}

// Works in the same two steps as ToWide, the other way. usedDefault is written on every call, also
// when nothing was converted.
std::string ToBytes(UINT codePage, const std::u16string& wide, bool* usedDefault) {
    BOOL used = FALSE;
    const int count = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, &used);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    if (count > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                      bytes.data(), count, nullptr, &used),
                  count);
    }
    *usedDefault = used != FALSE;
    return bytes;
}

struct ToWideCase {
    const char* what;
    UINT codePage;
    std::string bytes;
    std::u16string wide;
};

// Each byte that fits no GB2312 character gives one U+FFFD, and reading goes on after it: AA A1
// gives two, a lead byte at the end gives one. Some literals are split in two because \x80B would
// be read as a single escape.
const ToWideCase kToWide[] = {
    {"a hanzi of GB2312", CP_GB2312, "\xB0\xA1", u"\u554A"},
    {"ASCII stays ASCII", CP_GB2312, "A b\r\n", u"A b\r\n"},
    {"a full-width letter", CP_GB2312, "\xA3\xC1", u"\uFF21"},
    {"a byte that begins no character", CP_GB2312,
     "A\x80"
     "B",
     u"A\uFFFDB"},
    {"a code GB2312 leaves empty", CP_GB2312, "\xAA\xA1", u"\uFFFD\uFFFD"},
    {"a lead byte cut off at the end", CP_GB2312, "A\xB0", u"A\uFFFD"},
    {"UTF-8 of three bytes", CP_UTF8, "\xE5\x95\x8A", u"\u554A"},
    {"UTF-8 beyond the first plane", CP_UTF8, "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"invalid UTF-8", CP_UTF8,
     "a\xFF"
     "b",
     u"a\uFFFDb"},
};

class ToWideCases : public ::testing::TestWithParam<ToWideCase> {};

TEST_P(ToWideCases, GiveTheCharacters) {
    EXPECT_EQ(ToWide(GetParam().codePage, GetParam().bytes), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ToWideCases, ::testing::ValuesIn(kToWide),
                         testing_support::CaseNames(kToWide, &ToWideCase::what));

TEST(CodePages, GB2312ToUtf8AndBack) {
    bool used = true;
    // Each hanzi takes two bytes in GB2312 and three in UTF-8, so these five bytes become seven.
    EXPECT_EQ(ToBytes(CP_UTF8, ToWide(CP_GB2312, "\xC4\xE3\xBA\xC3!"), &used),
              "\xE4\xBD\xA0\xE5\xA5\xBD!");
    EXPECT_FALSE(used);
    EXPECT_EQ(ToBytes(CP_GB2312, ToWide(CP_UTF8, "\xE4\xBD\xA0\xE5\xA5\xBD!"), &used),
              "\xC4\xE3\xBA\xC3!");
    EXPECT_FALSE(used);
}

TEST(CodePages, ACharacterWithoutACodeGivesTheDefaultAndSaysSo) {
    bool used = false;
    // U+1F600 is two UTF-16 units, yet it gives a single question mark: a surrogate pair counts as
    // one character.
    EXPECT_EQ(ToBytes(CP_GB2312, u"a\U0001F600b\u20ACc", &used), "a?b?c");
    EXPECT_TRUE(used);
}

TEST(CodePages, FailuresGiveZero) {
    char16_t room[4];
    const std::string invalid = "a\x80";
    EXPECT_EQ(MultiByteToWideChar(CP_GB2312, MB_ERR_INVALID_CHARS, invalid.data(), 2, room, 4), 0)
        << "an invalid byte with MB_ERR_INVALID_CHARS";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, room, 4), 0) << "a code page it does not read";
    // Six characters do not fit into four places, and the result is 0, not a count of those that
    // would fit.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcdef", 6, room, 4), 0) << "no room";
    // A length of -1 takes the text up to and including its NUL, so 3 + 1 units just fill the
    // buffer.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, room, 4), 4) << "with its NUL";
    EXPECT_EQ(room[3], u'\0');
}

} // namespace
