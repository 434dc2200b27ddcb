// vantrel-render against the viewer: the page it writes is, pixel for pixel, what the viewer's
// main window shows of the same file at the same client size and top line. And how it refuses
// what it cannot do.
#include "glyphs/glyphstore.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/built_program.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/gb2312_utf8.h"
#include "tests/support/reading_names.h"
#include "tests/tools/command_output.h"
#include "tests/tools/png_pixels.h"

#include <algorithm>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using program_testing::Characters;
using program_testing::KnownText;
using tools_testing::Quoted;

const std::string kRender = BUILT_PROGRAM("vantrel-render");
// Refusals are compared with this text to the last character, and the help must begin with it, so
// a change to the program's usage has to be made here too.
const std::string kUsage = "usage: vantrel-render [--width PIXELS] [--height PIXELS] [--top LINE] "
                           "[--reading NAME] -o PAGE.png [--] FILE\n"
                           "       vantrel-render --thumbnail SIZE FILE PAGE.png\n";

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

// How the viewer's window is brought to the state whose client area the rendered page must match.
struct PageCase {
    const char* what;
    int lines;
    int width = 0, height = 0; // the main window resized to this; 0 keeps the new window's size
    int notches = 0;           // of the wheel, down
};

// The first case leaves size and scrolling alone, which is what makes the test run the command
// without any size or top line. The second keeps the new window's size but scrolls, so the size is
// then passed explicitly.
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
    // The steps handed to then() are carried out in order while run(file) is going, further down.
    // They capture the locals by reference, and the checks after run() read what the steps left in
    // shown and top.
    then([this] { key(VK_RETURN); });
    then([&] {
        if (c.width > 0)
            platform::ResizeWindow(backend(), mainWindow(), c.width, c.height);
    });
    // Scrolling comes after the resize, so that the top line counts screen lines wrapped at the
    // final width. A turn downwards is a negative one, hence the minus sign.
    then([&] {
        if (c.notches > 0)
            platform::WheelClient(backend(), mainWindow(), {20, 10}, -c.notches);
    });
    // The picture and its top line are taken in the same step, so they belong to each other, and
    // before the close, while there is still a window to take them from.
    then([&] {
        shown = platform::ClientImage(mainWindow());
        top = nTopLine;
        // The viewer is first held against the text itself; otherwise a mistake it shared with the
        // renderer would pass as agreement.
        EXPECT_EQ(differenceFromText(text, top), "") << "the viewer itself";
        platform::RequestClose(backend(), mainWindow());
    });
    ASSERT_EQ(run(file), 0);
    ASSERT_EQ(top, c.notches * 3) << "three lines a notch";

    std::string command = kRender + " " + Quoted(file) + " -o " + Quoted(dir.path() / "page.png");
    // The options are given the size of the client image, not c.width and c.height, which are the
    // size the whole window was set to.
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
    // The alpha the PNG carries is taken off before comparing. An empty string means that no pixel
    // differs.
    EXPECT_EQ(testing_support::FirstDifference(shown.pixels,
                                               tools_testing::WithoutAlpha(*page).pixels,
                                               page->width, page->height),
              "");
}

INSTANTIATE_TEST_SUITE_P(Pages, Page, ::testing::ValuesIn(kPageCases),
                         testing_support::CaseNames(kPageCases, &PageCase::what));

class RenderCommand : public ::testing::Test {
  protected:
    // The pages a test expects are drawn from the glyph store.
    void SetUp() override { LoadGlyphStore(kProgramInstance); }
    // The program runs inside the temporary folder, so the arguments can name files without a
    // path, and a test writes its book there first. The arguments pass through a shell, which
    // takes off their quotes: '' arrives as an empty argument.
    tools_testing::CommandOutput render(const std::string& arguments) {
        return tools_testing::RunWithoutDisplay(kRender + " " + arguments, dir.path());
    }
    // Looks for this one name, so a case that must leave no page behind asks for page.png.
    bool pageWritten() const { return fs::exists(dir.path() / "page.png"); }

    testing_support::TempDir dir;
};

// Each value an option takes, at either end of what it accepts and just past it, and words
// that look like options: the complaint names the argument and says why, before the usage.
struct BadArguments {
    const char* what;
    std::string arguments;
    std::string complaint; // after "vantrel-render: "
};

// The numbers stand at the edges of each range: 0 and 8193 for a size, -1 and 2147483648 for a top
// line, whose limit is the largest 32-bit int. A number of eleven digits must still be called out
// of range and not "not a number", so overflow has to be told apart from junk. A plus sign, a
// leading space or a trailing letter makes it no number. An option takes the next word as its
// value even when that looks like an option, so --width --top complains about '--top'.
const BadArguments kBadArguments[] = {
    {"nothing", "", "no file named"},
    {"no page named", "book.gb", "no page named (-o PAGE.png)"},
    {"no file named", "-o page.png", "no file named"},
    {"-o without its name", "book.gb -o", "-o needs a value after it"},
    {"an empty page name", "book.gb -o ''", "-o: the page's name is empty"},
    {"a width of 0", "book.gb --width 0 -o page.png", "--width: '0' must be from 1 to 8192"},
    {"a negative width", "book.gb --width -1 -o page.png", "--width: '-1' must be from 1 to 8192"},
    {"a width that is no number", "book.gb --width wide -o page.png",
     "--width: 'wide' is not a number"},
    {"a width beyond any window", "book.gb --width 8193 -o page.png",
     "--width: '8193' must be from 1 to 8192"},
    {"a width beyond any number", "book.gb --width 99999999999 -o page.png",
     "--width: '99999999999' must be from 1 to 8192"},
    {"a width below any number", "book.gb --width -99999999999 -o page.png",
     "--width: '-99999999999' must be from 1 to 8192"},
    {"a width with junk after it", "book.gb --width 12x -o page.png",
     "--width: '12x' is not a number"},
    {"an empty width", "book.gb --width '' -o page.png", "--width: '' is not a number"},
    {"a width with a space before it", "book.gb --width ' 12' -o page.png",
     "--width: ' 12' is not a number"},
    {"a width with a plus sign", "book.gb --width +12 -o page.png",
     "--width: '+12' is not a number"},
    {"a width in one word with its option", "book.gb --width=800 -o page.png",
     "unknown option --width=800"},
    {"a height of 0", "book.gb --height 0 -o page.png", "--height: '0' must be from 1 to 8192"},
    {"a negative height", "book.gb --height -5 -o page.png",
     "--height: '-5' must be from 1 to 8192"},
    {"a height beyond any window", "book.gb --height 8193 -o page.png",
     "--height: '8193' must be from 1 to 8192"},
    {"a height with a unit", "book.gb --height 300px -o page.png",
     "--height: '300px' is not a number"},
    {"an empty height", "book.gb --height '' -o page.png", "--height: '' is not a number"},
    {"a negative top line", "book.gb --top -1 -o page.png",
     "--top: '-1' must be from 0 to 2147483647"},
    {"a top line one past any count", "book.gb --top 2147483648 -o page.png",
     "--top: '2147483648' must be from 0 to 2147483647"},
    {"a top line beyond any count", "book.gb --top 99999999999 -o page.png",
     "--top: '99999999999' must be from 0 to 2147483647"},
    {"a top line with junk after it", "book.gb --top 3x -o page.png",
     "--top: '3x' is not a number"},
    {"an empty top line", "book.gb --top '' -o page.png", "--top: '' is not a number"},
    {"a size without its number", "book.gb -o page.png --width", "--width needs a value after it"},
    {"a top line without its number", "book.gb -o page.png --top", "--top needs a value after it"},
    {"an option where a number goes", "book.gb --width --top 3 -o page.png",
     "--width: '--top' is not a number"},
    {"two files", "book.gb other.gb -o page.png",
     "'other.gb': one file at a time, and 'book.gb' came first"},
    {"two files after two dashes", "-o page.png -- book.gb other.gb",
     "'other.gb': one file at a time, and 'book.gb' came first"},
    {"an option after two dashes", "book.gb -- -o page.png",
     "'-o': one file at a time, and 'book.gb' came first"},
    {"an empty file name", "'' -o page.png", "the file's name is empty"},
    {"an unknown option", "book.gb --depth 3 -o page.png", "unknown option --depth"},
    {"a dashed name before two dashes", "-x.gb -o page.png", "unknown option -x.gb"},
    {"help with a value", "--help=yes", "unknown option --help=yes"},
    {"help misspelt", "--hlep", "unknown option --hlep"},
    {"a reading of no such name", "book.gb --reading big-5 -o page.png",
     "--reading: 'big-5' is no reading; the readings are " + testing_support::ReadingNames()},
    {"an empty reading", "book.gb --reading '' -o page.png",
     "--reading: '' is no reading; the readings are " + testing_support::ReadingNames()},
    {"a reading without its name", "book.gb -o page.png --reading",
     "--reading needs a value after it"},
    {"a reading in one word with its option", "book.gb --reading=utf-8 -o page.png",
     "unknown option --reading=utf-8"},
    {"a thumbnail without its names", "--thumbnail 128 book.gb",
     "--thumbnail takes SIZE FILE PAGE.png and nothing else"},
    {"a thumbnail with an option after it", "--thumbnail 128 book.gb page.png --top 3",
     "--thumbnail takes SIZE FILE PAGE.png and nothing else"},
    {"a thumbnail of size 0", "--thumbnail 0 book.gb page.png",
     "--thumbnail: '0' must be from 1 to 8192"},
    {"a thumbnail size that is no number", "--thumbnail large book.gb page.png",
     "--thumbnail: 'large' is not a number"},
    {"a thumbnail of an empty name", "--thumbnail 128 '' page.png", "the file's name is empty"},
    {"a thumbnail option after another", "book.gb --thumbnail 128 book.gb page.png",
     "unknown option --thumbnail"},
};

class BadArgumentsTest : public RenderCommand,
                         public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadArgumentsTest, NameTheArgumentAndWhyThenGiveTheUsageAndExitTwo) {
    // The files the cases name are there, so a complaint can only come from the arguments. The one
    // called -x.gb exists as well, which shows that the dash alone makes it an unknown option.
    dir.write("book.gb", Book(3).bytes());
    dir.write("other.gb", Book(3).bytes());
    dir.write("-x.gb", Book(3).bytes());
    const tools_testing::CommandOutput output = render(GetParam().arguments);
    // Wrong arguments exit with 2, whereas a file that cannot be read or a page that cannot be
    // written exits with 1.
    EXPECT_EQ(output.exitCode, 2);
    EXPECT_EQ(output.err, "vantrel-render: " + GetParam().complaint + "\n" + kUsage);
    EXPECT_EQ(output.out, "");
    EXPECT_FALSE(pageWritten());
}

INSTANTIATE_TEST_SUITE_P(Arguments, BadArgumentsTest, ::testing::ValuesIn(kBadArguments),
                         testing_support::CaseNames(kBadArguments, &BadArguments::what));

// A UTF-8 file with LF line ends, painted in each reading --reading names, in any case: the
// page is its bytes as that reading reads them, whatever the bytes would choose. GB2312 as
// designed makes each LF a blank character and the whole file one text line; with LF line ends
// the lines stay, their hanzi read two bytes at a time.
struct ReadingCase {
    const char* what;
    std::string name;
    // The reading the expected page is computed with. For auto it is the one the bytes should lead
    // the program to choose.
    TEXTREADING reading;
};

const ReadingCase kReadings[] = {
    {"auto: the bytes choose UTF-8", "auto", READ_UTF8},
    {"gb2312", "gb2312", READ_GB2312},
    {"gb2312-lf in capitals", "GB2312-LF", READ_GB2312_LF},
    {"utf-8 in mixed case", "Utf-8", READ_UTF8},
};

class ReadingTest : public RenderCommand, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingTest, PaintsTheBytesAsTheReadingNamedReadsThem) {
    std::string bytes;
    for (int n = 0; n < 30; ++n) {
        bytes += "L" + std::to_string(n) + " ";
        for (int k = 0; k < (n * 11) % 40; ++k)
            bytes += testing_support::Utf8OfGb2312(program_testing::Hanzi(n * 5 + k));
        bytes += "x\n";
    }
    dir.write("book.txt", bytes);
    // Starting at the third screen line makes the page depend on how the lines before it were
    // divided, not just on those it shows.
    constexpr int kWidth = 400, kHeight = 300, kTop = 2;
    const tools_testing::CommandOutput output = render(
        "book.txt --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
        " --top " + std::to_string(kTop) + " --reading " + GetParam().name + " -o page.png");
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.err, "");
    const auto page = tools_testing::ReadPng(dir.path() / "page.png");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->width, kWidth);
    ASSERT_EQ(page->height, kHeight);
    // At 16 pixels a character this is 25 characters a line.
    const int charsPerLine = kWidth / xPixelPerChar;
    // The expected page is worked out from the bytes and the reading, not from a second run of the
    // program, so each name is checked against what it should mean and not merely against the
    // other names.
    const auto expected = testing_support::ClientFromTable(
        bytes, testing_support::ByteWiseTable(bytes, charsPerLine, GetParam().reading), kTop,
        charsPerLine, GetParam().reading, kWidth, kHeight);
    EXPECT_EQ(testing_support::FirstDifference(expected, tools_testing::WithoutAlpha(*page).pixels,
                                               page->width, page->height),
              "");
}

INSTANTIATE_TEST_SUITE_P(Readings, ReadingTest, ::testing::ValuesIn(kReadings),
                         testing_support::CaseNames(kReadings, &ReadingCase::what));

struct UnreadableCase {
    const char* what;
    std::string fileName;
};

// The folder is something that exists under its name and still cannot be read as a book.
const UnreadableCase kUnreadable[] = {
    {"a missing file", "missing.gb"},
    {"a folder", "shelf"},
};

class Unreadable : public RenderCommand, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(Unreadable, SaysSoInOneLineAndExitsOne) {
    // Made for both cases, though only one of them names it.
    fs::create_directory(dir.path() / "shelf");
    const tools_testing::CommandOutput output = render(GetParam().fileName + " -o page.png");
    EXPECT_EQ(output.exitCode, 1);
    // Finding the text at position 0 means that the message begins with it. The reason after the
    // colon is left open, and the line count below makes sure that no usage follows.
    EXPECT_EQ(output.err.rfind("vantrel-render: " + GetParam().fileName + ": ", 0), 0u)
        << output.err;
    EXPECT_EQ(std::count(output.err.begin(), output.err.end(), '\n'), 1) << output.err;
    EXPECT_FALSE(pageWritten());
}

INSTANTIATE_TEST_SUITE_P(Files, Unreadable, ::testing::ValuesIn(kUnreadable),
                         testing_support::CaseNames(kUnreadable, &UnreadableCase::what));

// A name the shell passes is a name: a backslash or a star in it is part of it.
TEST_F(RenderCommand, ABookWhoseNameHoldsABackslashAndAStarRenders) {
    // The doubled backslash is one in the file's name. In the command, single quotes keep the
    // shell from expanding the star or dropping the backslash, so the program gets the name as it
    // is on disk.
    dir.write("back\\slash*.gb", Book(3).bytes());
    const tools_testing::CommandOutput output = render("'back\\slash*.gb' -o page.png");
    EXPECT_EQ(output.exitCode, 0) << output.err;
    EXPECT_TRUE(pageWritten());
}

TEST_F(RenderCommand, APageThatCannotBeWrittenSaysSoAndExitsOne) {
    dir.write("book.gb", Book(3).bytes());
    // The folders do not exist, and the program is expected to report that and not to create them.
    // The message repeats the page's name as it was given, followed by the system's own words for
    // the error.
    const tools_testing::CommandOutput output = render("book.gb -o no/such/folder/page.png");
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_EQ(output.err, "vantrel-render: no/such/folder/page.png: No such file or directory\n");
}

// The values at either end of what each option takes, and names that look like options but are
// not: each gives its page, of the size asked for, showing the book from its first line.
struct AcceptedCase {
    const char* what;
    // The book is written under fileName, and the page is looked for under pageName, so both must
    // agree with what arguments says.
    std::string fileName, arguments, pageName;
    int width, height;
};

// A dash alone is a file's name. After two dashes every word is one, even a second pair of dashes.
// The word after -o is taken as the page's name whatever it begins with. An option given twice
// keeps its last value, so the last case must come out 200 wide and not 8192.
const AcceptedCase kAcceptedCases[] = {
    {"the smallest page", "book.gb", "--width 1 --height 1 -o page.png book.gb", "page.png", 1, 1},
    {"the widest page", "book.gb", "--width 8192 --height 40 -o page.png book.gb", "page.png", 8192,
     40},
    {"the tallest page", "book.gb", "book.gb --height 8192 --width 48 -o page.png", "page.png", 48,
     8192},
    {"a file named with a dash alone", "-", "--width 200 --height 90 -o page.png -", "page.png",
     200, 90},
    {"a file named with two dashes", "--", "--width 200 --height 90 -o page.png -- --", "page.png",
     200, 90},
    {"a dashed file name after two dashes", "-x.gb", "--width 200 --height 90 -o page.png -- -x.gb",
     "page.png", 200, 90},
    {"a dashed page name", "book.gb", "book.gb --width 200 --height 90 -o -page.png", "-page.png",
     200, 90},
    {"the last of two values", "book.gb",
     "book.gb --width 8192 --width 200 --height 90 -o other.png -o page.png", "page.png", 200, 90},
};

class Accepted : public RenderCommand, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(Accepted, GivesThePageOfThatSizeFromTheFirstLine) {
    const AcceptedCase& c = GetParam();
    const KnownText book = Book(30);
    dir.write(c.fileName, book.bytes());
    const tools_testing::CommandOutput output = render(c.arguments);
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_EQ(output.err, "");
    // Just one case names other.png; for the rest this holds of itself.
    EXPECT_FALSE(fs::exists(dir.path() / "other.png")) << "only the last -o counts";
    const auto page = tools_testing::ReadPng(dir.path() / c.pageName);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->width, c.width);
    ASSERT_EQ(page->height, c.height);
    // Only whole screen lines are painted.
    std::vector<std::string> shown = book.screenLines(std::clamp(c.width / 16, 1, 64));
    // A page 1 pixel wide has room for no whole character but is laid out at one a line, and one
    // 8192 wide stops at 64 although 512 would fit. A height of 90 shows 5 lines, 40 shows 2 and 1
    // shows none, which leaves the page blank. Taking the smaller count keeps resize from adding
    // empty lines when the book is shorter than the page.
    shown.resize(std::min<std::size_t>(shown.size(), c.height / 18));
    EXPECT_EQ(testing_support::FirstDifference(
                  testing_support::PaintedLines(shown, c.width, c.height),
                  tools_testing::WithoutAlpha(*page).pixels, c.width, c.height),
              "");
}

INSTANTIATE_TEST_SUITE_P(Edges, Accepted, ::testing::ValuesIn(kAcceptedCases),
                         testing_support::CaseNames(kAcceptedCases, &AcceptedCase::what));

// The last screen line of text is the last top line: past it, the empty entry the file's last
// line end starts and every one after it would show nothing of the file, and are refused.
TEST_F(RenderCommand, TakesEveryTopLineUpToTheLastScreenLineAndNoneAfter) {
    const KnownText book = Book(12);
    dir.write("book.gb", book.bytes());
    // 20 characters a line and 5 lines a page.
    const int width = 320, height = 90;
    const std::vector<std::string> screen = book.screenLines(width / 16);
    // Screen lines count from 0, so the last one's number is one less than how many there are.
    const int last = static_cast<int>(screen.size()) - 1;
    for (const int top : {0, 1, last - 1, last}) {
        SCOPED_TRACE("top line " + std::to_string(top));
        // Each accepted page has a name of its own. Were one called page.png, the check after the
        // refusals that no such file exists would fail because of it.
        const std::string page = "page" + std::to_string(top) + ".png";
        const tools_testing::CommandOutput output =
            render("book.gb --width 320 --height 90 --top " + std::to_string(top) + " -o " + page);
        ASSERT_EQ(output.exitCode, 0) << output.err;
        const auto image = tools_testing::ReadPng(dir.path() / page);
        ASSERT_TRUE(image);
        // Near the end fewer than five lines are left: from the last top line the range holds a
        // single line, and the rest of the page must be blank.
        const std::vector<std::string> shown(
            screen.begin() + top, screen.begin() + std::min(top + height / 18, last + 1));
        EXPECT_EQ(testing_support::FirstDifference(
                      testing_support::PaintedLines(shown, width, height),
                      tools_testing::WithoutAlpha(*image).pixels, width, height),
                  "");
    }
    // Both numbers are ones the option accepts as such, so the refusal comes only once the book
    // has been laid out: exit code 1 and one line naming the last screen line, without the usage.
    // They are long long so that adding one to last cannot overflow.
    for (const long long top : {last + 1LL, 2147483647LL}) {
        const tools_testing::CommandOutput output =
            render("book.gb --width 320 --height 90 --top " + std::to_string(top) + " -o page.png");
        EXPECT_EQ(output.exitCode, 1);
        EXPECT_EQ(output.err, "vantrel-render: --top: " + std::to_string(top) +
                                  " is past the end; at this width the last screen line is " +
                                  std::to_string(last) + "\n");
        EXPECT_FALSE(pageWritten());
    }
}

// A long book's pages, from a top line on the first screens, where the page is read from the
// book's first lines alone, to one past them and past the end, where the whole book is laid
// out first: each page is the book's screen lines from its top line on, each refusal names the
// last screen line, whichever way the table was laid out.
struct LongBookTop {
    const char* what;
    int top;              // screen lines from the start, or with fromEnd from the last one
    bool fromEnd = false; // of the text: 0 is the last top line there is
};

// 320 pixels hold 20 characters of 16, and 90 pixels hold 5 lines of 18, so kLongScreen is 5.
constexpr int kLongWidth = 320, kLongHeight = 90, kLongScreen = kLongHeight / 18;

// Sixty-four screens of 5 lines are 320 lines, so the cases at 319 and 320 stand on either side of
// that boundary, and the one at 87 lies well before it. If the program reads a different number of
// screens ahead, these tops have to move with it, or they no longer test both ways of laying out
// the book.
const LongBookTop kLongBookTops[] = {
    {"the first screen", 0},
    {"a line down", 1},
    {"a page well within the first screens", 17 * kLongScreen + 2},
    {"the last page read from the first lines alone", 64 * kLongScreen - 1},
    {"the first page past them", 64 * kLongScreen},
    {"a page in the middle", 400},
    {"the last top line", 0, true},
    {"one past the last top line", 1, true},
    {"the largest top line", 2147483647},
};

class LongBook : public RenderCommand, public ::testing::WithParamInterface<LongBookTop> {};

TEST_P(LongBook, PageIsTheScreenLinesFromItsTopOrTheEndIsNamed) {
    const LongBookTop& c = GetParam();
    const KnownText book = Book(400);
    dir.write("book.gb", book.bytes());
    const std::vector<std::string> screen = book.screenLines(kLongWidth / 16);
    // Held as long long like top, because std::min below needs both its arguments to be of one
    // type.
    const long long last = static_cast<long long>(screen.size()) - 1;
    ASSERT_GT(last, 64 * kLongScreen + kLongScreen) << "the book is longer than the first screens";
    // Counted from the end, 0 gives the last screen line itself and 1 the first number that must
    // be refused.
    const long long top = c.fromEnd ? last + c.top : c.top;
    const tools_testing::CommandOutput output =
        render("book.gb --width " + std::to_string(kLongWidth) + " --height " +
               std::to_string(kLongHeight) + " --top " + std::to_string(top) + " -o page.png");
    // Whether a case expects a page or a refusal follows from the book's computed length and is
    // not written in the table, so changing the book's text cannot leave the table wrong about it.
    if (top > last) {
        EXPECT_EQ(output.exitCode, 1);
        EXPECT_EQ(output.err, "vantrel-render: --top: " + std::to_string(top) +
                                  " is past the end; at this width the last screen line is " +
                                  std::to_string(last) + "\n");
        EXPECT_FALSE(pageWritten());
        return;
    }
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const auto image = tools_testing::ReadPng(dir.path() / "page.png");
    ASSERT_TRUE(image);
    // The end is cut at last + 1, so that the last top line asks for one line and the range does
    // not pass the end of screen.
    const std::vector<std::string> shown(screen.begin() + top,
                                         screen.begin() + std::min(top + kLongScreen, last + 1));
    EXPECT_EQ(testing_support::FirstDifference(
                  testing_support::PaintedLines(shown, kLongWidth, kLongHeight),
                  tools_testing::WithoutAlpha(*image).pixels, kLongWidth, kLongHeight),
              "");
}

INSTANTIATE_TEST_SUITE_P(Tops, LongBook, ::testing::ValuesIn(kLongBookTops),
                         testing_support::CaseNames(kLongBookTops, &LongBookTop::what));

// Help wins wherever it stands, unless a wrong argument came first; every option it lists is
// in the manual page.
TEST_F(RenderCommand, HelpListsTheOptionsTheManualPageDocuments) {
    const std::string manual =
        tools_testing::FileContents(std::string(VANTREL_SOURCE_DIR) + "/desktop/vantrel-render.1");
    // Without the manual every option would fail in turn, so the test stops here with one failure.
    ASSERT_FALSE(manual.empty());
    // The second set has a wrong width after --help, which must go unnoticed because help has
    // already won.
    for (const std::string arguments :
         {"--help", "book.gb --help --width 0", "-o page.png --help"}) {
        SCOPED_TRACE(arguments);
        const tools_testing::CommandOutput output = render(arguments);
        EXPECT_EQ(output.exitCode, 0);
        EXPECT_EQ(output.err, "");
        EXPECT_EQ(output.out.rfind(kUsage, 0), 0u) << output.out;
        std::istringstream lines(output.out);
        int options = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("  -")) {
                // The option's name runs from the third character to the next space: from a line
                // beginning "  --width PIXELS" this takes "--width".
                std::string option = line.substr(2, line.find(' ', 2) - 2), written;
                // A manual page writes a dash as \-, so --width is looked for as \-\-width.
                for (const char c : option)
                    written += c == '-' ? std::string("\\-") : std::string(1, c);
                ++options;
                // An option without a value stands alone on a .B line, and one with a value is
                // followed by a space on a .BI line. Matching up to that line end or space keeps a
                // name from being found inside a longer one.
                EXPECT_TRUE(manual.find("\n.B " + written + "\n") != std::string::npos ||
                            manual.find("\n.BI " + written + " ") != std::string::npos)
                    << option;
            }
        // The count shows that the loop did find the options: a help text laid out in another way
        // would match no line and pass unchecked. An option added to the help has to be counted
        // here.
        EXPECT_EQ(options, 9) << output.out;
        EXPECT_FALSE(pageWritten());
    }
    // The other way round, the wrong width is met first, so the run is refused and no help reaches
    // the output.
    const tools_testing::CommandOutput late = render("--width 0 --help");
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_EQ(late.out, "");
}

} // namespace
