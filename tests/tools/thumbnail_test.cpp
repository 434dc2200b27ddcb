// vantrel-render --thumbnail, as a file manager runs it: the first screen of a new main window,
// shrunk to fit the size asked for, whatever the file holds or however long it is, and a clear
// failure when there is no file to show.
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

namespace fs = std::filesystem;
using tools_testing::Quoted;

const std::string kRender = BUILT_PROGRAM("vantrel-render");
const std::string kSample = std::string(VANTREL_SOURCE_DIR) + "/samples/welcome.gb";

// Both helpers write into the test's own temporary folder. thumbnail() leaves its run's exit code
// and messages in last, which the next call overwrites, so a test checks them before asking for
// another thumbnail.
class Thumbnail : public ::testing::Test {
  protected:
    // The thumbnail of `file` fitted to `side`, or nothing when none was written.
    std::optional<platform::Image> thumbnail(int side, const std::string& file) {
        // A run that hangs is ended by timeout after 60 seconds with exit code 124, so it shows up
        // as a failed check instead of stalling the tests.
        last = tools_testing::RunWithoutDisplay("timeout 60 " + kRender + " --thumbnail " +
                                                std::to_string(side) + " " + Quoted(file) + " " +
                                                Quoted(page().string()));
        return tools_testing::ReadPng(page());
    }
    // The page vantrel-render paints of `file` in a new main window's client.
    platform::Image fullPage(const std::string& file) {
        const fs::path full = dir.path() / "full.png";
        // No size is given, so the page comes out at the program's own defaults. A failed run is
        // recorded here, and an unread page becomes a default Image, so that the caller always has
        // one to compare.
        const auto made =
            tools_testing::RunWithoutDisplay(kRender + " -o " + Quoted(full) + " " + Quoted(file));
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return tools_testing::ReadPng(full).value_or(platform::Image{});
    }
    fs::path page() const { return dir.path() / "thumbnail.png"; }

    testing_support::TempDir dir;
    tools_testing::CommandOutput last;
};

TEST_F(Thumbnail, NoSmallerThanThePageIsThePageAndHalfItIsTheMeanOfEachTwoByTwo) {
    const platform::Image full = fullPage(kSample);
    // With the width the longer side, asking for full.width means no scaling at all and half of it
    // means exactly two to one.
    ASSERT_GT(full.width, full.height);
    ASSERT_EQ(full.width % 2 + full.height % 2, 0) << "a new main window's client halves evenly";
    const auto same = thumbnail(full.width, kSample);
    ASSERT_TRUE(same) << last.err;
    EXPECT_EQ(same->pixels, full.pixels);
    // 8192 is the largest size the option takes.
    const auto larger = thumbnail(8192, kSample);
    ASSERT_TRUE(larger) << last.err;
    EXPECT_EQ(larger->width, full.width) << "a thumbnail is never made larger than its page";

    const auto half = thumbnail(full.width / 2, kSample);
    ASSERT_TRUE(half) << last.err;
    ASSERT_EQ(half->width, full.width / 2);
    ASSERT_EQ(half->height, full.height / 2);
    // Wrong pixels are counted, so a bad scaling gives one failure and not one for each pixel.
    int wrong = 0;
    for (int y = 0; y < half->height; ++y)
        for (int x = 0; x < half->width; ++x) {
            // Alpha starts opaque and stays out of the mean: the shifts 0, 8 and 16 cover the
            // three colour bytes alone.
            std::uint32_t mean = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                unsigned sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (full.at(2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                // Adding 2 before dividing by 4 rounds to the nearest value: two pixels of 255 and
                // two of 0 sum to 510, which gives 128 where plain division would give 127.
                mean |= ((sum + 2) / 4) << shift;
            }
            wrong += half->at(x, y) != mean;
        }
    EXPECT_EQ(wrong, 0);
    // Strokes thinner than a pixel survive as tints, not dropped.
    const auto tiny = thumbnail(64, kSample);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->width, 64);
    // The height follows the width's scale, rounded down: a page of 640 by 405 would give 40.
    EXPECT_EQ(tiny->height, full.height * 64 / full.width);
    EXPECT_TRUE(std::any_of(tiny->pixels.begin(), tiny->pixels.end(),
                            [](std::uint32_t pixel) { return pixel != 0xFFFFFFFFu; }));
}

// Only the first screen is read: what follows it, however much, changes nothing.
TEST_F(Thumbnail, OfALongBookIsThatOfItsFirstScreen) {
    const std::string start = tools_testing::FileContents(kSample);
    std::string rest;
    // About three and a half million bytes of lines, each opening with two two-byte characters.
    for (int i = 0; i < 200000; ++i)
        rest += "\xb0\xa1\xb0\xa2 line " + std::to_string(i) + "\r\n";
    const std::string shortBook = dir.write("short.gb", start);
    // Both books open with the same bytes, and 200 line feeds keep the added lines apart from
    // them, so equal pixels mean that none of the addition reached the thumbnail.
    const std::string longBook = dir.write("long.gb", start + std::string(200, '\n') + rest);
    const auto ofShort = thumbnail(256, shortBook);
    ASSERT_TRUE(ofShort) << last.err;
    const auto ofLong = thumbnail(256, longBook);
    ASSERT_TRUE(ofLong) << last.err;
    EXPECT_EQ(ofLong->pixels, ofShort->pixels);
}

struct FileCase {
    const char* what;
    // An empty string is a file of no bytes, which must still give a page.
    std::optional<std::string> bytes; // nothing: no such file
    int exitCode;
    bool inked; // when a thumbnail is made
};

// The binary bytes are given with their length, 21, because a string built from the literal alone
// would end at its first zero byte. The literal is split after \x7f because the E that follows
// would be read as another hex digit.
const FileCase kFileCases[] = {
    {"an empty file", "", 0, false},
    {"a binary file",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0\xff\xfe\x80\x81\r\n\0\x1b[2J",
                 21),
     0, true},
    {"line ends alone", std::string(100000, '\r'), 0, false},
    {"a missing file", std::nullopt, 1, false},
};

class ThumbnailOf : public Thumbnail, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ThumbnailOf, IsAPageOrAClearFailureAndNeverAHang) {
    const std::string file = GetParam().bytes ? dir.write("book.gb", *GetParam().bytes)
                                              : (dir.path() / "missing.gb").string();
    const auto made = thumbnail(128, file);
    ASSERT_EQ(last.exitCode, GetParam().exitCode) << last.err;
    if (GetParam().exitCode != 0) {
        // The whole message is compared, so nothing else may be written beside it.
        EXPECT_EQ(last.err, "vantrel-render: " + file + ": not a readable file\n");
        EXPECT_FALSE(made);
        return;
    }
    EXPECT_EQ(last.err, "");
    ASSERT_TRUE(made);
    // Whichever side is longer must be exactly the size asked for, as the page is larger than
    // that.
    EXPECT_EQ(std::max(made->width, made->height), 128);
    // Compared with inked both ways: a blank page must be white throughout, and the binary file
    // must leave some mark.
    EXPECT_EQ(std::any_of(made->pixels.begin(), made->pixels.end(),
                          [](std::uint32_t pixel) { return pixel != 0xFFFFFFFFu; }),
              GetParam().inked);
}

INSTANTIATE_TEST_SUITE_P(Files, ThumbnailOf, ::testing::ValuesIn(kFileCases),
                         testing_support::CaseNames(kFileCases, &FileCase::what));

TEST_F(Thumbnail, NeverReplacesTheFileItShows) {
    // The file is a copy, since the run names it as its own output too.
    const std::string book = dir.write("book.gb", tools_testing::FileContents(kSample));
    const auto run = tools_testing::RunWithoutDisplay(kRender + " --thumbnail 128 " + Quoted(book) +
                                                      " " + Quoted(book));
    EXPECT_EQ(run.exitCode, 1);
    // The exit code alone would not show a file emptied before the refusal, so the bytes are
    // compared as well.
    EXPECT_EQ(tools_testing::FileContents(book), tools_testing::FileContents(kSample));
}

} // namespace
