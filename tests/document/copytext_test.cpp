// Copy of the marked text: the file's characters as UTF-8 on the clipboard and the primary
// selection, character for character as the screen shows them, and a selection too large
// refused with a message box that says so.
#include "document/copytext.h"
#include "layout/document.h"
#include "layout/mark.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/handle_counts.h"
#include "platform/layer/layer_start.h"
#include "tests/support/case_names.h"
#include "tests/support/message_box_text.h"
#include "tests/support/program_state.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_file.h"
#include "text/readingchoice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Copy : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        backend_ = backend.get();
        platform::StartLayer(std::move(backend));
        backend_->setClipboardText("before");
    }
    void TearDown() override {
        EXPECT_EQ(platform::CountHandles().globalBlocks, 0u) << "a block was left behind";
        platform::StopLayer();
        testing_support::ResetProgramState();
    }
    void openFile(const std::string& path) {
        std::strcpy(FileName, path.c_str());
        FileOpen = 1;
        SetBookFile(OpenBookFile(FileName));
    }
    // Copy of the bytes from..to of a file holding `bytes`.
    std::string copied(const std::string& bytes, std::int32_t from, std::int32_t to) {
        openFile(dir.write("text.gb", bytes));
        fpMarkFrom = from;
        fpMarkTo = to;
        CopyMarkedText(HWND{});
        EXPECT_EQ(backend_->primarySelection(), backend_->clipboardText());
        return backend_->clipboardText();
    }

    testing_support::TempDir dir;
    platform::HeadlessBackend* backend_ = nullptr;
};

struct ConversionCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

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

class Conversion : public Copy, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversion, GivesTheFilesCharactersAsUtf8) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(copied(c.bytes, 0, static_cast<std::int32_t>(c.bytes.size())), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) {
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

class OtherReading : public Copy, public ::testing::WithParamInterface<ConversionCase> {
  protected:
    void TearDown() override {
        FileReading = READ_GB2312;
        Copy::TearDown();
    }
};

TEST_P(OtherReading, GivesTheFilesCharactersAsUtf8) {
    const ConversionCase& c = GetParam();
    platform::BookFile book(dir.write("text.gb", c.bytes).c_str());
    FileReading = ReadingOfBookAs(&book, CHOOSE_AUTOMATIC);
    ASSERT_NE(FileReading, READ_GB2312);
    EXPECT_EQ(copied(c.bytes, 0, static_cast<std::int32_t>(c.bytes.size())), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherReading, ::testing::ValuesIn(kOtherReadings),
                         [](const auto& info) {
                             return testing_support::CaseName(info.param.what);
                         });

TEST_F(Copy, TakesOnlyTheMarkedCharacters) {
    const std::string bytes = "ab\xD6\xD0\r\ncd";
    EXPECT_EQ(copied(bytes, 2, 4), "\xE4\xB8\xAD");
    EXPECT_EQ(copied(bytes, 1, 7), "b\xE4\xB8\xAD\nc");
}

TEST_F(Copy, NothingMarkedOrNoFileLeavesTheClipboard) {
    EXPECT_EQ(copied("abc", 1, 1), "before");
    FileOpen = 0;
    fpMarkFrom = 0;
    fpMarkTo = 2;
    CopyMarkedText(HWND{});
    EXPECT_EQ(backend_->clipboardText(), "before");
    EXPECT_EQ(backend_->beeps(), 0);
}

TEST_F(Copy, MoreThan64MiBIsRefusedWithAMessageThatSaysSo) {
    const std::string path = (dir.path() / "large.gb").string();
    testing_support::WriteSparseFile(path, cbMostCopied + 64, {{cbMostCopied, "tail"}});
    openFile(path);
    std::string caption, said;
    backend_->addStep([&](platform::HeadlessBackend& b) {
        const HWND box = platform::WindowOfNative(b.keyboardWindow());
        caption = testing_support::WindowTextOf(box);
        said = testing_support::MessageBoxText(box);
        b.key(VK_RETURN);
    });
    fpMarkFrom = 0;
    fpMarkTo = cbMostCopied + 2;
    CopyMarkedText(HWND{});
    EXPECT_EQ(backend_->stepsLeft(), 0u) << "a message box waited for the reader";
    EXPECT_EQ(backend_->closeRequests(), 0);
    EXPECT_EQ(caption, "Vantrel");
    EXPECT_NE(said.find("too long to copy"), std::string::npos) << said;
    EXPECT_NE(said.find("64 MiB"), std::string::npos) << said;
    EXPECT_EQ(backend_->beeps(), 1);
    EXPECT_EQ(backend_->clipboardText(), "before");
    // One byte less than the limit from the other end goes.
    fpMarkFrom = 2;
    fpMarkTo = cbMostCopied + 2;
    CopyMarkedText(HWND{});
    EXPECT_EQ(backend_->beeps(), 1);
    const std::string& text = backend_->clipboardText();
    ASSERT_EQ(text.size(), 3u * (cbMostCopied - 2) + 2);
    EXPECT_EQ(text.substr(text.size() - 5), "\xEF\xBF\xBDta");
}

TEST_F(Copy, AClipboardLeftOpenBeepsAndLetsTheTextGo) {
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(copied("abc", 0, 3), "before");
    EXPECT_EQ(backend_->beeps(), 1);
    CloseClipboard();
}

} // namespace
