// The built viewer's options: --help and --version answer and exit at once, anything else that
// looks like an option is refused with the usage. None of them needs a display, so they run
// with none.
#include "tests/support/case_names.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The viewer with `arguments` (already quoted for the shell), no display and no backend asked
// for: what it printed and how it ended.
Outcome RunViewer(const std::string& arguments) {
    const testing_support::TempDir folder;
    const auto out = folder.path() / "out", err = folder.path() / "err";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u VANTREL_BACKEND " +
                                std::string(VANTREL_BINARY_DIR) + "/vantrel " + arguments + " >" +
                                out.string() + " 2>" + err.string() + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome outcome;
    if (status != -1 && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    outcome.out = Contents(out);
    outcome.err = Contents(err);
    return outcome;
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
    const Outcome outcome = RunViewer(GetParam().arguments);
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
    const Outcome outcome = RunViewer(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, GetParam().complaint + "usage: vantrel [--help | --version] [FILE]\n");
}

INSTANTIATE_TEST_SUITE_P(Options, Refused, ::testing::ValuesIn(kRefusedCases),
                         testing_support::CaseNames(kRefusedCases, &RefusedCase::what));

// After "--" a name that starts with a dash is a file: the viewer goes on to look for a
// display, which is not there, instead of refusing an option.
TEST(CommandLineOptions, AfterTwoDashesADashedNameIsAFile) {
    const Outcome outcome = RunViewer("-- --help");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vantrel: no display (set DISPLAY, or VANTREL_BACKEND=headless)\n");
}

} // namespace
