// The X display as a user meets it: xdotool for the keyboard and the mouse, and the X server's
// own view of which windows are shown and what the screen holds.
#pragma once

#include "tests/platform/sdl/x_display.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

using x_display::ShownWindow;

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
    // The hands, through xdotool: the mouse taken to a point first, then its left button.
    void click(int x, int y) const;
    void doubleClick(int x, int y) const;
    void press(int x, int y) const;
    void release(int x, int y) const;
    void moveTo(int x, int y) const;
    void key(const std::string& keys) const;
    void type(const std::string& text) const;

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
