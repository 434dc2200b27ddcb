// The built viewer's options: --help and --version answer and exit at once, anything else that
// looks like an option is refused with the usage. None of them needs a display, so they run
// with none.
#include "tests/support/case_names.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using tools_testing::CommandOutput;

CommandOutput RunViewer(const std::string& arguments) {
    return tools_testing::RunWithoutDisplay(std::string(VANTREL_BINARY_DIR) + "/vantrel " +
                                            arguments);
}

struct AnsweredCase {
    const char* what;
    std::string arguments;
    std::string firstLine; // of what it prints on stdout
};

const AnsweredCase kAnsweredCases[] = {
    {"help", "--help", "usage: vantrel [--help | --version] [FILE]\n"},
    {"version", "--version", "vantrel 1.0\n"},
    {"help before a file", "--help novel.gb", "usage: vantrel [--help | --version] [FILE]\n"},
    {"version after a file", "novel.gb --version", "vantrel 1.0\n"},
};

class Answered : public ::testing::TestWithParam<AnsweredCase> {};

TEST_P(Answered, PrintsOneShortTextAndExitsZeroWithoutADisplay) {
    const CommandOutput outcome = RunViewer(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out.substr(0, GetParam().firstLine.size()), GetParam().firstLine);
    EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 8) << "short";
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Options, Answered, ::testing::ValuesIn(kAnsweredCases),
                         testing_support::CaseNames(kAnsweredCases, &AnsweredCase::what));

struct RefusedCase {
    const char* what;
    std::string arguments;
    std::string complaint; // the line before the usage
};

const RefusedCase kRefusedCases[] = {
    {"an unknown long option", "--frobnicate", "vantrel: unknown option --frobnicate\n"},
    {"an unknown short option", "-x novel.gb", "vantrel: unknown option -x\n"},
    {"a help option misspelt", "--hlep", "vantrel: unknown option --hlep\n"},
    {"two files", "a.gb b.gb", "vantrel: one file name at most, and not an empty one\n"},
    {"an empty file name", "''", "vantrel: one file name at most, and not an empty one\n"},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, PrintsTheUsageOnStderrAndExitsTwo) {
    const CommandOutput outcome = RunViewer(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, GetParam().complaint + "usage: vantrel [--help | --version] [FILE]\n");
}

INSTANTIATE_TEST_SUITE_P(Options, Refused, ::testing::ValuesIn(kRefusedCases),
                         testing_support::CaseNames(kRefusedCases, &RefusedCase::what));

// After "--" a name that starts with a dash is a file: the viewer goes on to look for a
// display, which is not there, instead of refusing an option.
TEST(CommandLineOptions, AfterTwoDashesADashedNameIsAFile) {
    const CommandOutput outcome = RunViewer("-- --help");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vantrel: no display (set DISPLAY, or VANTREL_BACKEND=headless)\n");
}

} // namespace
