// Copy of the marked text: the file's characters as UTF-8 on the clipboard and the primary
// selection, character for character as the screen shows them and as the unit reader reads
// them in every reading, a selection too large refused with a message box that says so, and a
// long copy stopped by Escape.
#include "document/copytext.h"
#include "layout/document.h"
#include "layout/openbook.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/handle_counts.h"
#include "platform/layer/layer_start.h"
#include "tests/support/case_names.h"
#include "tests/support/dice.h"
#include "tests/support/message_box_text.h"
#include "tests/support/program_state.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_file.h"
#include "tests/support/white_window_class.h"
#include "text/readingchoice.h"
#include "text/textunit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the program's copy on a headless backend. A test opens a file, marks a stretch of its
// bytes, calls CopyMarkedText and looks at what the backend then holds as clipboard, primary
// selection and beeps. TearDown checks after each test that no global memory block is left.
class Copy : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        // The pointer has to be taken before the move into StartLayer, which leaves the local
        // unique_ptr empty. The layer owns the backend from then on, so backend_ is not to be
        // deleted here, nor used after StopLayer.
        backend_ = backend.get();
        platform::StartLayer(std::move(backend));
        // A known text to start from: a test that expects no copy looks for this word, and so
        // tells an untouched clipboard from one that was emptied.
        backend_->setClipboardText("before");
    }
    void TearDown() override {
        // Counted while the layer still runs. A copy that is refused or stopped has to let go of
        // its text just as one that succeeds, so this check belongs to the failing cases too.
        EXPECT_EQ(platform::CountHandles().globalBlocks, 0u) << "a block was left behind";
        platform::StopLayer();
        testing_support::ResetProgramState();
    }
    // Sets the globals an Open would leave behind: the name, the open flag and the file itself. It
    // chooses no reading, so a test of another reading calls SetBookReading itself, before or
    // after this.
    void openFile(const std::string& path) {
        std::strcpy(FileName, path.c_str());
        FileOpen = 1;
        SetBookFile(OpenBookFile(FileName));
    }
    // Copy of the bytes from..to of a file holding `bytes`.
    std::string copied(const std::string& bytes, std::int32_t from, std::int32_t to) {
        // from and to are byte offsets into the file, to being the first byte not marked. In a
        // file of "abc", 0 and 3 mark all of it, and 1 and 1 mark nothing.
        openFile(dir.write("text.gb", bytes));
        SetMark(from, to);
        CopyMarkedText(HWND{});
        // Checked on refused copies too, so the two must agree whether the text was replaced or
        // left alone.
        EXPECT_EQ(backend_->primarySelection(), backend_->clipboardText());
        return backend_->clipboardText();
    }

    testing_support::TempDir dir;
    platform::HeadlessBackend* backend_ = nullptr;
};

// One row of a table: the file's bytes and the UTF-8 that copying all of them gives. The strings
// carry their own length, so a row with a NUL inside must be built with an explicit count; a plain
// literal would end at the NUL.
struct ConversionCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// Rows for the GB2312 reading with CR pairs. There a CR takes the next byte with it whatever that
// is: a, CR D6, b, CR x gives "a\nb\n", and the x is gone. A two-byte code without a character
// gives one U+FFFD, while a lead byte or CR cut off by the file's end gives nothing. Some literals
// are split because a hex escape would otherwise swallow a following letter such as b as one more
// digit.
const ConversionCase kConversions[] = {
    {"hanzi", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
    {"ASCII stays ASCII", "Hello, 1+1=2!", "Hello, 1+1=2!"},
    {"full-width forms stay full-width", "\xA3\xC1\xA3\xA1", "\xEF\xBC\xA1\xEF\xBC\x81"},
    {"symbols and Greek", "\xA1\xA3\xA6\xC1", "\xE3\x80\x82\xCE\xB1"},
    {"the dash, middle dot and wave dash copy as GB2312 decodes them", "\xA1\xAA\xA1\xA4\xA1\xAB",
     "\xE2\x80\x95\xE3\x83\xBB\xEF\xBD\x9E"},
    {"CR LF is a line end", "a\r\nb\r\n", "a\nb\n"},
    {"a CR pair of any second byte is a line end",
     "a\r\xD6"
     "b\rx",
     "a\nb\n"},
    {"a lone LF stays", "a\nb", "a\nb"},
    {"a byte below the lead bytes is no character", "a\x80\xA0z", "a\xEF\xBF\xBD\xEF\xBF\xBDz"},
    {"a lead byte with an ASCII second byte is one character",
     "\xD6"
     "A"
     "b",
     "\xEF\xBF\xBD"
     "b"},
    {"a code without a character takes nothing of the next", "\xAA\xA1\xB0\xA1\xFF\xA1\xB0\xA1",
     "\xEF\xBF\xBD\xE5\x95\x8A\xEF\xBF\xBD\xE5\x95\x8A"},
    {"a NUL would end the text", std::string("a\0b", 3),
     "a\xEF\xBF\xBD"
     "b"},
    {"a lead byte cut off by the end", "a\xD6\xD0\xD6", "a\xE4\xB8\xAD"},
    {"a CR cut off by the end", "ab\r", "ab"},
};

// Takes everything from Copy and adds the row. It sets no reading, so it counts on READ_GB2312
// being in force, which the fixtures that change the reading put back.
class Conversion : public Copy, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, GivesTheFilesCharactersAsUtf8) {
    const ConversionCase& c = GetParam();
    // The mark runs over the whole file, so how its last bytes are treated, whole or cut off, is
    // part of what each row checks.
    EXPECT_EQ(copied(c.bytes, 0, static_cast<std::int32_t>(c.bytes.size())), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) {
                             // GoogleTest takes no blanks or punctuation in a case's name, and
                             // these descriptions have both, so they go through CaseName. Two rows
                             // of one table must not end up with the same name.
                             return testing_support::CaseName(info.param.what);
                         });

// A file of another reading, read as an Open would choose: its text as UTF-8 all the same.
const ConversionCase kOtherReadings[] = {
    {"GB2312 with LF line ends", "\xD6\xD0\n\xCE\xC4\n", "\xE4\xB8\xAD\n\xE6\x96\x87\n"},
    {"UTF-8 as it is", "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9",
     "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9"},
    {"UTF-8 without a GB2312 code, past U+FFFF too", "\xEA\xB0\x80\xF0\x9F\x98\x80",
     "\xEA\xB0\x80\xF0\x9F\x98\x80"},
    {"UTF-8 line ends: CR LF, a lone CR, LF", "\xE4\xB8\xAD\r\na\rb\nc", "\xE4\xB8\xAD\na\nb\nc"},
    {"UTF-8's dash, middle dot and wave dash as written, today's or GB2312's",
     "\xE2\x80\x94\xC2\xB7\xE3\x80\x9C\xE2\x80\x95\xE3\x83\xBB\xEF\xBD\x9E",
     "\xE2\x80\x94\xC2\xB7\xE3\x80\x9C\xE2\x80\x95\xE3\x83\xBB\xEF\xBD\x9E"},
    {"the byte order mark is no part of the text", "\xEF\xBB\xBF\xE4\xB8\xAD", "\xE4\xB8\xAD"},
    {"each byte that is no character is U+FFFD", "\xEF\xBB\xBF\xFF\xE4\xB8z",
     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},
    {"a NUL in UTF-8 would end the text too", std::string("\xE4\xB8\xAD\0b", 5),
     "\xE4\xB8\xAD\xEF\xBF\xBD"
     "b"},
    {"GB18030 past the plane as itself, a lone lead as U+FFFD",
     "\x84\x31\x95\x33\x95\x32\x82\x36\xE9\x46\x81 z",
     "\xF0\xA0\x80\x80\xE9\x95\x95\xEF\xBF\xBD z"},
    {"UTF-16 LE: a surrogate pair one character, an unpaired one U+FFFD, a lone CR a line end",
     std::string("\xFF\xFE\x3D\xD8\x00\xDE\x00\xDC"
                 "a\0\r\0b\0\r\0\n\0c",
                 19),
     "\xF0\x9F\x98\x80\xEF\xBF\xBD"
     "a\nb\n\xEF\xBF\xBD"},
    {"UTF-16 BE", std::string("\xFE\xFF\x4E\x2D\0\n\x00z", 8), "\xE4\xB8\xAD\nz"},
};

// For rows whose reading is chosen from their bytes. In the UTF-16 LE row the last byte, a c
// without its second half, gives U+FFFD, unlike a GB2312 lead cut off by the end, which gives
// nothing.
class OtherReading : public Copy, public ::testing::WithParamInterface<ConversionCase> {
  protected:
    void TearDown() override {
        // The reading is global and would outlast the test; Conversion and the plain Copy tests
        // rely on finding GB2312. The base class's TearDown must still be called by hand, since
        // this override takes its place.
        SetBookReading(READ_GB2312);
        Copy::TearDown();
    }
};

TEST_P(OtherReading, GivesTheFilesCharactersAsUtf8) {
    const ConversionCase& c = GetParam();
    // Written here so that the reading can be chosen from the file's bytes. copied() writes the
    // same bytes under the same name again, so the choice still fits the file it opens.
    platform::BookFile book(dir.write("text.gb", c.bytes).c_str());
    SetBookReading(ReadingOfBookAs(&book, CHOOSE_AUTOMATIC));
    // Ends the test if the row's bytes were taken for plain GB2312 after all: the row would then
    // say nothing about another reading.
    ASSERT_NE(FileReading, READ_GB2312);
    EXPECT_EQ(copied(c.bytes, 0, static_cast<std::int32_t>(c.bytes.size())), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherReading, ::testing::ValuesIn(kOtherReadings),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.what);
                         });

TEST_F(Copy, TakesOnlyTheMarkedCharacters) {
    const std::string bytes = "ab\xD6\xD0\r\ncd";
    // The hanzi lies at bytes 2 and 3, the CR LF at 4 and 5. The mark from 1 to 7 therefore begins
    // at b and ends after c, and its two line end bytes come out as one LF.
    EXPECT_EQ(copied(bytes, 2, 4), "\xE4\xB8\xAD");
    EXPECT_EQ(copied(bytes, 1, 7), "b\xE4\xB8\xAD\nc");
}

TEST_F(Copy, NothingMarkedOrNoFileLeavesTheClipboard) {
    EXPECT_EQ(copied("abc", 1, 1), "before");
    // The file itself is still held and the mark is not empty, so it is the cleared flag alone
    // that must keep the copy from happening.
    FileOpen = 0;
    SetMark(0, 2);
    CopyMarkedText(HWND{});
    EXPECT_EQ(backend_->clipboardText(), "before");
    // Having nothing to copy is no error: neither of the two calls may beep.
    EXPECT_EQ(backend_->beeps(), 0);
}

TEST_F(Copy, MoreThan64MiBIsRefusedWithAMessageThatSaysSo) {
    const std::string path = (dir.path() / "large.gb").string();
    // Zeros up to cbMostCopied, then "tail". The file is sparse, so its size need not be written
    // out in full.
    testing_support::WriteSparseFile(path, cbMostCopied + 64, {{cbMostCopied, "tail"}});
    openFile(path);
    std::string caption, said;
    // Queued beforehand, because CopyMarkedText does not return until its message box is closed.
    // The step runs while the box is up, reads its caption and text, and closes it with Return.
    backend_->addStep([&](platform::HeadlessBackend& b) {
        const HWND box = platform::WindowOfNative(b.keyboardWindow());
        caption = testing_support::WindowTextOf(box);
        said = testing_support::MessageBoxText(box);
        b.key(VK_RETURN);
    });
    // Two bytes over the limit.
    SetMark(0, cbMostCopied + 2);
    CopyMarkedText(HWND{});
    // No step left means that the box did come up and was read; otherwise caption and said would
    // still be empty.
    EXPECT_EQ(backend_->stepsLeft(), 0u) << "a message box waited for the reader";
    EXPECT_EQ(backend_->closeRequests(), 0);
    EXPECT_EQ(caption, "Vantrel");
    EXPECT_NE(said.find("too long to copy"), std::string::npos) << said;
    EXPECT_NE(said.find("64 MiB"), std::string::npos) << said;
    EXPECT_EQ(backend_->beeps(), 1);
    EXPECT_EQ(backend_->clipboardText(), "before");
    // One byte less than the limit from the other end goes.
    SetMark(2, cbMostCopied + 2);
    // The mark now runs from 2 to cbMostCopied + 2, which is exactly cbMostCopied bytes: a mark as
    // long as the limit is still copied.
    CopyMarkedText(HWND{});
    // The backend counts beeps over the whole test, so a count still at 1 means that the second
    // copy added none.
    EXPECT_EQ(backend_->beeps(), 1);
    const std::string& text = backend_->clipboardText();
    // The mark holds cbMostCopied - 2 NULs, each copied as the three bytes of U+FFFD, and then
    // "ta". An ASSERT, since the substr below needs at least five bytes to step back over.
    ASSERT_EQ(text.size(), 3u * (cbMostCopied - 2) + 2);
    EXPECT_EQ(text.substr(text.size() - 5), "\xEF\xBF\xBDta");
}

TEST_F(Copy, AClipboardLeftOpenBeepsAndLetsTheTextGo) {
    // The test itself holds the clipboard open, so the copy cannot open it. The text made ready by
    // then must be freed, which TearDown's count of blocks checks.
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(copied("abc", 0, 3), "before");
    EXPECT_EQ(backend_->beeps(), 1);
    CloseClipboard();
}

// The text of a file of every reading, longer than a megabyte, made of the bytes each reading
// finds hard (codes without a character, leads with what they cannot take, characters cut by
// the end, stray bytes that put UTF-16 out of step), copied in stretches that begin and end
// anywhere: each the same, byte for byte, as the characters the unit reader reads one by one.
std::string Utf8Of(char32_t ch) {
    // Encoded by hand here, so that the expected text does not come from the code under test.
    std::string bytes;
    if (ch < 0x80) {
        bytes += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // For U+00E9 the upper bits are 3 and the lower six 0x29, which gives C3 A9.
        bytes += static_cast<char>(0xC0 | ch >> 6);
        bytes += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        // For U+4E2D the three parts are 4, 0x38 and 0x2D, which gives E4 B8 AD.
        bytes += static_cast<char>(0xE0 | ch >> 12);
        bytes += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        // For U+1F600 the parts are 0, 0x1F, 0x18 and 0, which gives F0 9F 98 80.
        bytes += static_cast<char>(0xF0 | ch >> 18);
        bytes += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return bytes;
}

// The marked text as the unit reader reads it, from `from` as if a unit began there.
std::string UnitWiseText(TEXTREADING reading, std::int32_t from, std::int32_t to) {
    std::string text;
    // A stream of its own on the file that openFile put in hBookFile, so a book must be open
    // before this is called.
    BYTESTREAM fp = OpenBookStream(hBookFile);
    SeekByteStream(fp, from);
    TEXTUNIT unit;
    // A unit belongs to the text if it starts before to, even where it ends beyond it. A mark that
    // ends in the middle of a hanzi thus takes the whole hanzi, and the copy has to do the same.
    while (ReadTextUnit(reading, fp, &unit) != UNIT_END && unit.fpStart < to) {
        const char32_t ch = UnitCharacter(&unit);
        // UnitCharacter gives 0 for a unit without a character, a NUL among them; the copy writes
        // U+FFFD for these.
        text += Utf8Of(ch != 0 ? ch : U'\uFFFD');
    }
    CloseByteStream(fp);
    return text;
}

// Code units of UTF-16, either way round.
std::string Units(bool bigEnd, const std::vector<unsigned>& units) {
    std::string bytes;
    for (const unsigned unit : units) {
        // 0x4E2D becomes 4E 2D with the big end first and 2D 4E the other way. Units are expected
        // to fit 16 bits; higher bits would be dropped by the casts.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEnd ? high : low;
        bytes += bigEnd ? low : high;
    }
    return bytes;
}

std::vector<std::string> Utf16Pieces(bool bigEnd) {
    // Characters around the points where UTF-8 grows by a byte (U+07FF and U+0800), line ends, a
    // NUL, the byte order mark inside the text, surrogate pairs and each half of a pair alone. The
    // run of eight units gives the copy a longer stretch of plain text.
    std::vector<std::string> pieces;
    // Vectors, not initializer lists: a list's array would end with the full expression that
    // makes the outer vector, before the loop reads it.
    for (const auto& units : std::vector<std::vector<unsigned>>{
             {0x4E2D},
             {0x6587},
             {0x0041},
             {0x00E9},
             {0x07FF},
             {0x0800},
             {0xFFFD},
             {0xFEFF},
             {0x0000},
             {0x000D},
             {0x000A},
             {0x000D, 0x000A},
             {0xD83D, 0xDE00},
             {0xDBFF, 0xDFFF},
             {0xD800},
             {0xDC00},
             {0x4E2D, 0x6587, 0x4E2D, 0x6587, 0x4E2D, 0x6587, 0x4E2D, 0x6587}})
        pieces.push_back(Units(bigEnd, units));
    return pieces;
}

// Plain bytes in every reading, UTF-16 too, where a piece of odd length shifts all that follows by
// half a unit. The NUL is built by count because the literal "\0" would make an empty string.
const std::vector<std::string> kLineEnds = {
    "\r\n", "\r", "\n", "\r\r\n\n", "ab", "z", std::string(1, '\0')};

// Whole codes mixed with leads followed by an ASCII letter or a CR, and a CR followed by a lead.
// The same pieces serve both GB2312 readings, which differ in what a CR does to the byte after it.
const std::vector<std::string> kGb2312Pieces = {"\xD6\xD0",
                                                "\xCE\xC4",
                                                "\xB0\xA1",
                                                "\xA1\xA1",
                                                "\xA1\xAA",
                                                "\xA6\xC1",
                                                "\xA8\xA6",
                                                "\xAA\xA1",
                                                "\xD7\xFA",
                                                "\xD6"
                                                "A",
                                                "\xD6\x0D",
                                                "\x0D\xD6",
                                                "\x80",
                                                "\xA0",
                                                "\xFF\xFF",
                                                "\xFE\xFE"};
// Sound sequences next to ones just outside the rules: E0 A0 80 is the lowest three-byte form and
// E0 9F BF is overlong; F4 8F BF BF is U+10FFFF and F4 90 80 80 lies past it. ED A0 80 would be a
// surrogate.
const std::vector<std::string> kUtf8Pieces = {"\xE4\xB8\xAD",
                                              "\xC3\xA9",
                                              "\xF0\x9F\x98\x80",
                                              "\xE4\xB8",
                                              "\xC0\x80",
                                              "\xED\xA0\x80",
                                              "\xEF\xBB\xBF",
                                              "\xE0\xA0\x80",
                                              "\xE0\x9F\xBF",
                                              "\xF4\x8F\xBF\xBF",
                                              "\xF4\x90\x80\x80",
                                              "\x80",
                                              "\xBF",
                                              "\xFF",
                                              "\xF8\x88\x80\x80\x80"};
// Two-byte and four-byte codes, and four-byte ones broken off after two or three bytes. 90 30 81
// 30 is U+10000 and E3 32 9A 35 is U+10FFFF, with the code after it standing for nothing.
const std::vector<std::string> kGbkPieces = {"\x81\x40",
                                             "\xFE\xFE",
                                             "\xD6\xD0",
                                             "\xFE\x51",
                                             "\x81\x30\x81\x30",
                                             "\x84\x31\xA4\x39",
                                             "\x84\x31\xA5\x30",
                                             "\x90\x30\x81\x30",
                                             "\xE3\x32\x9A\x35",
                                             "\xE3\x32\x9A\x36",
                                             "\x95\x32\x82\x36",
                                             "\x81\x7F",
                                             "\x81\x30",
                                             "\x81\x30\x81",
                                             "\x80",
                                             "\xFF"};
// A Big5 second byte is 40 to 7E or A1 to FE, so A4 7F and A4 A0 lie in the gap and A4 40 and A4
// A1 at its far sides.
const std::vector<std::string> kBig5Pieces = {"\xA4\x40", "\xC6\x7E", "\xF9\xD5",
                                              "\x81\x40", "\xA4\x7F", "\xA4\xA0",
                                              "\xA4\xA1", "\x80",     "\xFF"};

struct ReadingText {
    const char* what;
    TEXTREADING reading;
    std::string mark; // the byte order mark the file begins with
    std::vector<std::string> pieces;
    std::string tail; // how the file ends
};

// One row for each reading. A reading's number also seeds its random bytes, so two rows of the
// same reading would get the same sequence of throws.
const ReadingText kReadingTexts[] = {
    {"GB2312 with CR pairs", READ_GB2312, "", kGb2312Pieces, "\xD6"},
    {"GB2312 with LF line ends", READ_GB2312_LF, "", kGb2312Pieces, "\r"},
    {"UTF-8", READ_UTF8, "", kUtf8Pieces, "\xE4\xB8"},
    {"UTF-8 with its mark", READ_UTF8_MARKED, "\xEF\xBB\xBF", kUtf8Pieces, "\xF0\x9F\x98"},
    {"GBK", READ_GBK, "", kGbkPieces, "\x81\x30\x81"},
    {"GB18030 with its mark", READ_GBK_MARKED, "\x84\x31\x95\x33", kGbkPieces, "\x81"},
    {"Big5", READ_BIG5, "", kBig5Pieces, "\xA4"},
    {"UTF-16 LE", READ_UTF16LE, "", Utf16Pieces(false), "\x3D\xD8"},
    {"UTF-16 LE with its mark", READ_UTF16LE_MARKED, "\xFF\xFE", Utf16Pieces(false), "A"},
    {"UTF-16 BE", READ_UTF16BE, "", Utf16Pieces(true), "\xD8\x3D"},
    {"UTF-16 BE with its mark", READ_UTF16BE_MARKED, "\xFE\xFF", Utf16Pieces(true), "A"},
};

class CopyInEveryReading : public Copy, public ::testing::WithParamInterface<ReadingText> {
  protected:
    void TearDown() override {
        // Put back for the tests that set no reading of their own.
        SetBookReading(READ_GB2312);
        Copy::TearDown();
    }
};

TEST_P(CopyInEveryReading, CopiesWhatTheUnitReaderReads) {
    const ReadingText& c = GetParam();
    // Seeded by the reading alone, so that a failure comes back with the same bytes on the next
    // run.
    random_walk::Dice dice(static_cast<unsigned>(c.reading) + 1);
    std::string bytes = c.mark;
    // At least 1 MiB and 4096 bytes. About one throw in ten adds a random byte, and a fifth of the
    // others a line end piece, so broken sequences turn up throughout the file and at no fixed
    // distance.
    while (bytes.size() < (1u << 20) + 4096)
        if (dice.percent(10))
            bytes += static_cast<char>(dice.below(256));
        else
            bytes += dice.pick(dice.percent(20) ? kLineEnds : c.pieces);
    bytes += c.tail;
    openFile(dir.write("text", bytes));
    // Set outright, not chosen from the bytes: random content like this could well be taken for
    // another reading.
    SetBookReading(c.reading);
    const auto size = static_cast<std::int32_t>(bytes.size());
    // The whole file, and the file without its first and last byte, which can begin inside a
    // character or the byte order mark. Three more long stretches and six short ones follow,
    // eleven in all.
    std::vector<std::pair<std::int32_t, std::int32_t>> stretches = {{0, size}, {1, size - 1}};
    for (int i = 0; i < 3; i++)
        stretches.emplace_back(dice.below(1000), size - dice.below(1000));
    for (int i = 0; i < 6; i++) {
        const std::int32_t from = dice.below(size);
        // At least one byte long, because an empty mark would leave "before" on the clipboard, and
        // cut at the file's end, which a start near it could overshoot.
        stretches.emplace_back(from, std::min(size, from + 1 + dice.below(300)));
    }
    for (const auto& [from, to] : stretches) {
        // Without this, a copy that did nothing could pass on the text of the stretch before.
        backend_->setClipboardText("before");
        SetMark(from, to);
        CopyMarkedText(HWND{});
        const std::string expected = UnitWiseText(c.reading, from, to);
        const std::string& text = backend_->clipboardText();
        // The form with both ends given stops at the shorter text. Equal texts are those where
        // both iterators reach their end, and a failure reports offsets and sizes, not a megabyte
        // of text.
        const auto differ =
            std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
        ASSERT_TRUE(differ.first == text.end() && differ.second == expected.end())
            << "bytes " << from << " to " << to << ": " << text.size() << " bytes copied, "
            << expected.size() << " read, first unlike at " << (differ.first - text.begin());
    }
    EXPECT_EQ(backend_->beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Readings, CopyInEveryReading, ::testing::ValuesIn(kReadingTexts),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.what);
                         });

// A long copy shows the wait cursor, and keys pressed before it has read the file (here all at
// once, before it begins) are looked at as it goes: Escape stops it, leaving the clipboard as it
// was; any other key reaches the window once the copy is over.
struct KeysCase {
    const char* what;
    std::vector<int> keys;
    // Marked from the start of the file.
    std::int32_t cbMarked;
    bool copied;
    // In the order in which they were pressed; the Escape that stops the copy is used up and not
    // among them.
    std::vector<int> keysLeft;
};

// The two rows with Escape mark as much as a copy may hold, the one that runs to its end 3 MiB.
const KeysCase kKeysDuringCopy[] = {
    {"Escape stops a copy of 64 MiB", {VK_ESCAPE}, cbMostCopied, false, {}},
    {"keys before Escape reach the window after the stop",
     {VK_DOWN, 'A', VK_ESCAPE},
     cbMostCopied,
     false,
     {VK_DOWN, 'A'}},
    {"other keys let the copy run and reach the window after it",
     {'A', VK_NEXT},
     3 << 20,
     true,
     {'A', VK_NEXT}},
};

// The test takes the keys off the queue itself and dispatches none, so the window needs no
// handling of its own.
LRESULT KeysWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class KeysDuringCopy : public Copy, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeysDuringCopy, EscapeStopsItAndOtherKeysWait) {
    const KeysCase& c = GetParam();
    testing_support::RegisterWhiteWindowClass("CopyKeys", KeysWindowProc);
    // Unlike the other tests, this one needs a real window, for the keys to be queued for and for
    // the copy to look for them.
    const HWND hwnd = CreateWindow("CopyKeys", "Copy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                   200, nullptr, nullptr, kProgramInstance, nullptr);
    ASSERT_TRUE(hwnd);
    const std::string path = (dir.path() / "huge.gb").string();
    testing_support::WriteSparseFile(path, cbMostCopied, {{0, "\xD6\xD0"}});
    openFile(path);
    // All waiting in the queue before the copy starts, so the outcome does not hang on timing.
    for (const int key : c.keys)
        backend_->key(key);
    SetMark(0, c.cbMarked);
    CopyMarkedText(hwnd);
    using Cursor = platform::Backend::Cursor;
    // Exactly two changes in every row: the arrow must come back after a stopped copy as well as
    // after a finished one.
    EXPECT_EQ(backend_->cursorsSet(), (std::vector<Cursor>{Cursor::Wait, Cursor::Arrow}));
    EXPECT_EQ(backend_->beeps(), 0);
    if (c.copied) {
        // The NULs after the hanzi are no characters.
        EXPECT_EQ(backend_->clipboardText().size(), 3u + 3u * (c.cbMarked - 2));
        EXPECT_EQ(backend_->clipboardText().substr(0, 3), "\xE4\xB8\xAD");
    } else {
        // Compared whole, never printed: a copy that ran on is 192 MB.
        EXPECT_TRUE(backend_->clipboardText() == "before")
            << backend_->clipboardText().size() << " bytes copied";
        EXPECT_TRUE(backend_->primarySelection() == "before");
    }
    std::vector<int> keysLeft;
    MSG msg;
    // Limited to key presses for this window, so that other messages do not get into the list. It
    // ends when none is left.
    while (PeekMessage(&msg, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        keysLeft.push_back(static_cast<int>(msg.wParam));
    EXPECT_EQ(keysLeft, c.keysLeft);
    // Done here because TearDown stops the layer the window belongs to.
    DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeysDuringCopy, ::testing::ValuesIn(kKeysDuringCopy),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.what);
                         });

} // namespace
