// The readings beyond GB2312 and UTF-8: texts whose characters are known by construction, each
// written in every encoding that can hold it (by the system's iconv), read unit by unit and laid
// out just as their UTF-8 twin; and the choice of GBK or Big5 at its edges.
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "platform/bytestream.h"
#include "tests/support/case_names.h"
#include "tests/support/encoded_text.h"
#include "tests/support/temp_file.h"
#include "text/readingchoice.h"
#include "text/textreading.h"
#include "text/textunit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_support::EncodedText;

// One way to write a text as a file: the body is converted by the iconv name, the mark is put
// before it, and the result is read with the given reading.
struct Encoding {
    const char* what;
    const char* iconvName; // as iconv names it
    // Bytes written before the converted body; when empty, the test makes no check of the
    // automatic choice.
    std::string mark;
    TEXTREADING reading;
};

const Encoding kEncodings[] = {
    {"GB18030", "GB18030", "", READ_GBK},
    {"GB18030 with the mark", "GB18030", "\x84\x31\x95\x33", READ_GBK_MARKED},
    {"Big5", "BIG5", "", READ_BIG5},
    {"UTF-16 LE", "UTF-16LE", "", READ_UTF16LE},
    {"UTF-16 LE with the mark", "UTF-16LE", "\xFF\xFE", READ_UTF16LE_MARKED},
    {"UTF-16 BE", "UTF-16BE", "", READ_UTF16BE},
    {"UTF-16 BE with the mark", "UTF-16BE", "\xFE\xFF", READ_UTF16BE_MARKED},
};

struct TextCase {
    const char* what;
    std::string utf8;
    // With seven encodings listed, 7 means that all hold the text and 6 that Big5 cannot.
    int encodings; // how many of kEncodings hold it: so that none is left out unnoticed
};

// CR LF, LF and a lone CR all occur, since each encoding must divide them alike. The run of eight
// equal hanzi in the first text fills one screen line of 7 and leaves one character for the next.
const TextCase kTexts[] = {
    {"simplified hanzi outside GB2312",
     "\xE6\x9C\xB1\xE9\x95\x95\xE5\x9F\xBA\xE8\xAF\xB4\xEF\xBC\x9A\xE5\x9B\xA7\xE5\x96\x86"
     "\xE5\xA0\x83\xE7\x8E\xA5\xE6\x98\x87\xE3\x80\x82\r\n"
     "\xE4\xB8\xAD\xE6\x96\x87 abc\n\n\xE5\x96\x86\xE5\x96\x86\xE5\x96\x86\xE5\x96\x86\xE5\x96\x86"
     "\xE5\x96\x86\xE5\x96\x86\xE5\x96\x86\rend",
     6},
    {"traditional hanzi",
     "\xE6\x88\x91\xE5\x80\x91\xE7\x9A\x84\xE8\x87\xBA\xE7\x81\xA3\xEF\xBC\x8C\xE9\xA2\xA8\xE6"
     "\x99\xAF\xE5\x84\xAA\xE7\xBE\x8E\xE3\x80\x82\r\n\xE8\x87\xBA\xE7\x81\xA3 Taiwan\n",
     7},
    {"GB18030's four bytes, in the plane and past it",
     "\xC2\xA5\xC4\x80 \xF0\xA0\x80\x80\xF0\x9F\x98\x80\xE4\xB8\xAD\r\n\xC2\xA5\n", 6},
    {"surrogate pairs among line ends of every kind",
     "\xF0\x9F\x98\x80\r\n\xF0\xA0\x80\x80\r\r\n\xE4\xB8\xAD\xF0\x9F\x98\x80\n", 6},
};

// Each unit as it is read: its kind, its character and how it is drawn.
using Seen = std::tuple<UNITKIND, char32_t, bool, int, bool>;

// Places in the file are left out, because the same character begins at different bytes in each
// encoding. The code pair counts only for a double unit, as 0xD6 << 8 | 0xD0 = 0xD6D0; for others
// 0 stands in its place and the character tells them apart.
std::vector<Seen> UnitsOf(const std::string& path, TEXTREADING reading) {
    std::vector<Seen> units;
    platform::BookFile book(path.c_str());
    BYTESTREAM fp = OpenBookStream(&book);
    TEXTUNIT unit;
    for (UNITKIND kind; (kind = ReadTextUnit(reading, fp, &unit)) != UNIT_END;)
        units.emplace_back(kind, UnitCharacter(&unit), unit.bDouble,
                           unit.bDouble ? unit.ch1 << 8 | unit.ch2 : 0, unit.bNoCode);
    CloseByteStream(fp);
    return units;
}

// The characters of each screen line of the file laid out at the width.
std::vector<std::u32string> ScreensOf(const std::string& path, TEXTREADING reading, int width) {
    // The layout is told only the reading and the width, so the global file name must be set
    // before it.
    std::strcpy(FileName, path.c_str());
    SetLineTableIn(reading, width);
    std::vector<std::u32string> screens;
    BYTESTREAM fp = OpenBookStream(hBookFile);
    for (int k = 0; k < nTotalLine; ++k) {
        std::u32string screen;
        SeekByteStream(fp, fpLine[k]);
        // The last screen line has no successor to bound it; there the end of the text or a line
        // end stops the loop.
        const std::int32_t next = k + 1 < nTotalLine ? fpLine[k + 1] : INT32_MAX;
        TEXTUNIT unit;
        // The unit that stops the loop has already been read from the stream, so each screen line
        // must seek to its own start. In the third text's twin at width 3, characters begin at
        // bytes 0, 2 and 4; the next line starts at 5, and the unit found there is not added.
        while (ReadTextUnit(reading, fp, &unit) == UNIT_CHAR && unit.fpStart < next)
            screen.push_back(UnitCharacter(&unit));
        screens.push_back(screen);
    }
    CloseByteStream(fp);
    return screens;
}

class WideText : public ::testing::TestWithParam<TextCase> {
  protected:
    // The cases lay out books in many readings, so the book's reading is set back after each, also
    // when an expectation failed.
    void TearDown() override { SetBookReading(READ_GB2312); }
    testing_support::TempDir dir;
};

TEST_P(WideText, ReadsAndLaysOutAsItsUtf8Twin) {
    const std::string twin = dir.write("twin", GetParam().utf8);
    const std::vector<Seen> expected = UnitsOf(twin, READ_UTF8);
    int held = 0;
    for (const Encoding& encoding : kEncodings) {
        const std::optional<std::string> body = EncodedText(GetParam().utf8, encoding.iconvName);
        if (!body)
            continue;
        // Counts the encodings that were really compared, as the skip above would otherwise let a
        // failed conversion pass in silence.
        held++;
        const std::string path = dir.write("text", encoding.mark + *body);
        EXPECT_EQ(UnitsOf(path, encoding.reading), expected) << encoding.what;
        // Width 1 puts every character on its own line, 3 and 7 cut within lines, and 64 is wider
        // than any line here, so that only line ends divide.
        for (const int width : {1, 3, 7, 64}) {
            // Laid out before the encoded file, since both use the same global book and line
            // table. This order also leaves the encoded file, not the twin, as the open book for
            // the check of the mark below.
            const auto twinScreens = ScreensOf(twin, READ_UTF8, width);
            EXPECT_EQ(ScreensOf(path, encoding.reading, width), twinScreens)
                << encoding.what << " at " << width;
        }
        if (!encoding.mark.empty()) {
            EXPECT_EQ(ReadingOfBookAs(hBookFile, CHOOSE_AUTOMATIC), encoding.reading)
                << encoding.what << ": chosen by its mark";
        }
    }
    EXPECT_EQ(held, GetParam().encodings);
}

INSTANTIATE_TEST_SUITE_P(Texts, WideText, ::testing::ValuesIn(kTexts),
                         testing_support::CaseNames(kTexts, &TextCase::what));

// Lines of `line` up to exactly `size` bytes, made up with ASCII.
std::string Lines(const std::string& line, std::size_t size) {
    std::string text;
    // The 1 is for the LF, so a line is added only when it fits whole and no character is cut by
    // the padding.
    while (text.size() + line.size() + 1 <= size)
        text += line + "\n";
    text.append(size - text.size(), 'x');
    return text;
}

// Hanzi of GB2312 in lines, ASCII among them: a text every reading of GB2312 reads as written.
std::string Gb2312Lines(std::size_t size) {
    // Each line takes 12 bytes: eight of hanzi, three of ASCII and the LF. For 65536 bytes that
    // makes 5461 lines, 65532 bytes, and four x to fill up.
    return Lines("\xD6\xD0\xCE\xC4\xC4\xE3\xBA\xC3 ab", size);
}

std::string Big5(const char* utf8) {
    // The text must be one Big5 can hold: value() throws otherwise, and the table below calls this
    // before any test runs.
    return EncodedText(utf8, "BIG5").value();
}

std::string Gbk(const char* utf8) {
    return EncodedText(utf8, "GB18030").value();
}

struct ChoiceCase {
    const char* what;
    std::string bytes;
    TEXTREADING reading;
};

const char* const kTraditional =
    "\xE6\x88\x91\xE5\x80\x91\xE7\x9A\x84\xE8\x87\xBA\xE7\x81\xA3\xEF\xBC\x8C\xE9\xA2\xA8\xE6\x99"
    "\xAF\xE5\x84\xAA\xE7\xBE\x8E\xE3\x80\x82";
// The second hanzi, E9 95 95 in UTF-8, lies outside GB2312; without it the converted bytes would
// be plain GB2312.
const char* const kSimplified = "\xE6\x9C\xB1\xE9\x95\x95\xE5\x9F\xBA\xE6\x98\xAF\xE6\x80\xBB"
                                "\xE7\x90\x86\xEF\xBC\x8C\xE4\xBB\x96\xE8\xAF\xB4\xE3\x80\x82";

// The sizes place the deciding bytes around offset 65536. After 61 KiB of lines E9 46 is within
// the part looked at; after 64 KiB it begins just past it and changes nothing. In the cut GBK
// pair, 65533 bytes and E9 46 come first, so 81 is the last byte seen and 40 falls outside; the
// half pair must not count against GBK.
const ChoiceCase kChoices[] = {
    {"GB2312 with one GBK code past 60 KiB", Gb2312Lines(61 << 10) + "\xE9\x46\n", READ_GBK},
    {"GB2312 with one GBK code past 64 KiB", Gb2312Lines(64 << 10) + "\xE9\x46\n", READ_GB2312_LF},
    {"a Big5 text that also fits GBK", Big5(kTraditional), READ_BIG5},
    {"a GBK text of simplified hanzi", Gbk(kSimplified), READ_GBK},
    {"a short Big5 text", Big5("\xE8\x87\xBA\xE7\x81\xA3"), READ_BIG5},
    {"a short GBK text", Gbk("\xE9\x95\x95"), READ_GBK},
    {"UTF-16 LE's mark and nothing else", "\xFF\xFE", READ_UTF16LE_MARKED},
    {"UTF-16 BE's mark and nothing else", "\xFE\xFF", READ_UTF16BE_MARKED},
    {"GB18030's mark and nothing else", "\x84\x31\x95\x33", READ_GBK_MARKED},
    {"UTF-16 without its mark is never chosen", std::string("\x2D\x4E\x87\x65\n\0", 6),
     READ_GB2312_LF},
    {"a GBK pair cut at 64 KiB", Gb2312Lines((64 << 10) - 3) + "\xE9\x46\x81\x40", READ_GBK},
    {"a four-byte character cut at 64 KiB",
     Gb2312Lines((64 << 10) - 6) + "\xE9\x46\x81\x30\x84\x36", READ_GBK},
    {"a Big5 pair cut at 64 KiB", Lines(Big5(kTraditional), (64 << 10) - 1) + "\xA4\x40",
     READ_BIG5},
    {"bytes neither GBK nor Big5 stay GB2312", "\xD6\xD0\xFF\xCE\r\n", READ_GB2312},
};

class WideChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WideChoice, IsMadeFromTheFirst64KiB) {
    testing_support::TempDir dir;
    // The book is opened directly from its path, without the global file name or a layout.
    platform::BookFile book(dir.write("text", GetParam().bytes).c_str());
    EXPECT_EQ(ReadingOfBookAs(&book, CHOOSE_AUTOMATIC), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Files, WideChoice, ::testing::ValuesIn(kChoices),
                         testing_support::CaseNames(kChoices, &ChoiceCase::what));

} // namespace
