// vantrel-render against the viewer: the page it writes is, pixel for pixel, what the viewer's
// main window shows of the same file at the same client size and top line. And how it refuses
// what it cannot do.
#include "tests/shell/program_fixture.h"
#include "tests/support/case_names.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

namespace {

namespace fs = std::filesystem;
using program_testing::Characters;
using program_testing::KnownText;
using tools_testing::Quoted;

const std::string kRender = std::string(VANTREL_BINARY_DIR) + "/vantrel-render";
const std::string kUsage =
    "usage: vantrel-render FILE [--width PIXELS] [--height PIXELS] [--top LINE] -o PAGE.png\n";

// Lines of hanzi and letters of lengths that differ from line to line, so that every width
// wraps them differently.
KnownText Book(int lines) {
    KnownText book;
    for (int n = 0; n < lines; ++n) {
        Characters line = program_testing::Letters("L" + std::to_string(n) + " ");
        for (int k = 0; k < 7 + (n * 13) % 90; ++k)
            line.push_back(program_testing::Hanzi(n * 31 + k));
        book.line(line);
    }
    return book;
}

struct PageCase {
    const char* what;
    int lines;
    int width = 0, height = 0; // the main window resized to this; 0 keeps the new window's size
    int notches = 0;           // of the wheel, down
};

const PageCase kPageCases[] = {
    {"a short text in a new window, the page's default size", 6},
    {"a book with the scroll bar, scrolled", 200, 0, 0, 3},
    {"a narrow window", 120, 300, 200, 1},
    {"a window wider than the line bitmap", 120, 1300, 300, 2},
    {"a window lower than one line", 40, 400, 30},
};

class Page : public program_testing::ProgramTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Page, IsTheViewersClientForTheSameFileSizeAndTopLine) {
    const PageCase& c = GetParam();
    const KnownText text = Book(c.lines);
    const std::string file = dir.write("book.gb", text.bytes());
    platform::Image shown;
    int top = -1;
    then([this] { key(VK_RETURN); });
    then([&] {
        if (c.width > 0)
            platform::ResizeWindow(backend(), mainWindow(), c.width, c.height);
    });
    then([&] {
        if (c.notches > 0)
            platform::WheelClient(backend(), mainWindow(), {20, 10}, -c.notches);
    });
    then([&] {
        shown = platform::ClientImage(mainWindow());
        top = nTopLine;
        EXPECT_EQ(differenceFromText(text, top), "") << "the viewer itself";
        platform::RequestClose(backend(), mainWindow());
    });
    ASSERT_EQ(run(file), 0);
    ASSERT_EQ(top, c.notches * 3) << "three lines a notch";

    std::string command = kRender + " " + Quoted(file) + " -o " + Quoted(dir.path() / "page.png");
    if (c.width > 0 || c.notches > 0) // otherwise the page's own defaults must give the same
        command += " --width " + std::to_string(shown.width) + " --height " +
                   std::to_string(shown.height) + " --top " + std::to_string(top);
    const tools_testing::CommandOutput output = tools_testing::RunWithoutDisplay(command);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.err, "");
    const auto page = tools_testing::ReadPng(dir.path() / "page.png");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->width, shown.width);
    ASSERT_EQ(page->height, shown.height);
    EXPECT_EQ(testing_support::FirstDifference(shown.pixels,
                                               tools_testing::WithoutAlpha(*page).pixels,
                                               page->width, page->height),
              "");
}

INSTANTIATE_TEST_SUITE_P(Pages, Page, ::testing::ValuesIn(kPageCases),
                         testing_support::CaseNames(kPageCases, &PageCase::what));

class Refusal : public ::testing::Test {
  protected:
    tools_testing::CommandOutput render(const std::string& arguments) {
        return tools_testing::RunWithoutDisplay(kRender + " " + arguments, dir.path());
    }
    bool pageWritten() const { return fs::exists(dir.path() / "page.png"); }

    testing_support::TempDir dir;
};

struct BadArguments {
    const char* what;
    std::string arguments;
};

const BadArguments kBadArguments[] = {
    {"nothing", ""},
    {"no page named", "book.gb"},
    {"no file named", "-o page.png"},
    {"-o without its name", "book.gb -o"},
    {"a width of 0", "book.gb --width 0 -o page.png"},
    {"a width that is no number", "book.gb --width wide -o page.png"},
    {"a width beyond any window", "book.gb --width 8193 -o page.png"},
    {"a negative height", "book.gb --height -5 -o page.png"},
    {"a height with a unit", "book.gb --height 300px -o page.png"},
    {"a negative top line", "book.gb --top -1 -o page.png"},
    {"a top line beyond any count", "book.gb --top 99999999999 -o page.png"},
    {"a size without its number", "book.gb -o page.png --width"},
    {"two files", "book.gb other.gb -o page.png"},
    {"an unknown option", "book.gb --depth 3 -o page.png"},
};

class BadArgumentsTest : public Refusal, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadArgumentsTest, GiveTheUsageAndExitTwo) {
    dir.write("book.gb", Book(3).bytes());
    dir.write("other.gb", Book(3).bytes());
    const tools_testing::CommandOutput output = render(GetParam().arguments);
    EXPECT_EQ(output.exitCode, 2);
    EXPECT_EQ(output.err, kUsage);
    EXPECT_EQ(output.out, "");
    EXPECT_FALSE(pageWritten());
}

INSTANTIATE_TEST_SUITE_P(Arguments, BadArgumentsTest, ::testing::ValuesIn(kBadArguments),
                         testing_support::CaseNames(kBadArguments, &BadArguments::what));

struct UnreadableCase {
    const char* what;
    std::string fileName;
};

const UnreadableCase kUnreadable[] = {
    {"a missing file", "missing.gb"},
    {"a folder", "shelf"},
};

class Unreadable : public Refusal, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(Unreadable, SaysSoInOneLineAndExitsOne) {
    fs::create_directory(dir.path() / "shelf");
    const tools_testing::CommandOutput output = render(GetParam().fileName + " -o page.png");
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(output.err.rfind("vantrel-render: " + GetParam().fileName + ": ", 0), 0u)
        << output.err;
    EXPECT_EQ(std::count(output.err.begin(), output.err.end(), '\n'), 1) << output.err;
    EXPECT_FALSE(pageWritten());
}

INSTANTIATE_TEST_SUITE_P(Files, Unreadable, ::testing::ValuesIn(kUnreadable),
                         testing_support::CaseNames(kUnreadable, &UnreadableCase::what));

TEST_F(Refusal, APageThatCannotBeWrittenSaysSoAndExitsOne) {
    dir.write("book.gb", Book(3).bytes());
    const tools_testing::CommandOutput output = render("book.gb -o no/such/folder/page.png");
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(output.err, "vantrel-render: no/such/folder/page.png: cannot be written\n");
}

} // namespace
