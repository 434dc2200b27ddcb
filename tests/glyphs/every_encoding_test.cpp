// Texts whose characters are known, written here in UTF-8 and by iconv in every encoding that can
// hold them: each file, read in its reading, shows pixel for pixel the screens of its UTF-8 twin
// at every width tried, and no character that a glyph store holds is drawn as the stand-in.
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "glyphs/secondstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/encoded_text.h"
#include "tests/support/painted_text.h"
#include "tests/support/temp_file.h"
#include "tests/support/white_window_class.h"
#include "text/gbcode.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintView(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Encoding {
    const char* name; // as iconv names it
    TEXTREADING reading;
    std::string mark; // the byte order mark the file begins with, if any
};

const Encoding kEncodings[] = {
    {"GB2312", READ_GB2312_LF, ""},
    {"GBK", READ_GBK, ""},
    {"GB18030", READ_GBK, ""},
    {"GB18030", READ_GBK_MARKED, "\x84\x31\x95\x33"},
    {"BIG5", READ_BIG5, ""},
    {"UTF-16LE", READ_UTF16LE, ""},
    {"UTF-16LE", READ_UTF16LE_MARKED, "\xFF\xFE"},
    {"UTF-16BE", READ_UTF16BE, ""},
    {"UTF-16BE", READ_UTF16BE_MARKED, "\xFE\xFF"},
};

struct TextCase {
    const char* what;
    std::string text;     // UTF-8, LF line ends
    int encodingsHolding; // of kEncodings, how many hold it: the table is what it says
};

const TextCase kTexts[] = {
    {"simplified text of GB2312 with ASCII and full-width forms",
     "中文的书，说话。ABC abc\n一二三ＡＢＣ～\n\n人", 8},
    {"hanzi GB2312 lacks in GBK's two bytes", "们镕與丄乁，們說\n中文镕镕镕镕镕镕", 7},
    {"GB18030's four bytes", "ゔ䄀€ā丂中\nゔゔ", 6},
    {"traditional text", "臺灣的書，說話。\n這是繁體中文，一二三\n", 8},
    {"beyond the plane: surrogate pairs in UTF-16",
     "\U0001F600\U00020000a\U0002A6D6中\n\U00020000\U00020000", 6},
};

// The file of the text in the encoding: none when it cannot hold the text.
std::optional<std::string> FileOf(const std::string& utf8, const Encoding& encoding) {
    const std::optional<std::string> bytes = testing_support::EncodedText(utf8, encoding.name);
    if (!bytes)
        return std::nullopt;
    return encoding.mark + *bytes;
}

// The text's characters.
std::u32string Characters(const std::string& utf8) {
    std::u32string characters;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t ch;
        at += testing_support::ByteWiseUtf8Length(bytes + at, utf8.size() - at, &ch);
        characters += ch;
    }
    return characters;
}

// Whether some store has a glyph of the character: GB2312's codes and ASCII are drawn from the
// blobs, the rest of the plane from the second store.
bool StoreHolds(char32_t ch) {
    return ch < 0x80 || CodeOfUnicode(ch) != 0 || FindCharGlyph(ch) != StandInGlyph;
}

std::string CellAt(const platform::Image& image, int line, int column) {
    std::string rows;
    for (int y = 18 * line; y < 18 * line + 16; ++y)
        for (int x = 16 * column; x < 16 * column + 16; ++x)
            rows +=
                image.pixels[static_cast<std::size_t>(y) * image.width + x] == testing_support::kInk
                    ? '#'
                    : '.';
    return rows;
}

std::string StandIn() {
    std::string rows;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col)
            rows += StandInGlyph[row * 2 + col / 8] & (0x80 >> (col % 8)) ? '#' : '.';
    return rows;
}

class EveryEncoding : public layer_testing::LayerTest,
                      public ::testing::WithParamInterface<TextCase> {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        LoadGlyphStore(kProgramInstance);
        testing_support::RegisterWhiteWindowClass("painting", PaintingProc);
    }

    // Every screen of the file read as `reading`, charsPerLine characters to a line.
    std::vector<platform::Image> screens(const std::string& bytes, TEXTREADING reading,
                                         int charsPerLine) {
        const std::string path = dir_.write("text.txt", bytes);
        HWND hwnd = CreateWindow("painting", "paint", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr,
                                 kProgramInstance, nullptr);
        RECT client;
        GetClientRect(hwnd, &client);
        nCharPerLine = charsPerLine;
        nLinePerScreen = client.bottom / yPixelPerChar;
        std::strcpy(FileName, path.c_str());
        FileOpen = 1;
        SetLineTableIn(reading, charsPerLine);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        std::vector<platform::Image> shown;
        for (nTopLine = 0; nTopLine < nTotalLine; nTopLine += nLinePerScreen) {
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
            shown.push_back(platform::ClientImage(hwnd));
        }
        DestroyWindow(hwnd);
        return shown;
    }

    testing_support::TempDir dir_;
};

TEST_P(EveryEncoding, ShowsTheScreensOfItsUtf8TwinWithNoStandInWhereAStoreHasTheCharacter) {
    const TextCase& c = GetParam();
    const std::string stand = StandIn();
    for (const int width : {5, 23}) {
        SCOPED_TRACE("at " + std::to_string(width) + " characters a line");
        const std::vector<platform::Image> twin = screens(c.text, READ_UTF8, width);
        // Where each character stands, a screen line breaking after each line end and after
        // `width` characters.
        int line = 0, column = 0, checked = 0;
        for (const char32_t ch : Characters(c.text)) {
            if (ch == U'\n') {
                line++, column = 0;
                continue;
            }
            if (StoreHolds(ch)) {
                const platform::Image& screen =
                    twin.at(static_cast<std::size_t>(line / nLinePerScreen));
                EXPECT_NE(CellAt(screen, line % nLinePerScreen, column), stand)
                    << "U+" << std::hex << static_cast<unsigned>(ch) << " on line " << std::dec
                    << line << " column " << column;
                checked++;
            }
            if (++column == width)
                line++, column = 0;
        }
        EXPECT_GT(checked, 0);
        int holding = 0;
        for (const Encoding& encoding : kEncodings) {
            const std::optional<std::string> file = FileOf(c.text, encoding);
            if (!file)
                continue;
            holding++;
            SCOPED_TRACE(std::string(encoding.name) + (encoding.mark.empty() ? "" : " marked"));
            const std::vector<platform::Image> shown = screens(*file, encoding.reading, width);
            ASSERT_EQ(shown.size(), twin.size());
            for (std::size_t s = 0; s < twin.size(); ++s)
                EXPECT_EQ(testing_support::FirstDifference(twin[s].pixels, shown[s].pixels,
                                                           shown[s].width, shown[s].height),
                          "")
                    << "screen " << s;
        }
        EXPECT_EQ(holding, c.encodingsHolding);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryEncoding, ::testing::ValuesIn(kTexts),
                         testing_support::CaseNames(kTexts, &TextCase::what));

} // namespace
