/*
 * Turns the argument list into a CommandLine and holds the usage and help texts. ParseCommandLine
 * hands a leading --thumbnail to a parser of fixed positions and otherwise walks the arguments
 * once, passing names to takeFileName and valued options to takeOption, both of which fill one
 * PageRequest. The first fault is told on stderr by complain and ends the parse with Bad, so one
 * run reports one fault.
 */
#include "tools/render_command_line.h"

#include "platform/base/metrics.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>

namespace render {

// A macro, so that the compiler can join the same literal to the front of kHelp. It is printed as
// plain text through kUsage but as a printf format through kHelp, so a percent sign added here
// would not suit both.
#define RENDER_USAGE                                                                               \
    "usage: vantrel-render [--width PIXELS] [--height PIXELS] [--top LINE] [--reading NAME] "      \
    "-o PAGE.png [--] FILE\n"                                                                      \
    "       vantrel-render --thumbnail SIZE FILE PAGE.png\n"
const char* const kUsage = RENDER_USAGE;
// A printf format whose single %s takes the readings' names; any other percent sign must be
// doubled. The limit 8192 is typed out here, while the check uses platform::kLargestWindowSide, so
// the two have to be changed together.
const char* const kHelp = RENDER_USAGE
    "Paints one window's worth of FILE, read as vantrel reads it, into PAGE.png, as it shows it:\n"
    "as its first 64 KiB choose (by a byte order mark UTF-8, UTF-16 or GB18030; else UTF-8 when\n"
    "valid with a character past ASCII; else GB2312, with LF or CR LF line ends, when every\n"
    "two-byte code is GB2312's; else GBK / GB18030 or Big5), or as --reading says.\n"
    "  --width PIXELS   the page's width, 1 to 8192; without it, a new main window's\n"
    "  --height PIXELS  the page's height, 1 to 8192; without it, a new main window's\n"
    "  --top LINE       the screen line at the top, from 0 (the default) to FILE's last\n"
    "  --reading NAME   FILE read as NAME, as File / Read As... reads it, one of:\n"
    "                   %s\n"
    "  -o PAGE.png      the page; a file of that name is replaced only once the page is\n"
    "                   whole, and never FILE itself\n"
    "  --               end of the options: FILE may begin with a dash\n"
    "  --thumbnail SIZE FILE PAGE.png\n"
    "                   a file manager's thumbnail: the first screen of a new main window,\n"
    "                   shrunk to fit SIZE x SIZE pixels (1 to 8192); only that screen is\n"
    "                   read, however long FILE is\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n";

namespace {

// The result is always false, so a caller returning bool can complain and fail in one statement.
bool complain(const std::string& why) {
    std::fprintf(stderr, "vantrel-render: %s\n", why.c_str());
    return false;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A whole decimal number from `lowest` to `highest`, nothing else; otherwise the complaint says
// which option and why, and the answer is empty.
std::optional<int> numberFor(std::string_view option, std::string_view text, int lowest,
                             int highest) {
    int value = 0;
    // from_chars skips no blanks and takes no plus sign, but does take a minus, so "-5" is parsed
    // and then refused by the range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const std::string what = std::string(option) + ": " + quoted(text);
    // Tested before the range: "12px" stops at the p and an empty text has no digits, so neither
    // is a number, while "99999999999" is read to its end and falls to the range check.
    if (error == std::errc::invalid_argument || end != text.data() + text.size()) {
        complain(what + " is not a number");
        return std::nullopt;
    }
    // On overflow `value` is left at 0, which --top would accept, so the error has to be tested as
    // well as the bounds.
    if (error == std::errc::result_out_of_range || value < lowest || value > highest) {
        complain(what + " must be from " + std::to_string(lowest) + " to " +
                 std::to_string(highest));
        return std::nullopt;
    }
    return value;
}

// One option and its value; false after the complaint.
bool takeOption(std::string_view option, std::string_view value, PageRequest& page) {
    if (option == "--width" || option == "--height") {
        // A repeated option overwrites the earlier value, so the last one given counts.
        const auto side = numberFor(option, value, 1, platform::kLargestWindowSide);
        if (side)
            (option == "--width" ? page.width : page.height) = side;
        return side.has_value();
    }
    if (option == "--reading") {
        if (ReadChoiceByName(std::string(value).c_str(), &page.reading))
            return true;
        char names[cbReadChoiceNames];
        ListReadChoiceNames(names);
        return complain("--reading: " + quoted(value) + " is no reading; the readings are " +
                        names);
    }
    if (option == "--top") {
        const auto top = numberFor(option, value, 0, INT_MAX);
        if (top)
            page.top = *top;
        return top.has_value();
    }
    // Whatever was not matched above is taken as -o. A new valued option needs its own branch
    // before this point, and a place in the `valued` test of ParseCommandLine, or its value would
    // become the page's name.
    if (value.empty())
        return complain(std::string(option) + ": the page's name is empty");
    page.pageName = value;
    return true;
}

bool takeFileName(std::string_view name, PageRequest& page) {
    if (name.empty())
        return complain("the file's name is empty");
    // An empty fileName means none was given yet, which is why an empty name is refused first:
    // stored, it would let a second name through.
    if (!page.fileName.empty())
        return complain(quoted(name) + ": one file at a time, and " + quoted(page.fileName) +
                        " came first");
    page.fileName = name;
    return true;
}

// The thumbnailer's fixed form, in which a file manager fills in the names: they are taken as
// they are, dashes and all.
CommandLine parseThumbnail(int argc, char** argv) {
    const CommandLine bad{CommandLine::Kind::Bad, {}};
    // The program's name, --thumbnail and its three values make 5.
    if (argc != 5) {
        complain("--thumbnail takes SIZE FILE PAGE.png and nothing else");
        return bad;
    }
    CommandLine line{CommandLine::Kind::Thumbnail, {}};
    const auto side = numberFor("--thumbnail", argv[2], 1, platform::kLargestWindowSide);
    // Evaluation stops at the first failure, so just one complaint is printed. The page's name
    // goes through the -o branch to share its check for an empty name.
    if (!side || !takeFileName(argv[3], line.page) || !takeOption("-o", argv[4], line.page))
        return bad;
    line.thumbnailSide = *side;
    return line;
}

} // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    // Recognised only as the first argument; anywhere later among the options it is complained of
    // as unknown.
    if (argc > 1 && std::string_view(argv[1]) == "--thumbnail")
        return parseThumbnail(argc, argv);
    CommandLine line;
    const CommandLine bad{CommandLine::Kind::Bad, {}};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool valued = argument == "--width" || argument == "--height" ||
                            argument == "--top" || argument == "--reading" || argument == "-o";
        // A lone dash is a file's name, and after "--" so is everything, even a second "--". An
        // empty argument also comes here and is refused by takeFileName.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            if (!takeFileName(argument, line.page))
                return bad;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            // Returns at once, leaving later arguments unread and needing no FILE or page; a fault
            // before it has already given Bad.
            return {CommandLine::Kind::Help, {}};
        } else if (argument == "--version") {
            return {CommandLine::Kind::Version, {}};
        } else if (!valued) {
            complain("unknown option " + std::string(argument));
            return bad;
        } else if (i + 1 == argc) {
            // Checked before the ++i below, which would otherwise step to the null pointer that
            // ends argv.
            complain(std::string(argument) + " needs a value after it");
            // The value is taken whatever it looks like: in "--width --help" the second word is
            // the width, and is refused as no number.
            return bad;
        } else if (!takeOption(argument, argv[++i], line.page)) {
            return bad;
        }
    }
    // Names can come in any order among the options, so a missing one is known only after the
    // whole walk.
    if (line.page.fileName.empty()) {
        complain("no file named");
        return bad;
    }
    if (line.page.pageName.empty()) {
        complain("no page named (-o PAGE.png)");
        return bad;
    }
    // `kind` still has its default, Render.
    return line;
}

} // namespace render
