// The start of the program: choose a backend, start the layer, run WINMAIN.
#include "platform/headless/headless_backend.h"
#include "platform/layer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/win.h"
#include "shell/winmain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

// The program ignores its command line, but it gets one as Windows would hand it over.
std::string commandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    auto backend = chooseBackend();
    if (backend == nullptr)
        return 1;
    platform::StartLayer(std::move(backend));
    std::string cmdline = commandLine(argc, argv);
    const int result = WINMAIN(kProgramInstance, HINSTANCE{}, cmdline.data(), SW_SHOWNORMAL);
    platform::StopLayer();
    return result;
}
