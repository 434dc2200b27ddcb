// The start of the program: read the command line, choose a backend, start the layer, run
// WINMAIN with the file to open.
#include "layout/openbook.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer/layer_start.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/win.h"
#include "shell/winmain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A variable set to the empty string counts as unset, so running with DISPLAY= and no
// WAYLAND_DISPLAY finds no display.
bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The match is exact, case included: "Headless" or any other value leaves the choice to the
// display variables.
bool headlessAsked() {
    const char* backend = std::getenv("VANTREL_BACKEND");
    return backend != nullptr && std::strcmp(backend, "headless") == 0;
}

// A request for headless is tested first, so it wins even where a display is set. Null means the
// complaint is already printed, and main only has to return 1.
std::unique_ptr<platform::Backend> chooseBackend() {
    if (headlessAsked())
        return std::make_unique<platform::HeadlessBackend>();
    if (environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY"))
        return platform::CreateSdlBackend();
    std::fprintf(stderr, "vantrel: no display (set DISPLAY, or VANTREL_BACKEND=headless)\n");
    return nullptr;
}

// VANTREL_VERSION must be a string literal, since it is joined to its neighbours by literal
// concatenation.
constexpr const char* kVersion = "vantrel " VANTREL_VERSION "\n";
constexpr const char* kUsage = "usage: vantrel [--help | --version] [--reading NAME] [--] [FILE]\n";
// This is a printf format, unlike kUsage: its one %s takes the list of reading names, and a
// percent sign meant for the reader must be written %%.
constexpr const char* kHelp =
    "usage: vantrel [--help | --version] [--reading NAME] [--] [FILE]\n"
    "Shows a Chinese text file, red on white, read as its first 64 KiB choose: by a byte order\n"
    "mark (UTF-8, UTF-16, GB18030); else UTF-8 if valid with a character past ASCII; else GB2312\n"
    "(LF lines if the first ends so) if every two-byte code is GB2312's; else GBK or Big5. FILE\n"
    "(or FILE.gb) opens once the startup box is dismissed; the File menu or a drop opens any\n"
    "other; File / Read As... reads it another way. A book opens again at the text line left at\n"
    "the top, in the reading chosen for it, and File lists the last four books (&1 to &4); the\n"
    "places are kept in $XDG_STATE_HOME/vantrel/places (else ~/.local/state/vantrel/places), none\n"
    "with VANTREL_STATE=off. After --, FILE may begin with a dash. Keys: Up, Down a line; Page\n"
    "Up, Page Down, Shift+Space, Space a page; Home, End the first, last screen; Ctrl+Page Down,\n"
    "Up the next, previous chapter. Edit: Copy Ctrl+C, Find Ctrl+F, Next F3, Previous Shift+F3,\n"
    "Go To Ctrl+G, Chapters Ctrl+T, Reload F5. Ctrl+= (Ctrl++), Ctrl+-, Ctrl+0 or Ctrl+wheel: the\n"
    "text larger, smaller, as it started; F11 the whole screen, back.\n"
    "  --reading NAME  read as NAME: %s\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n";

// What the command line asks for: the viewer with a file or none, a text printed, or nothing
// sensible.
struct Request {
    enum class Kind { View, Help, Version, Bad } kind = Kind::View;
    std::string fileName; // empty for none
    READCHOICE reading = CHOOSE_AUTOMATIC;
    // Kept apart from reading, whose starting value is itself a choice and so cannot show whether
    // the option was given.
    bool readingGiven = false;
};

// The reading named after --reading; false once the complaint names the readings there are.
bool takeReading(const char* name, Request& request) {
    // The choice is written straight into the request, so when --reading is repeated the last one
    // holds.
    if (ReadChoiceByName(name, &request.reading)) {
        request.readingGiven = true;
        return true;
    }
    char names[cbReadChoiceNames];
    ListReadChoiceNames(names);
    std::fprintf(stderr, "vantrel: --reading: '%s' is no reading; the readings are %s\n", name,
                 names);
    return false;
}

// One pass from left to right, ended by the first help, version or error: "--help --bogus" shows
// the help, while "--bogus --help" is refused.
Request parseCommandLine(int argc, char** argv) {
    Request request;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the first "--" is swallowed; in "-- --" the second one is the file's name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            return {Request::Kind::Help, {}};
        } else if (!optionsEnded && argument == "--version") {
            return {Request::Kind::Version, {}};
        } else if (!optionsEnded && argument == "--reading") {
            // Tested before the step to the next argument, because argv[argc] is null and must not
            // be read as a name.
            if (i + 1 == argc) {
                std::fprintf(stderr, "vantrel: --reading needs a NAME after it\n");
                return {Request::Kind::Bad, {}};
            }
            // The increment consumes the name, so the loop does not take it for FILE. Whatever
            // follows is taken as the name, even another option: "--reading --help" looks up
            // "--help".
            if (!takeReading(argv[++i], request))
                return {Request::Kind::Bad, {}};
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            // A lone "-" is one character long and does not come here; it is taken as a file name.
            std::fprintf(stderr, "vantrel: unknown option %s\n", argv[i]);
            return {Request::Kind::Bad, {}};
        } else if (argument.empty()) {
            // WINMAIN takes an empty name for none.
            std::fprintf(stderr, "vantrel: the file's name is empty\n");
            return {Request::Kind::Bad, {}};
        } else if (!request.fileName.empty()) {
            // Empty arguments were refused above, so a non-empty fileName means a FILE has already
            // been taken.
            std::fprintf(stderr, "vantrel: '%s': one file at a time, and '%s' came first\n",
                         argv[i], request.fileName.c_str());
            return {Request::Kind::Bad, {}};
        } else {
            request.fileName = argument;
        }
    }
    // A reading is the reading of the file named: the File menu's files are read as they choose.
    if (request.readingGiven && request.fileName.empty()) {
        // Checked only after the loop, so --reading may stand before or after FILE.
        std::fprintf(stderr, "vantrel: --reading: no FILE to read so\n");
        return {Request::Kind::Bad, {}};
    }
    return request;
}

} // namespace

int main(int argc, char** argv) {
    // The command line is settled before a backend is chosen, so --help and --version work without
    // a display.
    Request request = parseCommandLine(argc, argv);
    switch (request.kind) {
    case Request::Kind::Help: {
        char names[cbReadChoiceNames];
        ListReadChoiceNames(names);
        std::printf(kHelp, names);
        return 0;
    }
    case Request::Kind::Version:
        std::fputs(kVersion, stdout);
        return 0;
    case Request::Kind::Bad:
        std::fputs(kUsage, stderr);
        // Status 2 marks a bad command line, apart from the 1 returned when there is no backend.
        return 2;
    case Request::Kind::View:
        break;
    }
    auto backend = chooseBackend();
    if (backend == nullptr)
        return 1;
    // The layer takes ownership of the backend; the local pointer is null from here on.
    platform::StartLayer(std::move(backend));
    // Set before WINMAIN, which is handed the file, so that the reading is in place by then;
    // without --reading it is CHOOSE_AUTOMATIC.
    SetReadChoice(request.reading);
    // data() gives WINMAIN a writable, null-terminated buffer owned by request, which lives until
    // main returns. With no FILE it is an empty string, not null.
    const int result =
        WINMAIN(kProgramInstance, HINSTANCE{}, request.fileName.data(), SW_SHOWNORMAL);
    platform::StopLayer();
    return result;
}
