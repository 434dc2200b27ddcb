// The real program in a real window, and a user's hands and eyes on its display: the viewer as a
// process of its own, xdotool for the keyboard and the mouse, and the X server's own view of
// which windows are shown and what the screen holds.
#pragma once

#include "tests/platform/sdl/x_display.h"
#include "tests/shell/known_text.h"
#include "tests/support/dialog_on_screen.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
    // How many threads the process runs now; 0 once it has ended.
    int threads() const;

  private:
    TempDir logDir_;
    std::string log_;
    pid_t pid_ = -1;
    std::optional<int> status_;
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

// What a user waits at most for one thing to happen: a sanitizer build on a machine whose every
// core is busy is slow, and a wait ends as soon as the thing is there.
constexpr std::chrono::milliseconds kPatience{20000};

// How the design lays a document out in the main window's client: a character 16 pixels wide,
// at most 64 to a line, only whole lines of 18 pixels, and the scroll bar's room taken while the
// document has more entries than the window has lines. `left` and `top` place the client on the
// screen.
struct ClientLayout {
    int left = 0, top = 0, width = 0, height = 0;
    int charsPerLine = 0, rows = 0, entries = 0;

    bool scrolls() const { return entries > rows; }
    // The top line of the last screen, which is also the scroll bar's maximum.
    int lastTop() const { return std::max(entries - rows, 0); }
};
ClientLayout LayoutIn(const ShownWindow& main, const program_testing::KnownText& text);

// The client's pixels when it shows `text` from screen line `top` on.
std::vector<std::uint32_t> Painted(const program_testing::KnownText& text,
                                   const ClientLayout& layout, int top);
bool Shows(const x_display::Screenshot& shot, const ClientLayout& layout,
           const std::vector<std::uint32_t>& expected);
// Empty when the screen's client shows `expected`; otherwise the first pixel that is not.
std::string DifferenceOnScreen(const x_display::Screenshot& shot, const ClientLayout& layout,
                               const std::vector<std::uint32_t>& expected);

// A document the viewer is given: its name in the folder it is listed in, and its text.
struct ViewerDocument {
    std::string name;
    program_testing::KnownText text;
};

// The rows the Open dialog's list shows in the test's folder (novel.gb, poem.gb, [..],
// [chapters] and the two drives) and in chapters (one.gb, [..] and the drives).
constexpr int kFolderEntries = 6;
constexpr int kChaptersEntries = 4;

// A test of the viewer in a real window: one X server of the test's own, a folder with three
// documents (one in the subfolder chapters), the viewer started there as often as the test
// likes, and the paths a user takes through it, each step waiting for what the user would wait
// for. A step that does not come about is a failure said, and the path gives up.
class RealWindowTest : public ::testing::Test {
  public:
    RealWindowTest();
    ~RealWindowTest() override;

  protected:
    void SetUp() override;

    // The viewer afresh, in the test's folder or in its subfolder.
    void start(const std::string& subfolder = "");
    // As start(), through another program that runs the viewer (a script around it).
    void startThrough(const std::string& program);
    // The viewer's own program, which the build puts beside its tests.
    static std::filesystem::path viewerProgram();
    const std::filesystem::path& folder() const { return dir_.path(); }
    RealDesktop& desktop() { return *desktop_; }
    RealViewer& viewer() { return *viewer_; }

    // A window is there for the user once it has the keyboard: the mouse too waits for that,
    // since a press that comes with the focus may be taken for the focusing click.
    bool hasKeyboard(const ShownWindow& window);
    x_display::Screenshot waitUntil(const std::function<bool(const x_display::Screenshot&)>& seen);

    // The startup or About box, shown, framed and with the keyboard.
    std::optional<ShownWindow> waitForTheBox();
    // The startup box comes first, alone; Continue by Enter or a click lets the main window
    // show.
    std::optional<ShownWindow> continuePastTheStartupBox(bool byMouse = false);
    // Continue takes the box away.
    bool pressContinue(const ShownWindow& box, bool byMouse);
    // Escape leaves the box up, and a press on Continue let go off it closes nothing.
    void escapeKeepsTheBox(const ShownWindow& box);

    // The File popup among the shown windows.
    std::optional<ShownWindow> popup(const std::vector<ShownWindow>& windows) const;
    void waitForThePopupToGo();
    static bool fileLit(const x_display::Screenshot& shot, const ShownWindow& main);
    // A line of the File popup (0 Open, 1 Close) by the mouse, or by the keyboard: F10 lights
    // File, Down opens it with its first line lit, grayed or not, and Down goes on from there.
    void chooseFromFile(const ShownWindow& main, int line, bool byMouse);
    // About on the right of the bar, by the mouse or by F10, Right, Enter; the box it shows.
    std::optional<ShownWindow> chooseAbout(const ShownWindow& main, bool byMouse);

    // File, Open: the dialog, once it has the keyboard.
    std::optional<ShownWindow> chooseOpen(const ShownWindow& main, bool byMouse);
    bool waitForTheDialogToGo(const std::string& what);
    // File, Open, the document's name typed and Enter; true once the dialog has gone.
    bool open(const ShownWindow& main, const ViewerDocument& document, bool byMouse);

    // The client shows the document from screen line `top`, to the pixel, waited for.
    void expectText(const ShownWindow& main, const ViewerDocument& document, int top);
    // The document of that name, from its first line; nothing when the name is empty.
    void expectOpened(const ShownWindow& main, const std::string& name);
    // No text; the scroll bar, if the last document left one, is not judged.
    void expectBlank(const ShownWindow& main, const std::string& what);

    // A close request, as the window manager's close button makes it, with only the main
    // window left to ask, ends the viewer with 0.
    void closeAndExpectExitZero();
    // The test's X server killed under the viewer, as a remote display drops; the desktop is
    // let go first, so nothing of the test's own meets the dead connection.
    void loseTheDisplay();

    const DialogOnScreen openDialog_ = DialogOnScreen::of("OPEN");
    const DialogOnScreen aboutBox_ = DialogOnScreen::of("InitMsgBox");
    const ViewerDocument novel, poem, chapter;

  private:
    std::unique_ptr<x_display::XServer> server_;
    std::unique_ptr<RealDesktop> desktop_;
    TempDir dir_;
    std::unique_ptr<RealViewer> viewer_;
};

} // namespace testing_support
