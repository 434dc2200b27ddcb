// The start of the program: read the command line, choose a backend, start the layer, run
// WINMAIN with the file to open.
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

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool headlessAsked() {
    const char* backend = std::getenv("VANTREL_BACKEND");
    return backend != nullptr && std::strcmp(backend, "headless") == 0;
}

std::unique_ptr<platform::Backend> chooseBackend() {
    if (headlessAsked())
        return std::make_unique<platform::HeadlessBackend>();
    if (environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY"))
        return platform::CreateSdlBackend();
    std::fprintf(stderr, "vantrel: no display (set DISPLAY, or VANTREL_BACKEND=headless)\n");
    return nullptr;
}

constexpr const char* kVersion = "vantrel " VANTREL_VERSION "\n";
constexpr const char* kUsage = "usage: vantrel [--help | --version] [--] [FILE]\n";
constexpr const char* kHelp =
    "usage: vantrel [--help | --version] [--] [FILE]\n"
    "Shows a Chinese text file, red on white: GB2312 with CR LF line ends, GB2312 with LF\n"
    "ones when its first line end is an LF alone, or UTF-8 when its first 64 KiB are UTF-8\n"
    "with a character past ASCII or it begins with the byte order mark. FILE, or FILE.gb\n"
    "when there is no FILE, opens once the startup box is dismissed; the File menu opens any\n"
    "other. After --, FILE may begin with a dash. A file dropped on the window opens too.\n"
    "Keys: Up, Down a line; Page Up, Page Down, Shift+Space, Space a page; Home (or\n"
    "Ctrl+Home) the first screen, End (or Ctrl+End) the last. The Edit menu: Copy Ctrl+C,\n"
    "Find... Ctrl+F, Find Next F3, Find Previous Shift+F3, Go To... Ctrl+G (a line number,\n"
    "or a percentage such as 50%), Reload F5 (the file read again by its name).\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// What the command line asks for: the viewer with a file or none, a text printed, or nothing
// sensible.
struct Request {
    enum class Kind { View, Help, Version, Bad } kind = Kind::View;
    std::string fileName; // empty for none
};

Request parseCommandLine(int argc, char** argv) {
    Request request;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            return {Request::Kind::Help, {}};
        } else if (!optionsEnded && argument == "--version") {
            return {Request::Kind::Version, {}};
        } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            std::fprintf(stderr, "vantrel: unknown option %s\n", argv[i]);
            return {Request::Kind::Bad, {}};
        } else if (argument.empty()) {
            // WINMAIN takes an empty name for none.
            std::fprintf(stderr, "vantrel: the file's name is empty\n");
            return {Request::Kind::Bad, {}};
        } else if (!request.fileName.empty()) {
            std::fprintf(stderr, "vantrel: '%s': one file at a time, and '%s' came first\n",
                         argv[i], request.fileName.c_str());
            return {Request::Kind::Bad, {}};
        } else {
            request.fileName = argument;
        }
    }
    return request;
}

} // namespace

int main(int argc, char** argv) {
    Request request = parseCommandLine(argc, argv);
    switch (request.kind) {
    case Request::Kind::Help:
        std::fputs(kHelp, stdout);
        return 0;
    case Request::Kind::Version:
        std::fputs(kVersion, stdout);
        return 0;
    case Request::Kind::Bad:
        std::fputs(kUsage, stderr);
        return 2;
    case Request::Kind::View:
        break;
    }
    auto backend = chooseBackend();
    if (backend == nullptr)
        return 1;
    platform::StartLayer(std::move(backend));
    const int result =
        WINMAIN(kProgramInstance, HINSTANCE{}, request.fileName.data(), SW_SHOWNORMAL);
    platform::StopLayer();
    return result;
}
