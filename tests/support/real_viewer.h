// The real program in a real window, and a user's hands and eyes on its display: the viewer as a
// process of its own, xdotool for the keyboard and the mouse, and the X server's own view of
// which windows are shown and what the screen holds.
#pragma once

#include "tests/platform/x_display.h"
#include "tests/support/temp_file.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// The program started in `directory` on `display`, with HOME at `home` and no sound; killed if
// the test ends before it does.
class RealViewer {
  public:
    RealViewer(const std::string& program, const std::string& display,
               const std::filesystem::path& directory, const std::filesystem::path& home);
    ~RealViewer();
    RealViewer(const RealViewer&) = delete;
    RealViewer& operator=(const RealViewer&) = delete;

    // Whether the process still runs; once it has ended, how it ended is kept.
    bool alive();
    // The exit code once the program has ended within the time; a signal counts as 128 + its
    // number, as a shell tells it.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    // "still running", "exit code N" or "killed by signal N".
    std::string howItEnded() const;

    // What the viewer wrote on its standard error.
    std::string said() const;

  private:
    TempDir logDir_;
    std::string log_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// A top-level window as the X server shows it: where its content lies on the screen.
struct ShownWindow {
    unsigned long id = 0;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;

    bool contains(int atX, int atY) const {
        return atX >= x && atY >= y && atX < x + width && atY < y + height;
    }
};

// The display as a user meets it. Windows are taken as the direct children of the root, as they
// are on an X server without a window manager.
class RealDesktop {
  public:
    explicit RealDesktop(std::string display);
    ~RealDesktop();
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;

    const std::string& display() const { return display_; }
    bool connected() const;

    // Runs xdotool with these arguments on the display; what it prints.
    std::string xdotool(const std::string& arguments) const;
    // As a command line gives the text to xdotool type: quoted for the shell.
    static std::string quoted(const std::string& text);

    // The shown top-level windows, from the bottom of the stack to the top.
    std::vector<ShownWindow> shownWindows() const;
    // The shown window of that title, waited for.
    std::optional<ShownWindow> findWindow(const std::string& title,
                                          std::chrono::milliseconds limit) const;
    // Waits until `ready` holds of what is shown; the last answer either way.
    std::vector<ShownWindow>
    waitForWindows(const std::function<bool(const std::vector<ShownWindow>&)>& ready,
                   std::chrono::milliseconds limit) const;
    // The window that has the keyboard, 0 for none.
    unsigned long focusedWindow() const;
    bool waitForFocus(unsigned long window, std::chrono::milliseconds limit) const;

    x_display::Screenshot screenshot() const;
    // Screenshots until `ready` holds of one, or the time is up; the last one either way.
    x_display::Screenshot
    waitForScreen(const std::function<bool(const x_display::Screenshot&)>& ready,
                  std::chrono::milliseconds limit) const;
    // Screenshots until the screen has stayed the same for `still`, or `limit` is up.
    x_display::Screenshot waitForStillScreen(std::chrono::milliseconds still,
                                             std::chrono::milliseconds limit) const;

    // What a window manager's close button does to the shown window of that title.
    bool askToClose(const std::string& title) const;

  private:
    struct Connection;

    std::string display_;
    std::unique_ptr<Connection> x_;
};

} // namespace testing_support
