// The built viewer's options: --help and --version answer and exit at once, anything else that
// looks like an option is refused with the usage, and names that only look like options are
// files. None of them needs a display, so they run with none.
#include "tests/support/built_program.h"
#include "tests/support/case_names.h"
#include "tests/support/reading_names.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using tools_testing::CommandOutput;

// `arguments` is shell text pasted after the program's path, not a list of words. The rows that
// pass an empty name therefore write it as '' and a name with a space would need quotes.
CommandOutput RunViewer(const std::string& arguments) {
    return tools_testing::RunWithoutDisplay(std::string(BUILT_PROGRAM("vantrel")) + " " +
                                            arguments);
}

// Both tables below lean on this text: help must begin with it on stdout, and a refusal must end
// with it on stderr. It stands above them because they copy it, or build on it, as the program's
// globals are set up in order.
const std::string kUsageLine = "usage: vantrel [--help | --version] [--reading NAME] [--] [FILE]\n";

struct AnsweredCase {
    const char* what;
    std::string arguments;
    std::string firstLine; // of what it prints on stdout
};

// Arguments are taken from left to right, and the first --help or --version settles the outcome.
// So "--help --frobnicate" is answered, although --frobnicate alone is refused. A dash alone
// counts as a file name, which is why "- --help" still reaches the option after it.
const AnsweredCase kAnsweredCases[] = {
    {"help", "--help", kUsageLine},
    {"version", "--version", "vantrel " VANTREL_VERSION "\n"},
    {"help before a file", "--help novel.gb", kUsageLine},
    {"version after a file", "novel.gb --version", "vantrel " VANTREL_VERSION "\n"},
    {"the first of version and help", "--version --help", "vantrel " VANTREL_VERSION "\n"},
    {"help before an unknown option", "--help --frobnicate", kUsageLine},
    {"help after a dash alone", "- --help", kUsageLine},
};

// The fixture holds nothing, because the viewer runs as a process of its own and is judged by its
// exit code and its two output streams.
class Answered : public ::testing::TestWithParam<AnsweredCase> {};

TEST_P(Answered, PrintsOneShortTextAndExitsZeroWithoutADisplay) {
    const CommandOutput outcome = RunViewer(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Only the beginning is compared, since help goes on past its usage line. The expected text
    // ends in a newline, so that first line must match to its end, and output that is too short
    // simply fails to match.
    EXPECT_EQ(outcome.out.substr(0, GetParam().firstLine.size()), GetParam().firstLine);
    // The help lists the keys too, and still fits a terminal of 24 lines with the prompt.
    EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 20) << "short";
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Options, Answered, ::testing::ValuesIn(kAnsweredCases),
                         testing_support::CaseNames(kAnsweredCases, &AnsweredCase::what));

struct RefusedCase {
    const char* what;
    std::string arguments;
    std::string complaint; // the line before the usage
};

// The first fault from the left is the one reported: "a.gb b.gb --help" stops at b.gb before help
// is seen, and "-v --version" stops at -v. After the first "--" every word is a file name, so in
// "-- -- a.gb" the second "--" is the file and a.gb is one too many.
const RefusedCase kRefusedCases[] = {
    {"an unknown long option", "--frobnicate", "vantrel: unknown option --frobnicate\n"},
    {"an unknown short option", "-x novel.gb", "vantrel: unknown option -x\n"},
    {"a dashed file name before two dashes", "-x.gb", "vantrel: unknown option -x.gb\n"},
    {"a help option misspelt", "--hlep", "vantrel: unknown option --hlep\n"},
    {"help cut short", "--hel", "vantrel: unknown option --hel\n"},
    {"help in capitals", "--HELP", "vantrel: unknown option --HELP\n"},
    {"help with a value", "--help=yes", "vantrel: unknown option --help=yes\n"},
    {"help with three dashes", "---help", "vantrel: unknown option ---help\n"},
    {"version after an unknown option", "-v --version", "vantrel: unknown option -v\n"},
    {"two files", "a.gb b.gb", "vantrel: 'b.gb': one file at a time, and 'a.gb' came first\n"},
    {"two files before help", "a.gb b.gb --help",
     "vantrel: 'b.gb': one file at a time, and 'a.gb' came first\n"},
    {"two files after two dashes", "-- a.gb -b.gb",
     "vantrel: '-b.gb': one file at a time, and 'a.gb' came first\n"},
    {"two dashes twice, then a file", "-- -- a.gb",
     "vantrel: 'a.gb': one file at a time, and '--' came first\n"},
    {"an empty file name", "''", "vantrel: the file's name is empty\n"},
    {"an empty file name after two dashes", "-- ''", "vantrel: the file's name is empty\n"},
    {"a reading of no such name", "--reading big-5 novel.gb",
     "vantrel: --reading: 'big-5' is no reading; the readings are " +
         testing_support::ReadingNames() + "\n"},
    {"a reading's name without its dash", "novel.gb --reading utf8",
     "vantrel: --reading: 'utf8' is no reading; the readings are " +
         testing_support::ReadingNames() + "\n"},
    {"an empty reading", "--reading '' novel.gb",
     "vantrel: --reading: '' is no reading; the readings are " + testing_support::ReadingNames() +
         "\n"},
    {"a reading without its name", "novel.gb --reading",
     "vantrel: --reading needs a NAME after it\n"},
    {"a reading in one word with its option", "--reading=utf-8 novel.gb",
     "vantrel: unknown option --reading=utf-8\n"},
    {"a reading with no file", "--reading utf-8", "vantrel: --reading: no FILE to read so\n"},
    {"a reading after two dashes", "novel.gb -- --reading utf-8",
     "vantrel: '--reading': one file at a time, and 'novel.gb' came first\n"},
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, PrintsTheUsageOnStderrAndExitsTwo) {
    const CommandOutput outcome = RunViewer(GetParam().arguments);
    // 2 marks a refused command line; a line that is accepted ends with 1 here, for want of a
    // display.
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    // The whole of stderr is compared, so a second complaint or a missing usage line fails the
    // row.
    EXPECT_EQ(outcome.err, GetParam().complaint + kUsageLine);
}

INSTANTIATE_TEST_SUITE_P(Options, Refused, ::testing::ValuesIn(kRefusedCases),
                         testing_support::CaseNames(kRefusedCases, &RefusedCase::what));

// What is a file name, however it looks, and a reading of a name there is, in any case: the
// viewer goes on to look for a display, which is not there, instead of refusing an option.
struct FileCase {
    const char* what;
    std::string arguments;
};

// Each row must end the same way, so a row shows that its line is accepted, not which file or
// reading was picked.
const FileCase kFileCases[] = {
    {"no file", ""},
    {"two dashes alone", "--"},
    {"a dash alone", "-"},
    {"a dash alone after two dashes", "-- -"},
    {"a dashed name after two dashes", "-- -x.gb"},
    {"help after two dashes", "-- --help"},
    {"two dashes after two dashes", "-- --"},
    {"a file, then two dashes", "novel.gb --"},
    {"a reading before the file", "--reading utf-8 novel.gb"},
    {"a reading after the file, in capitals", "novel.gb --reading GB2312-LF"},
    {"the automatic reading", "--reading auto novel.gb"},
    {"the last of two readings", "--reading utf-8 --reading gb2312 novel.gb"},
    {"a reading, then a dashed file after two dashes", "--reading Gb2312 -- -x.gb"},
};

class FileName : public ::testing::TestWithParam<FileCase> {};

// The complaint about the display is the proof that the arguments passed. The files named need not
// exist: none is created here, and the exact match on stderr leaves no room for a word about them.
TEST_P(FileName, IsTakenAndTheViewerLooksForADisplay) {
    const CommandOutput outcome = RunViewer(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vantrel: no display (set DISPLAY, or VANTREL_BACKEND=headless)\n");
}

INSTANTIATE_TEST_SUITE_P(Options, FileName, ::testing::ValuesIn(kFileCases),
                         testing_support::CaseNames(kFileCases, &FileCase::what));

} // namespace
