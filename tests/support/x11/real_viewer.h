// The real program in a real window, and a user's hands and eyes on its display: an X server of
// the test's own, the viewer started on it, the paths a user takes through its windows.
#pragma once

#include "tests/platform/sdl/x_display.h"
#include "tests/shell/known_text.h"
#include "tests/support/dialog_on_screen.h"
#include "tests/support/temp_file.h"
#include "tests/support/x11/client_on_screen.h"
#include "tests/support/x11/viewer_process.h"
#include "tests/support/x11/x_desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// What a user waits at most for one thing to happen: a sanitizer build on a machine whose every
// core is busy is slow, and a wait ends as soon as the thing is there.
constexpr std::chrono::milliseconds kPatience{20000};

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
