// A random user in a real window: the viewer on the sdl backend, on an X server of the test's
// own, driven with xdotool for some hundreds of actions drawn by a seeded generator from what the
// screen shows at that moment: the menu by F10, Alt and the mouse; the Open dialog with every
// kind of name, its list, its buttons and the clipboard; About; Close; the wheel; the scroll bar;
// sizes down to a few pixels. After every action the viewer must still run (an X error ends a
// program a moment after its cause, so the screen is let settle first); at the end, with
// everything closed, a close request ends it with exit code 0.
//
// VANTREL_WALK_SEED=n walks seed n alone; VANTREL_WALK_ACTIONS=n sets the walk's length.
#include "platform/base/metrics.h"
#include "platform/controls/listbox_state.h"
#include "platform/nonclient/scrollbar_paint.h"
#include "shell/resource.h"
#include "tests/platform/sdl/x_display.h"
#include "tests/support/built_program.h"
#include "tests/support/dialog_on_screen.h"
#include "tests/support/dice.h"
#include "tests/support/temp_file.h"
#include "tests/support/walk_settings.h"
#include "tests/support/x11/real_viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::DialogOnScreen;
using testing_support::RealDesktop;
using testing_support::RealViewer;
using testing_support::ScreenPoint;
using testing_support::ShownWindow;
using x_display::Screenshot;

constexpr int kDefaultActions = 300;
constexpr std::size_t kActionsShownOnFailure = 20;

constexpr int kPopupLineHeight = 18;
constexpr std::uint32_t kMenuHighlight = 0x000080;

// The screen has settled once it has not changed for this long; the X error that ends a
// program arrives within it.
constexpr auto kSettled = 40ms;
// Long enough for a sanitizer build on a machine with every core busy.
constexpr auto kPatience = 20000ms;

std::string Text(int lines) {
    std::string text;
    for (int n = 0; n < lines; ++n) {
        text += "Line " + std::to_string(n) + " \xB5\xDA\xD2\xBB\xD5\xC2";
        for (int k = 0; k < 20; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                    static_cast<char>(0xA1 + (n * 7 + k) % 94);
        text += "\r\n";
    }
    return text;
}

const std::string kChineseName = "\xE5\xB0\x8F\xE8\xAF\xB4.gb"; // 小说.gb in UTF-8
const std::string kThirtyLetters = "abcdefghijklmnopqrstuvwxyzabcd";

// The walk's own folder: documents short and long, a name in upper case, a Chinese name, a
// 30-letter name, a file that is not a .gb, a FIFO, a subdirectory, and the home that "~" and
// the home drive lead to.
void MakeWalkTree(const testing_support::TempDir& dir) {
    dir.write("novel.gb", Text(400));
    dir.write("short.gb", Text(3));
    dir.write("POEM.GB", Text(25));
    dir.write(kChineseName, Text(40));
    dir.write(kThirtyLetters + ".gb", Text(8));
    dir.write("notes.txt", Text(5));
    ::mkfifo((dir.path() / "pipe.gb").c_str(), 0600);
    fs::create_directory(dir.path() / "chapters");
    dir.write("chapters/one.gb", Text(50));
    fs::create_directory(dir.path() / "home");
    dir.write("home/home.gb", Text(60));
}

// A name the user types into the Open dialog, and whether choosing it may take the dialog to
// another directory.
struct TypedName {
    std::string text;
    bool leaves = false;
};

const std::vector<TypedName> kNames = {
    {"novel.gb"},
    {"novel"},
    {"short"},
    {"POEM.GB"},
    {"poem"},
    {"notes.txt"},
    {kChineseName},
    {"\xE5\xB0\x8F\xE8\xAF\xB4"},
    {kThirtyLetters},
    {"thisnameisthirtylettersandgone"},
    {"missing.gb"},
    {"pipe.gb"},
    {"pipe"},
    {"chapters/one.gb"},
    {""},
    {"*.txt"},
    {"*"},
    {"*.gb"},
    {"?????.gb"},
    {"*.GB"},
    {"*.averyverylongpattern"},
    {"chapters", true},
    {"chapters/", true},
    {"chapters/*.gb", true},
    {"..", true},
    {"~", true},
    {"/", true},
    {"home", true},
};

// What the user sees before an action.
enum class Scene { Box, OpenDialog, Popup, MenuBar, Main, Nothing };

const char* SceneName(Scene scene) {
    switch (scene) {
    case Scene::Box:
        return "the startup box";
    case Scene::OpenDialog:
        return "the Open dialog";
    case Scene::Popup:
        return "the File popup";
    case Scene::MenuBar:
        return "the lit menu bar";
    case Scene::Main:
        return "the main window";
    case Scene::Nothing:
        return "nothing";
    }
    return "?";
}

struct Seen {
    Scene scene = Scene::Nothing;
    std::optional<ShownWindow> main;
    std::optional<ShownWindow> top; // the box, dialog or popup in front
    Screenshot shot;
};

class RealWindowRandomUser : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override {
        server_ = x_display::XServer::start();
        ASSERT_TRUE(server_) << "Xvfb did not start";
        desktop_ = std::make_unique<RealDesktop>(server_->display());
        ASSERT_TRUE(desktop_->connected()) << "cannot reach " << server_->display();
        ASSERT_EQ(x_display::run("command -v xclip >/dev/null"), 0)
            << "xclip is missing: scripts/setup.sh installs it";
        MakeWalkTree(dir_);
        folder_ = fs::canonical(dir_.path());
        viewer_ = std::make_unique<RealViewer>(BUILT_PROGRAM("vantrel"), server_->display(),
                                               folder_, folder_ / "home");
    }

    // The walk: the startup box away, then the actions, then everything closed and a close
    // request. Stops at the first action after which the viewer has gone.
    void walk(int actions) {
        if (!continuePastTheStartupBox())
            return;
        for (actionsDone_ = 0; actionsDone_ < actions; ++actionsDone_) {
            act(look());
            if (!stillRuns())
                return;
        }
        closeEverything();
        if (!stillRuns())
            return;
        const auto shown = desktop().shownWindows();
        if (shown.size() != 1 || shown.front().title != "Vantrel")
            return fail("after closing everything " + std::to_string(shown.size()) +
                        " windows are shown, not the main window alone");
        if (!desktop().askToClose("Vantrel"))
            return fail("the main window cannot be asked to close");
        const auto code = viewer_->waitForExit(kPatience);
        if (code != std::optional<int>(0))
            fail("the close request ends the viewer with " + viewer_->howItEnded());
    }

  private:
    RealDesktop& desktop() { return *desktop_; }

    // ---- What the user sees --------------------------------------------------------------

    Seen look() {
        Seen seen;
        seen.shot = desktop().waitForStillScreen(kSettled, kPatience);
        const auto windows = desktop().shownWindows();
        for (const ShownWindow& window : windows)
            if (window.title == "Vantrel")
                seen.main = window;
        if ((seen.top = aboutBox_.among(windows)))
            seen.scene = Scene::Box;
        else if ((seen.top = openDialog_.among(windows)))
            seen.scene = Scene::OpenDialog;
        else if ((seen.top = popupAmong(windows)))
            seen.scene = Scene::Popup;
        else if (seen.main && barLit(seen))
            seen.scene = Scene::MenuBar;
        else if (seen.main)
            seen.scene = Scene::Main;
        if (seen.scene == Scene::OpenDialog && lastScene_ != Scene::OpenDialog)
            editSafe_ = true; // a fresh dialog shows the pattern alone
        lastScene_ = seen.scene;
        return seen;
    }

    std::optional<ShownWindow> popupAmong(const std::vector<ShownWindow>& windows) const {
        for (const ShownWindow& window : windows)
            if (window.title != "Vantrel" && !openDialog_.isShownAs(window) &&
                !aboutBox_.isShownAs(window))
                return window;
        return std::nullopt;
    }

    static bool onScreen(const Screenshot& shot, int x, int y) {
        return x >= 0 && y >= 0 && x < shot.width() && y < shot.height();
    }

    bool barLit(const Seen& seen) const {
        const ShownWindow& main = *seen.main;
        const int y = main.y + 2;
        for (int x = main.x; x < main.x + main.width; ++x)
            if (onScreen(seen.shot, x, y) && seen.shot.at(x, y) == kMenuHighlight)
                return true;
        return false;
    }

    // The thumb's middle on the main window's scroll bar, when one is shown: the thumb is the
    // only part of the shaft with a white highlight down its left side.
    std::optional<ScreenPoint> thumb(const Seen& seen) const {
        const ShownWindow& main = *seen.main;
        const int x = main.x + main.width - platform::kScrollBarWidth + 1;
        const int top = main.y + platform::kMenuBarHeight + platform::kScrollArrowHeight;
        for (int y = top; y < main.y + main.height - platform::kScrollArrowHeight; ++y)
            if (onScreen(seen.shot, x, y) && seen.shot.at(x, y) == platform::kScrollHighlight)
                return ScreenPoint{x + platform::kScrollBarWidth / 2 - 1,
                                   y + platform::kScrollBarWidth / 2};
        return std::nullopt;
    }

    // ---- The user's hands ----------------------------------------------------------------

    void record(const std::string& action) {
        done_.push_back(std::to_string(++count_) + ". " + action);
        if (done_.size() > kActionsShownOnFailure)
            done_.pop_front();
    }
    void xdotool(const std::string& what, const std::string& arguments) {
        record(what + "  [xdotool " + arguments + "]");
        desktop().xdotool(arguments);
    }
    static std::string at(int x, int y) {
        return "mousemove " + std::to_string(x) + " " + std::to_string(y);
    }
    void key(const std::string& keys) { xdotool("keys " + keys, "key " + keys); }
    void click(const std::string& what, int x, int y) {
        xdotool("click " + what, at(x, y) + " click --delay 0 1");
    }
    void doubleClick(const std::string& what, int x, int y) {
        xdotool("double click " + what, at(x, y) + " click --repeat 2 --delay 60 1");
    }
    void drag(const std::string& what, ScreenPoint from, ScreenPoint to) {
        xdotool("drag " + what, at(from.x, from.y) + " mousedown 1 sleep 0.05 " + at(to.x, to.y) +
                                    " sleep 0.05 mouseup 1");
    }
    void hold(const std::string& what, int x, int y) {
        xdotool("hold " + what, at(x, y) + " mousedown 1 sleep 0.4 mouseup 1");
    }
    void type(const std::string& text) {
        xdotool("type \"" + text + "\"", "type --delay 8 " + RealDesktop::quoted(text));
    }

    // ---- The actions, by scene ----------------------------------------------------------

    void act(const Seen& seen) {
        switch (seen.scene) {
        case Scene::Box:
            return actOnBox(seen);
        case Scene::OpenDialog:
            return actOnOpenDialog(seen);
        case Scene::Popup:
            return actOnPopup(seen);
        case Scene::MenuBar:
            return actOnMenuBar(seen);
        case Scene::Main:
            return actOnMain(seen);
        case Scene::Nothing:
            return record("waits, with nothing shown");
        }
    }

    void actOnMain(const Seen& seen) {
        const ShownWindow& main = *seen.main;
        const int bar = platform::kMenuBarHeight;
        const int barX = main.x + main.width - platform::kScrollBarWidth / 2 - 1;
        const int clientX = main.x + std::max(main.width / 3, 1);
        const int clientY = main.y + bar + std::max((main.height - bar) / 2, 1);
        switch (dice_.weighted({6, 6, 8, 5, 4, 8, 5, 5, 4, 3, 5, 4, 4, 2, 2})) {
        case 0:
            return key("F10");
        case 1:
            return key("alt");
        case 2:
            return click("File", main.x + 10, main.y + bar / 2);
        case 3:
            return click("About", main.x + main.width - 20, main.y + bar / 2);
        case 4: {
            const int line = dice_.below(2);
            return drag("from File to popup line " + std::to_string(line),
                        {main.x + 10, main.y + bar / 2},
                        {main.x + 20, main.y + bar + 10 + kPopupLineHeight * line});
        }
        case 5: {
            const int notches = dice_.between(1, 4);
            const std::string button = dice_.below(3) == 0 ? "4" : "5";
            std::string clicks;
            for (int n = 0; n < notches; ++n)
                clicks += " click --delay 0 " + button;
            return xdotool("wheel " + std::string(button == "4" ? "up " : "down ") +
                               std::to_string(notches),
                           at(clientX, clientY) + clicks);
        }
        case 6:
            return click("the scroll bar's up arrow", barX, main.y + bar + 8);
        case 7:
            return click("the scroll bar's down arrow", barX, main.y + main.height - 8);
        case 8:
            return hold(dice_.below(2) ? "the down arrow" : "the shaft", barX,
                        main.y + main.height - 8 - dice_.below(3) * 20);
        case 9:
            return click("the shaft", barX,
                         main.y + bar + dice_.between(18, std::max(main.height - bar - 18, 18)));
        case 10: {
            const auto grip = thumb(seen);
            const ScreenPoint from = grip ? *grip : ScreenPoint{barX, main.y + bar + 30};
            const int to = main.y + dice_.between(-40, main.height + 40);
            return drag(grip ? "the thumb" : "in the scroll bar", from, {from.x, to});
        }
        case 11:
            return resize(main);
        case 12:
            return key(dice_.pick<std::string>(
                {"Escape", "Return", "space", "Down", "Next", "Tab", "ctrl+v", "a"}));
        case 13:
            return click("the client", clientX, clientY);
        default:
            return pasteFromClipboard();
        }
    }

    void actOnMenuBar(const Seen& seen) {
        const ShownWindow& main = *seen.main;
        const int bar = platform::kMenuBarHeight;
        switch (dice_.weighted({6, 6, 8, 3, 5, 5, 2, 2, 3, 3, 2})) {
        case 0:
            return key("Left");
        case 1:
            return key("Right");
        case 2:
            return key("Down");
        case 3:
            return key("Up");
        case 4:
            return key("Return");
        case 5:
            return key("Escape");
        case 6:
            return key("F10");
        case 7:
            return key("alt");
        case 8:
            return click("File", main.x + 10, main.y + bar / 2);
        case 9:
            return click("About", main.x + main.width - 20, main.y + bar / 2);
        default:
            return click("the client", main.x + main.width / 2, main.y + bar + 40);
        }
    }

    void actOnPopup(const Seen& seen) {
        const ShownWindow& popup = *seen.top;
        const int bar = platform::kMenuBarHeight;
        const int mainX = seen.main ? seen.main->x : 0, mainY = seen.main ? seen.main->y : 0;
        const int mainWidth = seen.main ? seen.main->width : 0;
        const int line = dice_.below(2);
        const int lineY = popup.y + 10 + kPopupLineHeight * line;
        switch (dice_.weighted({6, 6, 4, 4, 6, 6, 8, 3, 3, 3, 2, 2})) {
        case 0:
            return key("Down");
        case 1:
            return key("Up");
        case 2:
            return key("Left");
        case 3:
            return key("Right");
        case 4:
            return key("Return");
        case 5:
            return key("Escape");
        case 6:
            return click("popup line " + std::to_string(line), popup.x + 20, lineY);
        case 7:
            return xdotool("move over the popup, then click line " + std::to_string(line),
                           at(popup.x + 20, popup.y + 10) + " " + at(popup.x + 25, lineY) +
                               " click --delay 0 1");
        case 8:
            return click("File on the bar", mainX + 10, mainY + bar / 2);
        case 9:
            return click("About on the bar", mainX + mainWidth - 20, mainY + bar / 2);
        case 10:
            return click("outside the popup", mainX + mainWidth / 2, mainY + bar + 100);
        default:
            return key("alt");
        }
    }

    void actOnBox(const Seen& seen) {
        const ShownWindow& box = *seen.top;
        const auto button = aboutBox_.control(box, IDD_CONTINUE).centre();
        const auto picture = aboutBox_.control(box, IDD_PICTURE).centre();
        switch (dice_.weighted({5, 3, 3, 2, 4, 2, 2})) {
        case 0:
            return key("Return");
        case 1:
            return key("space");
        case 2:
            return key("Escape");
        case 3:
            return key("Tab");
        case 4:
            return click("Continue", button.x, button.y);
        case 5:
            return click("the picture", picture.x, picture.y);
        default:
            return key("F10");
        }
    }

    void actOnOpenDialog(const Seen& seen) {
        const ShownWindow& dialog = *seen.top;
        const auto edit = openDialog_.control(dialog, IDD_FNAME);
        const auto list = openDialog_.control(dialog, IDD_FLIST);
        const auto rowY = [&](int row) { return list.y + 1 + row * platform::kListItemHeight + 8; };
        const int rows = (list.height - 2) / platform::kListItemHeight;
        const int row = dice_.below(rows);
        switch (dice_.weighted({14, 4, 8, 2, 4, 3, 3, 6, 5, 3, 3, 1, 2, 3, 3, 2, 2})) {
        case 0:
            return retype(edit, dice_.pick(kNames));
        case 1:
            editSafe_ = false;
            return type(dice_.pick<std::string>({"a", "/", "*", ".gb", "..", "\\"}));
        case 2:
            return commit(dialog, false, [&] { key("Return"); });
        case 3:
            return key("Escape");
        case 4:
            return key("Tab");
        case 5:
            return key("shift+Tab");
        case 6:
            return commit(dialog, true, [&] { key("space"); });
        case 7:
            editSafe_ = false;
            return click("list row " + std::to_string(row), list.x + 20, rowY(row));
        case 8:
            return commit(dialog, true, [&] {
                doubleClick("list row " + std::to_string(row), list.x + 20, rowY(row));
            });
        case 9: {
            editSafe_ = false;
            const int barX = list.x + list.width - platform::kScrollBarWidth / 2 - 1;
            const int y = list.y + dice_.between(2, list.height - 3);
            return click("the list's scroll bar", barX, y);
        }
        case 10: {
            const auto open = openDialog_.control(dialog, IDOK).centre();
            return commit(dialog, false, [&] { click("Open", open.x, open.y); });
        }
        case 11: {
            const auto cancel = openDialog_.control(dialog, IDCANCEL).centre();
            return click("Cancel", cancel.x, cancel.y);
        }
        case 12: {
            const auto shown = openDialog_.control(dialog, IDD_FPATH).centre();
            return click("the directory display", shown.x, shown.y);
        }
        case 13:
            editSafe_ = false;
            return pasteFromClipboard();
        case 14:
            editSafe_ = false;
            return key("BackSpace");
        case 15:
            if (seen.main)
                return resize(*seen.main);
            return key("Tab");
        default:
            editSafe_ = false;
            return xdotool("wheel over the list",
                           at(list.x + 20, rowY(0)) +
                               (dice_.below(2) ? " click --delay 0 5" : " click --delay 0 4"));
        }
    }

    // The edit's whole text replaced by a name, as a user clicks into it, selects it all and
    // types. The second click comes after the dialog has the keyboard for certain, so that it
    // is not taken for the click that focuses.
    void retype(const testing_support::ScreenRect& edit, const TypedName& name) {
        const auto middle = edit.centre();
        click("the name edit", middle.x, middle.y);
        desktop().waitForStillScreen(kSettled, kPatience);
        click("the name edit again", middle.x, middle.y);
        key("End shift+Home");
        if (name.text.empty())
            key("Delete");
        else
            type(name.text);
        editSafe_ = !name.leaves;
    }

    // An action that may open what the edit or the list holds: back to the walk's own folder
    // first if the dialog may have gone elsewhere, so that no file outside it is ever opened.
    // `mayLeave` when the action itself may change the directory, whatever the edit holds.
    template <class Choose> void commit(const ShownWindow& dialog, bool mayLeave, Choose choose) {
        goHomeIfAway(dialog);
        const bool stays = editSafe_ && !mayLeave;
        choose();
        awayFromHome_ = !stays;
    }
    void goHomeIfAway(const ShownWindow& dialog) {
        if (!awayFromHome_)
            return;
        retype(openDialog_.control(dialog, IDD_FNAME), {folder_.string(), true});
        key("Return");
        desktop().waitForStillScreen(kSettled, kPatience);
        awayFromHome_ = false;
        editSafe_ = true; // a listed directory leaves the pattern alone in the edit
    }

    void resize(const ShownWindow& main) {
        const std::vector<std::pair<int, int>> sizes = {
            {dice_.between(1, 8), dice_.between(1, 8)},
            {dice_.between(20, 120), dice_.between(20, 120)},
            {dice_.between(200, 700), dice_.between(100, 500)},
            {768, 576},
            {1000, 700},
        };
        const auto [width, height] = dice_.pick(sizes);
        xdotool("resize the main window to " + std::to_string(width) + "x" + std::to_string(height),
                "windowsize " + std::to_string(main.id) + " " + std::to_string(width) + " " +
                    std::to_string(height));
    }

    // A name on the clipboard, pasted with Ctrl-V wherever the keyboard is.
    void pasteFromClipboard() {
        const std::string text = dice_.pick(kNames).text;
        record("clipboard set to \"" + text + "\"");
        x_display::run("printf %s " + RealDesktop::quoted(text) + " | DISPLAY=" +
                       desktop().display() + " xclip -selection clipboard >/dev/null 2>&1");
        key("ctrl+v");
    }

    // ---- Start and end --------------------------------------------------------------------

    bool continuePastTheStartupBox() {
        const auto windows = desktop().waitForWindows(
            [&](const auto& shown) { return aboutBox_.among(shown).has_value(); }, kPatience);
        const auto box = aboutBox_.among(windows);
        if (!box) {
            fail("the startup box never shows");
            return false;
        }
        desktop().waitForFocus(box->id, kPatience);
        key("Return");
        if (!desktop().findWindow("Vantrel", kPatience)) {
            fail("no main window after the startup box");
            return false;
        }
        return true;
    }

    // Escape out of menus and dialogs, Continue on the box, until only the main window is left.
    void closeEverything() {
        for (int tries = 0; tries < 40 && stillRuns(); ++tries) {
            const Seen seen = look();
            if (seen.scene == Scene::Main || seen.scene == Scene::Nothing)
                return;
            key(seen.scene == Scene::Box ? "Return" : "Escape");
        }
    }

    bool stillRuns() {
        if (failed_)
            return false;
        if (viewer_->alive())
            return true;
        fail("the viewer has ended (" + viewer_->howItEnded() + ")");
        return false;
    }

    void fail(const std::string& what) {
        failed_ = true;
        std::ostringstream said;
        said << what << "\nseed " << GetParam() << ", in action " << actionsDone_ + 1 << " ("
             << count_ << " steps); replay with VANTREL_WALK_SEED=" << GetParam()
             << " VANTREL_WALK_ACTIONS=" << random_walk::ActionsPerWalk(kDefaultActions)
             << "\nwhat was shown before the last action: " << SceneName(lastScene_)
             << "\nthe last steps:\n";
        for (const std::string& action : done_)
            said << "  " << action << "\n";
        said << "the viewer wrote:\n" << viewer_->said();
        ADD_FAILURE() << said.str();
    }

    const DialogOnScreen openDialog_ = DialogOnScreen::of("OPEN");
    const DialogOnScreen aboutBox_ = DialogOnScreen::of("InitMsgBox");
    std::unique_ptr<x_display::XServer> server_;
    std::unique_ptr<RealDesktop> desktop_;
    testing_support::TempDir dir_;
    fs::path folder_; // the walk's own, where the viewer starts
    std::unique_ptr<RealViewer> viewer_;
    random_walk::Dice dice_{GetParam()};

    std::deque<std::string> done_;
    int count_ = 0;
    int actionsDone_ = 0;
    bool failed_ = false;
    Scene lastScene_ = Scene::Nothing;
    // Whether the dialog may be listing another directory than the walk's own folder.
    bool awayFromHome_ = false;
    // Whether choosing what the edit holds keeps the dialog in its directory.
    bool editSafe_ = true;
};

TEST_P(RealWindowRandomUser, KeepsTheViewerRunningAndEndsWithExitZero) {
    walk(random_walk::ActionsPerWalk(kDefaultActions));
}

INSTANTIATE_TEST_SUITE_P(Walks, RealWindowRandomUser,
                         ::testing::ValuesIn(random_walk::SeedsToWalk({1, 2, 3, 4, 5})),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

} // namespace
