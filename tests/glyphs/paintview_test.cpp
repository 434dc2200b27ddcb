// The paint, pixel for pixel: each screen line n at y = 18n, cell k at x = 16k, a set glyph bit
// red (255, 0, 0), everything else white, rows 16 and 17 of a line and columns from 1024 on
// never drawn.
#include "glyphs/glyphstore.h"
#include "glyphs/paintview.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/checking_user.h"
#include "tests/support/painted_text.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_file.h"
#include "tests/support/white_window_class.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using layer_testing::kRed;
using layer_testing::kWhite;

LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintView(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class PaintView : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        LoadGlyphStore(kProgramInstance);
        testing_support::RegisterWhiteWindowClass("painting", PaintingProc);
    }

    // A shown window whose client is at least width x height, laid out for them.
    HWND open(const std::string& bytes, int width, int height, int charsPerLine = -1) {
        text_ = bytes;
        path_ = dir_.write("doc.gb", bytes);
        HWND hwnd = CreateWindow("painting", "paint", WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, kProgramInstance, nullptr);
        RECT client;
        GetClientRect(hwnd, &client);
        cxClient = client.right;
        cyClient = client.bottom;
        nCharPerLine =
            charsPerLine >= 0 ? charsPerLine : std::min(cxClient / xPixelPerChar, nMaxCharPerLine);
        nLinePerScreen = cyClient / yPixelPerChar;
        std::strcpy(FileName, path_.c_str());
        FileOpen = 1;
        SetLineTable(nCharPerLine);
        nTopLine = 0;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        return hwnd;
    }

    std::vector<std::uint32_t> expected(int width, int height) const {
        return testing_support::ExpectedClient(text_, width, height);
    }

    void repaint(HWND hwnd) const {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }

    void expectClientAsPainted(HWND hwnd) const {
        const platform::Image image = platform::ClientImage(hwnd);
        EXPECT_EQ(
            testing_support::DifferenceFromExpected(text_, image.pixels, image.width, image.height),
            "");
    }

    bool anyRed(HWND hwnd) const {
        const platform::Image image = platform::ClientImage(hwnd);
        return std::find(image.pixels.begin(), image.pixels.end(), kRed) != image.pixels.end();
    }

    testing_support::TempDir dir_;
    std::string path_, text_;
};

// Every byte value from 0xA1 on, `times` over, an odd count: pairs of them, many beyond the
// store, and a lone lead byte at the end.
std::string OnlyLeadBytes(int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i)
        for (int b = 0xA1; b <= 0xFF; ++b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

struct PaintCase {
    const char* what;
    std::string bytes;
    int charsPerLine; // -1: as the width gives
    bool inked;       // whether anything at all is drawn
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.what << ": " << ::testing::PrintToString(c.bytes) << " at ";
    if (c.charsPerLine < 0)
        *os << "the width's characters";
    else
        *os << c.charsPerLine << " characters";
    *os << " a line, " << (c.inked ? "inked" : "blank");
}

class PaintCases : public PaintView, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintCases, ShowsExactlyTheGlyphsOfEachScreenLine) {
    const auto& c = GetParam();
    HWND hwnd = open(c.bytes, 400, 100, c.charsPerLine);
    expectClientAsPainted(hwnd);
    EXPECT_EQ(anyRed(hwnd), c.inked);
}

using std::string_literals::operator""s;

const PaintCase kPaints[] = {
    PaintCase{"an empty file draws nothing", "", -1, false},
    PaintCase{"a line end shows the line", "AB\r\n", -1, true},
    // The last entry is drawn too: the text after the last line end or wrap is shown.
    PaintCase{"a file without a line end shows its only line", "AB", -1, true},
    PaintCase{"the line after the last line end shows", "AB\r\nCD", -1, true},
    PaintCase{"a wrap opens a last, empty entry", "AB", 2, true},
    PaintCase{"the characters after the last wrap show", "ABC", 2, true},
    PaintCase{"a final lone lead byte shows nothing of itself", "AB\xB0", -1, true},
    PaintCase{"a final lone CR shows nothing of itself", "AB\r", -1, true},
    PaintCase{"nothing but a final lone lead byte draws nothing", "\xB0", -1, false},
    PaintCase{"hanzi, symbols and full-width ASCII", "\xB0\xA1\xA1\xA2z9^\xD6\xD0\r\n", -1, true},
    PaintCase{"TAB and control bytes are blank cells",
              "\t\x01"
              "A\r\n",
              -1, true},
    PaintCase{"a lead byte takes the CR; the LF is a cell", "\xB0\r\nA\r\n", -1, true},
    PaintCase{"codes beyond the store draw the stand-in", "\xF8\xA1\xFF\xFF\xA1\x00\r\n"s, -1,
              true},
    PaintCase{"a line of only a CR pair is white", "\r\n\r\nA\r\n", -1, true},
    PaintCase{"nothing but lead bytes, the last one alone", OnlyLeadBytes(3), -1, true},
    PaintCase{"no room for a character: white strips", "ABC\r\n", 0, false}};

INSTANTIATE_TEST_SUITE_P(Lines, PaintCases, ::testing::ValuesIn(kPaints),
                         testing_support::CaseNames(kPaints, &PaintCase::what));

// The same text in another form shows the same pixels as in GB2312 with CR LF: UTF-8 characters
// with their GB2312 codes' glyphs, ASCII in full width as ever, the stand-in for a character
// that no store has and for each byte that is no character.
struct SameScreenCase {
    const char* what;
    std::string other; // the file in another reading
    std::string gb;    // the same text in GB2312 with CR LF
};

class SameScreens : public PaintView, public ::testing::WithParamInterface<SameScreenCase> {};

TEST_P(SameScreens, AsTheGb2312TextWithCrLf) {
    const auto& c = GetParam();
    HWND hwnd = open(c.gb, 400, 100, 5);
    const platform::Image gb = platform::ClientImage(hwnd);
    ASSERT_TRUE(anyRed(hwnd));
    DestroyWindow(hwnd);
    hwnd = open(c.other, 400, 100, 5);
    const platform::Image other = platform::ClientImage(hwnd);
    EXPECT_EQ(testing_support::FirstDifference(gb.pixels, other.pixels, other.width, other.height),
              "");
}

const SameScreenCase kSameScreens[] = {
    {"GB2312 with LF", "\xD6\xD0\xCE\xC4\nAB\n\n\xBA\xC3\n",
     "\xD6\xD0\xCE\xC4\r\nAB\r\n\r\n\xBA\xC3\r\n"},
    {"UTF-8 hanzi, ASCII and full-width letters",
     "\xE4\xB8\xAD\xE6\x96\x87z9^~\xEF\xBC\xA1\xE5\xA5\xBD\n\xE3\x80\x80x\n",
     "\xD6\xD0\xCE\xC4z9^~\xA3\xC1\xBA\xC3\r\n\xA1\xA1x\r\n"},
    {"UTF-8 with CR LF and a lone CR", "\xE4\xB8\xAD\r\nA\rB\r\n", "\xD6\xD0\r\nA\r\nB\r\n"},
    {"UTF-8 with the byte order mark", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87\n",
     "\xD6\xD0\xCE\xC4\r\n"},
    {"a character beyond the plane or of private use is the stand-in",
     "\xE4\xB8\xAD\xF0\x9F\x98\x80\xEE\x80\x80\n", "\xD6\xD0\xF8\xA1\xF8\xA1\r\n"},
    {"a GB2312 code of rows A8 and A9 shows its character", "\xC4\x81\xE3\x84\x85\xE2\x94\x80\n",
     "\xA8\xA1\xA8\xC5\xA9\xA4\r\n"},
    {"a code of rows A8 to AF that is no character is the stand-in", "\xAA\xA1\xAF\xFE\xA8\xBF\n",
     "\xF8\xA1\xF8\xA1\xF8\xA1\r\n"},
    {"each byte that is no character is one stand-in", "\xEF\xBB\xBF\xE4\xB8\xAD\xFF\xE4\xB8\n",
     "\xD6\xD0\xF8\xA1\xF8\xA1\xF8\xA1\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Readings, SameScreens, ::testing::ValuesIn(kSameScreens),
                         testing_support::CaseNames(kSameScreens, &SameScreenCase::what));

TEST_F(PaintView, AFullWideLineStopsAtColumn1023) {
    std::string line;
    for (int k = 0; k < 70; ++k)
        line += "\xB0\xA1";
    HWND hwnd = open(line + "\r\n", 1200, 60);
    ASSERT_EQ(nCharPerLine, nMaxCharPerLine);
    expectClientAsPainted(hwnd);
    const platform::Image image = platform::ClientImage(hwnd);
    ASSERT_GT(image.width, 1024);
    for (int y = 0; y < image.height; ++y)
        for (int x = 1024; x < image.width; ++x)
            ASSERT_EQ(image.at(x, y), kWhite) << x << "," << y;
}

TEST_F(PaintView, ManyLinesScrolledAndAPartLineAtTheBottomLeftOut) {
    std::string text;
    for (int n = 0; n < 30; ++n)
        text += std::string(1, static_cast<char>('A' + n % 26)) + "\xC4\xE3\r\n";
    HWND hwnd = open(text, 300, yPixelPerChar * 4 + 10); // four whole lines and a part
    nTopLine = 7;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    expectClientAsPainted(hwnd);
    nTopLine = nTotalLine - 1; // only the last entry left, empty after the last CR LF: nothing
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_FALSE(anyRed(hwnd));
}

// The marked characters, a match or a selection, are drawn white on red: every pixel of their
// cells turned over, across a wrap and a line end; the rest as before, and nothing left once the
// mark is cleared.
TEST_F(PaintView, MarkedCharactersAreDrawnWhiteOnRed) {
    HWND hwnd = open("A\xB0\xA1"
                     "BC\r\nD\xC4\xE3\r\n",
                     200, 80, 3);
    const platform::Image plain = platform::ClientImage(hwnd);
    SetMark(1, 8); // from the hanzi of line 0 to D of line 2, across the wrap and the CR LF
    repaint(hwnd);
    const platform::Image marked = platform::ClientImage(hwnd);
    struct Cell {
        int line, cell;
        bool marked;
    };
    for (const Cell c : {Cell{0, 0, false}, Cell{0, 1, true}, Cell{0, 2, true}, Cell{1, 0, true},
                         Cell{1, 1, false}, Cell{2, 0, true}, Cell{2, 1, false}})
        for (int y = yPixelPerChar * c.line; y < yPixelPerChar * c.line + 16; ++y)
            for (int x = xPixelPerChar * c.cell; x < xPixelPerChar * (c.cell + 1); ++x) {
                const std::uint32_t want =
                    c.marked ? (plain.at(x, y) == kWhite ? kRed : kWhite) : plain.at(x, y);
                ASSERT_EQ(marked.at(x, y), want) << "line " << c.line << ", cell " << c.cell;
            }
    for (int y = 16; y < yPixelPerChar; ++y) // the rows between lines stay white
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(marked.at(x, y), kWhite) << x << "," << y;
    ClearMark();
    repaint(hwnd);
    const platform::Image cleared = platform::ClientImage(hwnd);
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            ASSERT_EQ(cleared.at(x, y), plain.at(x, y)) << x << "," << y;
}

TEST_F(PaintView, APartialUpdateRegionStillGetsWholeLines) {
    HWND hwnd = open("\xB0\xA1\xB0\xA2\xB0\xA3\r\n\xB1\xA1\r\n", 200, 60);
    fillClient(hwnd, RGB(0, 0, 255));
    const RECT part{20, 5, 40, 25}; // across cell 1 of line 0 and the gap below it
    InvalidateRect(hwnd, &part, TRUE);
    UpdateWindow(hwnd);
    const platform::Image image = platform::ClientImage(hwnd);
    const auto want = expected(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside =
                x >= part.left && x < part.right && y >= part.top && y < part.bottom;
            ASSERT_EQ(image.at(x, y), inside ? want[y * image.width + x] : layer_testing::kBlue)
                << x << "," << y;
        }
}

TEST_F(PaintView, AFileShortenedShowsNothingStaleAndOneGoneStillShowsItsText) {
    HWND hwnd = open("\xB0\xA1\xB0\xA2\r\n\xB1\xA1\xB1\xA2\r\n", 200, 60);
    ASSERT_TRUE(anyRed(hwnd));
    // Shortened in the middle of line 1's second character: line 1 ends after its first.
    dir_.write("doc.gb", std::string("\xB0\xA1\xB0\xA2\r\n\xB1\xA1\xB1", 9));
    text_ = std::string("\xB0\xA1\xB0\xA2\r\n\xB1\xA1", 8);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    expectClientAsPainted(hwnd);
    // Deleted, it is still the file the document was opened from, as it stood.
    std::filesystem::remove(path_);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    expectClientAsPainted(hwnd);
}

// The file changes between the layout and the paint. The paint reads the file it was opened
// from, at the offsets of the old layout: changed in place, whatever it shows is text of the
// file as it stands, never a crash, a hang or text that is no longer there; removed, or
// replaced under its name by anything else, it is still the file it was.
struct ChangeCase {
    const char* what;
    std::string laidOut; // the file when the layout was made
    std::function<void(const std::filesystem::path&)> change;
    std::string painted; // what the paint can read of it afterwards
    bool readAsChecking = false;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.what << ": laid out as " << ::testing::PrintToString(c.laidOut) << ", painted as "
        << ::testing::PrintToString(c.painted);
}

class ChangedFile : public PaintView, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedFile, PaintsWhatTheFileHoldsNowAtTheOldOffsets) {
    const auto& c = GetParam();
    HWND hwnd = open(c.laidOut, 400, 100);
    ASSERT_TRUE(anyRed(hwnd)) << "shown before the change";
    c.change(path_);
    text_ = c.painted;
    std::optional<testing_support::AsCheckingUser> checking;
    if (c.readAsChecking)
        checking.emplace();
    repaint(hwnd);
    checking.reset();
    expectClientAsPainted(hwnd);
}

namespace fs = std::filesystem;

const std::string kTwoLines = "\xB0\xA1\xB0\xA2\r\nAB\xB1\xA1\r\n";

void Rewrite(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const ChangeCase kChanges[] = {
    ChangeCase{"removed", kTwoLines, [](const fs::path& p) { fs::remove(p); }, kTwoLines},
    ChangeCase{"emptied", kTwoLines, [](const fs::path& p) { fs::resize_file(p, 0); }, ""},
    ChangeCase{"cut inside a character", kTwoLines,
               [](const fs::path& p) { fs::resize_file(p, 9); }, kTwoLines.substr(0, 9)},
    ChangeCase{"cut inside the first line", kTwoLines,
               [](const fs::path& p) { fs::resize_file(p, 3); }, kTwoLines.substr(0, 3)},
    ChangeCase{"grown at the end", kTwoLines,
               [](const fs::path& p) {
                   std::ofstream(p, std::ios::binary | std::ios::app) << "CD\r\nEF\r\n";
               },
               kTwoLines + "CD\r\nEF\r\n"},
    ChangeCase{"rewritten with other text", kTwoLines,
               [](const fs::path& p) { Rewrite(p, "XYZW\r\n\xC4\xE3\xBA\xC3\r\n"); },
               "XYZW\r\n\xC4\xE3\xBA\xC3\r\n"},
    ChangeCase{"replaced by another file under its name", kTwoLines,
               [](const fs::path& p) {
                   Rewrite(p.string() + ".new", "\xB2\xA1\r\n");
                   fs::rename(p.string() + ".new", p);
               },
               kTwoLines},
    ChangeCase{"replaced by a directory", kTwoLines,
               [](const fs::path& p) {
                   fs::remove(p);
                   fs::create_directory(p);
               },
               kTwoLines},
    ChangeCase{"replaced by a FIFO", kTwoLines,
               [](const fs::path& p) {
                   fs::remove(p);
                   ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
               },
               kTwoLines},
    ChangeCase{"replaced by a link to itself", kTwoLines,
               [](const fs::path& p) {
                   fs::remove(p);
                   fs::create_symlink(p.filename(), p);
               },
               kTwoLines},
    ChangeCase{"no longer readable", kTwoLines,
               [](const fs::path& p) {
                   ASSERT_EQ(::chmod(p.c_str(), 0), 0);
                   testing_support::HandToCheckingUser(p);
               },
               kTwoLines, true}};

INSTANTIATE_TEST_SUITE_P(BetweenLayoutAndPaint, ChangedFile, ::testing::ValuesIn(kChanges),
                         testing_support::CaseNames(kChanges, &ChangeCase::what));

// Offsets stop at 2 GiB - 1. The bottom of a sparse file of zeros a little larger than that
// shows its last text line before the limit, and nothing of what lies beyond.
TEST_F(PaintView, TheEndOfAFileBeyondTwoGibibytesShowsTheTextBeforeTheLimit) {
    constexpr std::int64_t kLimit = testing_support::kTwoGibibytesLessOne;
    HWND hwnd = open("", 1100, 100); // 64 characters a line: the fewest entries there can be
    ASSERT_EQ(nCharPerLine, nMaxCharPerLine);
    testing_support::WriteSparseFile(path_, kLimit + 11,
                                     {{kLimit - 7, "\r\nABC\r\n"}, {kLimit, "XYZ\r\nXYZ\r\nX"}});
    SetLineTable(nCharPerLine);
    ASSERT_EQ(fpLine[nTotalLine - 1], kLimit) << "the last entry begins at the limit";
    nTopLine = nTotalLine - nLinePerScreen;
    repaint(hwnd);
    const platform::Image image = platform::ClientImage(hwnd);
    // The same screen as the start of a small file: lines of blanks (zeros), then ABC.
    std::string small;
    for (int n = 0; n < nLinePerScreen - 2; ++n)
        small += "\r\n";
    small += "ABC\r\n";
    text_ = small;
    dir_.write("doc.gb", small);
    SetLineTable(nCharPerLine);
    nTopLine = 0;
    EXPECT_EQ(
        testing_support::DifferenceFromExpected(small, image.pixels, image.width, image.height),
        "");
    EXPECT_TRUE(std::find(image.pixels.begin(), image.pixels.end(), kRed) != image.pixels.end());
}

TEST_F(PaintView, NoFileOpenPaintsWhite) {
    HWND hwnd = open("\xB0\xA1\r\n", 200, 60);
    FileOpen = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_FALSE(anyRed(hwnd));
    expectClientAsPainted(hwnd);
}

} // namespace
