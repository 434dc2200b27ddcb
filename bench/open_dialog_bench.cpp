// How long the Open dialog takes to come up on a folder of 100 000 files, and to scroll its list
// to the end and back, in the whole program on the headless backend. Each figure is the time
// from the user's action to the program waiting for the next one, the dialog drawn.
#include "bench/bench_timing.h"
#include "platform/backend/virtualkeys.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/inspection/script_actions.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"
#include "shell/resource.h"
#include "shell/winmain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace {

// The names run from n00000.gb to n99999.gb, so this count is the most that keeps them all five
// digits wide.
constexpr int kFiles = 100000;

// Makes the folder with its empty files on construction and removes it on destruction, so main's
// object keeps the files on disk for the whole run.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp overwrites the six X's in place, hence a writable string rather than a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX");
        path = ::mkdtemp(pattern.data());
        // With the directory held open, openat looks up only the short name for each file instead
        // of the whole path.
        const int dir = ::open(path.c_str(), O_DIRECTORY | O_RDONLY);
        for (int i = 0; i < kFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "n%05d.gb", i);
            ::close(::openat(dir, name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        }
        ::close(dir);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

using Clock = std::chrono::steady_clock;

} // namespace

int main() {
    // The dialog is timed, not the places: none are kept, and none of the user's read.
    ::setenv("VANTREL_STATE", "off", 1);
    const Folder folder;
    const auto started = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    auto owned = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& backend = *owned;
    platform::StartLayer(std::move(owned));

    Clock::time_point asked;
    double openMs = 0, endMs = 0, homeMs = 0;
    long items = 0;
    const auto since = [&asked] {
        return std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    };
    const auto dialog = [&backend] { return platform::WindowOfNative(backend.keyboardWindow()); };
    backend.addStep([](platform::HeadlessBackend& b) { b.key(VK_RETURN); }); // the startup box
    backend.addStep([&](platform::HeadlessBackend& b) {
        asked = Clock::now();
        b.key(VK_MENU);
        b.key(VK_DOWN);
        b.key(VK_RETURN);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        openMs = since();
        items = SendDlgItemMessage(dialog(), IDD_FLIST, LB_GETCOUNT, 0, 0);
        platform::ClickClient(b, GetDlgItem(dialog(), IDD_FLIST), {8, 8});
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        asked = Clock::now();
        b.key(VK_END);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        endMs = since();
        asked = Clock::now();
        b.key(VK_HOME);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        homeMs = since();
        b.key(VK_ESCAPE);
    });
    backend.addStep([&](platform::HeadlessBackend& b) {
        platform::RequestClose(b, platform::WindowOfNative(b.mainWindow()));
    });
    char cmdline[] = "";
    WINMAIN(kProgramInstance, HINSTANCE{}, cmdline, SW_SHOWNORMAL);
    platform::StopLayer();
    std::filesystem::current_path(started);

    std::printf("open_dialog_items: %ld (of %d files)\n", items, kFiles);
    std::printf("open_dialog_open_ms: %.3f\n", openMs);
    std::printf("open_dialog_end_key_ms: %.3f\n", endMs);
    std::printf("open_dialog_home_key_ms: %.3f\n", homeMs);
    return 0;
}
