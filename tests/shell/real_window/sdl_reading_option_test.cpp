// vantrel --reading NAME FILE in a real window: the file opens once the startup box is
// dismissed and shows its bytes as that reading reads them, whatever they would choose. The file
// is UTF-8 with LF line ends, short enough that no reading gives it a scroll bar; what the
// client must show is worked out byte by byte (bytewise_units.h).
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/gb2312_utf8.h"
#include "tests/support/painted_text.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::RealWindowTest;
using x_display::Screenshot;

namespace fs = std::filesystem;

struct OptionCase {
    const char* what;
    const char* name;
    TEXTREADING reading;
};

const OptionCase kOptions[] = {
    {"gb2312: each LF a blank character", "gb2312", READ_GB2312},
    {"gb2312-lf in capitals: the UTF-8 bytes two at a time", "GB2312-LF", READ_GB2312_LF},
    {"utf-8, as the bytes would choose", "utf-8", READ_UTF8},
};

class RealWindowReading : public RealWindowTest,
                          public ::testing::WithParamInterface<OptionCase> {};

TEST_P(RealWindowReading, TheFileShowsAsTheReadingNamedReadsIt) {
    std::string bytes;
    for (int n = 0; n < 5; ++n) {
        bytes += "L" + std::to_string(n) + " ";
        for (int k = 0; k < 3 + n * 4; ++k)
            bytes += testing_support::Utf8OfGb2312(program_testing::Hanzi(n * 9 + k));
        bytes += "x\n";
    }
    std::ofstream(folder() / "book.txt", std::ios::binary) << bytes;
    const fs::path script = folder() / "reading";
    std::ofstream(script) << "#!/bin/sh\nexec " << viewerProgram().string() << " --reading "
                          << GetParam().name << " book.txt\n";
    fs::permissions(script, fs::perms::owner_all);
    startThrough(script.string());
    const auto main = continuePastTheStartupBox();
    ASSERT_TRUE(main);
    const testing_support::ClientLayout layout =
        testing_support::LayoutIn(*main, program_testing::KnownText());
    const TEXTREADING reading = GetParam().reading;
    const auto table = testing_support::ByteWiseTable(bytes, layout.charsPerLine, reading);
    ASSERT_LE(static_cast<int>(table.size()), layout.rows) << "no scroll bar in any reading";
    const auto expected = testing_support::ClientFromTable(bytes, table, 0, layout.charsPerLine,
                                                           reading, layout.width, layout.height);
    const Screenshot shown = waitUntil(
        [&](const Screenshot& shot) { return testing_support::Shows(shot, layout, expected); });
    EXPECT_EQ(testing_support::DifferenceOnScreen(shown, layout, expected), "");
    closeAndExpectExitZero();
}

INSTANTIATE_TEST_SUITE_P(Readings, RealWindowReading, ::testing::ValuesIn(kOptions),
                         testing_support::CaseNames(kOptions, &OptionCase::what));

} // namespace
