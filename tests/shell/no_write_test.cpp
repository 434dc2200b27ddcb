// The viewer reads, and writes only the places it keeps, in their own folder. The real program,
// in a real window on an X server of the test's own, is taken through a reader's whole path under
// strace, and every call that could make, change or remove a file is judged afterwards.
#include "platform/base/metrics.h"
#include "tests/platform/sdl/x_display.h"
#include "tests/support/built_program.h"
#include "tests/support/dialog_on_screen.h"
#include "tests/support/temp_file.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::DialogOnScreen;
using testing_support::RealDesktop;
using testing_support::RealViewer;
using testing_support::ShownWindow;
using x_display::Screenshot;

namespace fs = std::filesystem;

constexpr auto kPatience = 20000ms;
constexpr std::uint32_t kInk = 0xFF0000;
constexpr std::uint32_t kMenuHighlight = 0x000080;

// Every call that opens a path or makes, renames or removes a name in a directory.
constexpr const char* kWatchedCalls =
    "open,openat,openat2,creat,truncate,rename,renameat,renameat2,link,linkat,symlink,symlinkat,"
    "unlink,unlinkat,mkdir,mkdirat,rmdir,mknod,mknodat";

// A program run under strace, through a script that a test can start as the program itself.
class FileCallLog {
  public:
    explicit FileCallLog(const std::string& program) {
        std::ofstream script(script_);
        // LeakSanitizer cannot look at a traced process and would end a sanitizer build with a
        // failure of its own; the viewer's leaks are the soak's business, not this test's.
        script << "#!/bin/sh\n"
               << "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n"
               << "export ASAN_OPTIONS\n"
               << "exec strace -f -qq -y -s 4096 -e signal=none -o " << log_
               << " -e trace=" << kWatchedCalls << " " << program << " \"$@\"\n";
        script.close();
        fs::permissions(script_, fs::perms::owner_all);
    }

    const std::string& script() const { return script_; }
    std::vector<std::string> lines() const {
        std::ifstream in(log_);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }

  private:
    testing_support::TempDir dir_;
    std::string script_ = (dir_.path() / "traced").string();
    std::string log_ = (dir_.path() / "calls").string();
};

// Devices, sockets, FIFOs and shared memory are how the libraries below us reach the display,
// the sound and the session (one of them opens /dev/null read-write; shared memory lives in
// /dev/shm), and /proc and /sys are the kernel's own tables: none of them is a file of the
// user's, so only a path that is a regular file, or is none at all, counts.
bool IsUsersFile(const std::string& path) {
    for (const char* system : {"/dev/", "/proc/", "/sys/"})
        if (path.rfind(system, 0) == 0)
            return false;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return true;
    return S_ISREG(status.st_mode);
}

// A name the call gave, made absolute where strace said which directory it is taken in
// (`-y` writes a descriptor as 3</its/path>, the current directory as AT_FDCWD</its/path>).
std::string Resolved(const std::string& directory, const std::string& name) {
    if (name.empty() || name[0] == '/' || directory.empty())
        return name;
    return directory + "/" + name;
}

// The calls of a strace log that wrote to a user's file, or made, renamed or removed one,
// outside the folder `allowed` (empty: none).
std::vector<std::string> Writes(const std::vector<std::string>& lines,
                                const std::string& allowed = {}) {
    static const std::regex call(R"(^\d+\s+(\w+)\((.*))");
    static const std::regex directoryThenName(R"(^(?:AT_FDCWD|\d+)<([^>]*)>, \"([^\"]*)\")");
    static const std::regex nameFirst(R"(^\"([^\"]*)\")");
    static const std::regex writeFlags(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC)\b)");
    std::vector<std::string> writes;
    for (const std::string& line : lines) {
        std::smatch parts;
        if (!std::regex_search(line, parts, call))
            continue; // a call resumed on a line of its own: its arguments came before
        const std::string name = parts[1], arguments = parts[2];
        std::smatch path;
        std::string target;
        if (std::regex_search(arguments, path, directoryThenName))
            target = Resolved(path[1], path[2]);
        else if (std::regex_search(arguments, path, nameFirst))
            target = path[1];
        const bool opens = name.rfind("open", 0) == 0;
        if (opens && !std::regex_search(arguments, writeFlags))
            continue;
        if (!allowed.empty() && target.rfind(allowed, 0) == 0)
            continue;
        // A relative name whose directory strace did not say, or a name not read at all, is
        // taken for a file of the user's: the judge errs towards a failure.
        if (target.empty() || target[0] != '/' || IsUsersFile(target))
            writes.push_back(line);
    }
    return writes;
}

// The judge itself, on what strace writes of real programs that do or do not write.
struct CommandCase {
    const char* name;
    const char* command; // run by sh in a folder that holds the file "book"
    bool writes;
};

class TheJudge : public ::testing::TestWithParam<CommandCase> {};

TEST_P(TheJudge, TellsAWriteFromARead) {
    testing_support::TempDir dir;
    dir.write("book", "text\n");
    const FileCallLog log("/bin/sh -c " + RealDesktop::quoted(GetParam().command));
    ASSERT_EQ(x_display::run("cd " + dir.path().string() + " && " + log.script()), 0)
        << "is strace installed? (Debian's strace package)";
    const std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty()) << "strace logged nothing";
    const std::vector<std::string> writes = Writes(lines);
    EXPECT_EQ(!writes.empty(), GetParam().writes)
        << (writes.empty() ? std::string("no write seen") : writes.front());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TheJudge,
    ::testing::Values(CommandCase{"ReadingAFile", "cat book > /dev/null", false},
                      CommandCase{"WritingToADeviceByARelativeName", "cd /dev && echo x > null",
                                  false},
                      CommandCase{"WritingByANameRelativeToTheRoot",
                                  "cd / && echo x >> \"${OLDPWD#/}/book\"", true},
                      CommandCase{"AppendingToAFile", "echo more >> book", true},
                      CommandCase{"TruncatingAFile", ": > book", true},
                      CommandCase{"CreatingAFile", "touch new", true},
                      CommandCase{"RenamingAFile", "mv book moved", true},
                      CommandCase{"RemovingAFile", "rm book", true},
                      CommandCase{"MakingAFolder", "mkdir folder", true},
                      CommandCase{"LinkingAFile", "ln -s book link", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct Document {
    std::string name, path;
};

// Two documents in a folder that is the viewer's and its HOME both, so that a settings file or
// a cache it might leave would land beside them. Only the places it keeps are written, and only
// in their own folder.
class NoWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(x_display::run("strace -V > /dev/null"), 0) << "no strace (Debian's strace)";
        server_ = x_display::XServer::start();
        ASSERT_TRUE(server_) << "Xvfb did not start";
        desktop_ = std::make_unique<RealDesktop>(server_->display());
        ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
    }

    void start() {
        viewer_ = std::make_unique<RealViewer>(log_.script(), server_->display(), dir_.path(),
                                               dir_.path());
    }
    RealDesktop& desktop() { return *desktop_; }
    RealViewer& viewer() { return *viewer_; }
    void key(const std::string& keys) { desktop().xdotool("key " + keys); }
    void click(int x, int y, int button = 1) {
        desktop().xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
                          std::to_string(button));
    }

    std::optional<ShownWindow> waitFor(const DialogOnScreen& dialog) {
        const auto shown = dialog.among(desktop().waitForWindows(
            [&](const auto& windows) { return dialog.among(windows).has_value(); }, kPatience));
        if (shown && desktop().waitForFocus(shown->id, kPatience))
            return shown;
        ADD_FAILURE() << "a dialog never came or never had the keyboard\n" << viewer().said();
        return std::nullopt;
    }
    bool waitUntilGone(const DialogOnScreen& dialog) {
        const auto after = desktop().waitForWindows(
            [&](const auto& windows) { return !dialog.among(windows); }, kPatience);
        return !dialog.among(after);
    }
    std::optional<ShownWindow> mainWindow() { return desktop().findWindow("Vantrel", kPatience); }

    void waitForMenuHighlight(const ShownWindow& main) {
        desktop().waitForScreen(
            [&](const Screenshot& shot) {
                return shot.at(main.x + 2, main.y + 2) == kMenuHighlight;
            },
            kPatience);
    }
    // The File popup: F10 lights File, Down opens it on Open; `keys` then choose.
    void fromFileMenu(const ShownWindow& main, const std::string& keys) {
        ASSERT_TRUE(desktop().waitForFocus(main.id, kPatience));
        key("F10");
        waitForMenuHighlight(main);
        key("Down");
        const auto popupShown = [&](const std::vector<ShownWindow>& windows) {
            return windows.size() > 1 && windows.back().id != main.id;
        };
        const auto shown = desktop().waitForWindows(popupShown, kPatience);
        ASSERT_TRUE(popupShown(shown)) << "no File popup\n" << viewer().said();
        ASSERT_TRUE(desktop().waitForFocus(shown.back().id, kPatience));
        key(keys);
    }
    // F10 lights File, Right moves to Edit and again to About at the end of the bar.
    void chooseAbout(const ShownWindow& main) {
        ASSERT_TRUE(desktop().waitForFocus(main.id, kPatience));
        key("F10");
        waitForMenuHighlight(main);
        key("Right Right Return");
    }
    void open(const ShownWindow& main, const std::string& name) {
        fromFileMenu(main, "Return");
        ASSERT_TRUE(waitFor(openDialog_));
        desktop().xdotool("type --delay 20 " + RealDesktop::quoted(name));
        key("Return");
        ASSERT_TRUE(waitUntilGone(openDialog_)) << name << " does not open";
        ASSERT_TRUE(waitForClient(main, true)) << name << " shows no text";
    }

    // Whether the client shows ink, waited for until it does or does not.
    bool clientHasInk(const Screenshot& shot, const ShownWindow& main) const {
        for (int y = main.y + platform::kMenuBarHeight; y < main.y + main.height; y += 2)
            for (int x = main.x; x < main.x + main.width - platform::kScrollBarWidth; ++x)
                if (shot.at(x, y) == kInk)
                    return true;
        return false;
    }
    bool waitForClient(const ShownWindow& main, bool inked) {
        const Screenshot shot = desktop().waitForScreen(
            [&](const Screenshot& shown) { return clientHasInk(shown, main) == inked; }, kPatience);
        return clientHasInk(shot, main) == inked;
    }
    // Does something to the window and waits for the screen to change; false if it never does.
    bool changesTheScreen(const std::function<void()>& action) {
        const Screenshot before = desktop().screenshot();
        action();
        const Screenshot after = desktop().waitForScreen(
            [&](const Screenshot& shot) { return !(shot == before); }, kPatience);
        return !(after == before);
    }

    // The client's pixels, left of the scroll bar, as one string to compare.
    std::string clientPixels(const Screenshot& shot, const ShownWindow& main) const {
        std::string pixels;
        for (int y = main.y + platform::kMenuBarHeight; y < main.y + main.height; ++y)
            for (int x = main.x; x < main.x + main.width - platform::kScrollBarWidth; ++x)
                pixels += std::to_string(shot.at(x, y)) + ",";
        return pixels;
    }

    // Lines of `hanzi` characters after their number: 10 fit the narrowed window, one screen
    // line each, so the place kept (a text line) is the very screen line left.
    Document write(const std::string& name, int lines, int hanzi = 20) {
        std::string text;
        for (int n = 0; n < lines; ++n) {
            text += "Line " + std::to_string(n) + " \xB5\xDA\xD2\xBB\xD5\xC2";
            for (int k = 0; k < hanzi; ++k)
                text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                        static_cast<char>(0xA1 + (n * 5 + k) % 94);
            text += "\r\n";
        }
        return {name, dir_.write(name, text)};
    }

    const FileCallLog log_{BUILT_PROGRAM("vantrel")};
    const DialogOnScreen openDialog_ = DialogOnScreen::of("OPEN");
    const DialogOnScreen aboutBox_ = DialogOnScreen::of("InitMsgBox");
    testing_support::TempDir dir_;

  private:
    std::unique_ptr<x_display::XServer> server_;
    std::unique_ptr<RealDesktop> desktop_;
    std::unique_ptr<RealViewer> viewer_;
};

TEST_F(NoWrite, AReadersWholePathWritesNothingButThePlacesItKeeps) {
    const Document novel = write("novel.gb", 80, 10), second = write("second.gb", 30);
    start();

    ASSERT_TRUE(waitFor(aboutBox_)) << "no startup box";
    key("Return"); // Continue
    ASSERT_TRUE(waitUntilGone(aboutBox_));
    auto main = mainWindow();
    ASSERT_TRUE(main) << "no main window\n" << viewer().said();

    open(*main, novel.name);
    const int barX = main->x + main->width - platform::kScrollBarWidth / 2;
    const int clientTop = main->y + platform::kMenuBarHeight;
    EXPECT_TRUE(changesTheScreen([&] {
        desktop().xdotool("mousemove " + std::to_string(main->x + 100) + " " +
                          std::to_string(clientTop + 100) + " click 5 click 5");
    })) << "the wheel scrolls nothing";
    EXPECT_TRUE(changesTheScreen([&] { click(barX, clientTop + 2 * platform::kScrollBarWidth); }))
        << "the down arrow scrolls nothing";
    EXPECT_TRUE(changesTheScreen([&] {
        click(barX, main->y + main->height - 2 * platform::kScrollBarWidth);
    })) << "the shaft scrolls nothing";

    desktop().xdotool("windowsize " + std::to_string(main->id) + " 420 300");
    const auto resized = desktop().waitForWindows(
        [&](const auto& windows) {
            return !windows.empty() && windows.back().id == main->id && windows.back().width == 420;
        },
        kPatience);
    ASSERT_EQ(resized.back().width, 420) << "the window keeps its size";
    main = resized.back();
    ASSERT_TRUE(waitForClient(*main, true));

    // A resize brings the view back to its first line: the reader moves on from there.
    EXPECT_TRUE(changesTheScreen([&] {
        desktop().xdotool("mousemove " + std::to_string(main->x + 100) + " " +
                          std::to_string(clientTop + 100) + " click 5 click 5 click 5");
    })) << "the wheel scrolls nothing after the resize";
    const std::string leftAt = clientPixels(desktop().screenshot(), *main);

    chooseAbout(*main);
    ASSERT_TRUE(waitFor(aboutBox_)) << "About shows no box";
    key("Return");
    ASSERT_TRUE(waitUntilGone(aboutBox_));

    fromFileMenu(*main, "Down Return"); // Close
    ASSERT_TRUE(waitForClient(*main, false)) << "Close leaves the text";
    open(*main, second.name);
    // The last books: &1 the one open, &2 the novel, which comes back where it was left.
    fromFileMenu(*main, "2");
    const Screenshot back = desktop().waitForScreen(
        [&](const Screenshot& shot) { return clientPixels(shot, *main) == leftAt; }, kPatience);
    EXPECT_TRUE(clientPixels(back, *main) == leftAt) << "the novel is not back where it was left";

    ASSERT_TRUE(viewer().alive()) << viewer().howItEnded() << "\n" << viewer().said();
    ASSERT_TRUE(desktop().askToClose("Vantrel"));
    ASSERT_EQ(viewer().waitForExit(kPatience), std::optional<int>(0))
        << viewer().howItEnded() << "\n"
        << viewer().said();

    const std::vector<std::string> lines = log_.lines();
    const auto read = [&](const std::string& path) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(path) != std::string::npos &&
                   line.find("O_RDONLY") != std::string::npos;
        });
    };
    // What proves that the trace saw the viewer at work at all.
    const std::string stateFolder = (dir_.path() / ".local/state/vantrel/").string();
    EXPECT_TRUE(read(novel.path) && read(second.path)) << "the trace shows no read of the books";
    EXPECT_TRUE(fs::is_regular_file(stateFolder + "places")) << "no places kept";
    const std::vector<std::string> writes = Writes(lines, stateFolder);
    std::string said;
    for (const std::string& line : writes)
        said += line + "\n";
    EXPECT_TRUE(writes.empty()) << "the viewer wrote:\n" << said;
}

} // namespace
