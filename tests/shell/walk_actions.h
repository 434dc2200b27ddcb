// What a random user does, drawn by a seeded generator from what is on the screen at that
// moment: the menu by keys and by the mouse, the Open dialog with every kind of name, the startup
// box and About, the wheel, the scroll bar held and dragged, sizes down to a few pixels,
// minimising, pasting, the host closing windows and losing pixels. Each action says in words
// what it did.
#pragma once

#include "tests/shell/program_fixture.h"

#include "platform/base/metrics.h"
#include "tests/support/dice.h"
#include "tests/support/walk_scene.h"
#include "tests/support/walk_tree.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace random_walk {

// How the journal names a key.
inline std::string KeyName(int vk) {
    // Static, so the table is built on the first call and then shared by the later ones.
    static const std::map<int, std::string> names = {
        {VK_F10, "F10"},     {VK_MENU, "Alt"},   {VK_LEFT, "Left"},     {VK_RIGHT, "Right"},
        {VK_UP, "Up"},       {VK_DOWN, "Down"},  {VK_RETURN, "Enter"},  {VK_ESCAPE, "Escape"},
        {VK_NEXT, "PgDn"},   {VK_PRIOR, "PgUp"}, {VK_END, "End"},       {VK_HOME, "Home"},
        {VK_SPACE, "space"}, {VK_TAB, "Tab"},    {VK_BACK, "Backspace"}};
    const auto found = names.find(vk);
    // A key outside the table still gets a name of its own in the journal: 'V' has the code 86 and
    // reads "key 86".
    return found == names.end() ? "key " + std::to_string(vk) : found->second;
}

// The program as the walk finds it before each action.
enum class Scene { Main, MenuPopup, OpenDialog, Box, Minimised, ButtonHeld };

// scene() sorts the state of the program into one Scene, actIn() hands that to the list of actions
// for it, and actOneOf() draws one, which drives the program through the backend and returns its
// words for the journal. Two things last from one action to the next: the dice, which all the
// draws go through, and held_, which remembers a mouse button left down.
class WalkActions : public program_testing::ProgramTest {
  protected:
    using NativeWindow = platform::NativeWindow;
    using NativeWindowKind = platform::NativeWindowKind;

    explicit WalkActions(unsigned seed) : dice_(seed) {}

    // The scene must be the one the program is in now, as scene() has just told it. Some actions
    // rely on it unchecked: those of ButtonHeld read held_, and those of MenuPopup use the record
    // of the popup that is shown.
    std::string actIn(Scene scene) {
        switch (scene) {
        case Scene::ButtonHeld:
            return actWithButtonHeld();
        case Scene::Minimised:
            return actMinimised();
        case Scene::MenuPopup:
            return actInMenu();
        case Scene::OpenDialog:
            return actInOpenDialog(openDialog());
        case Scene::Box:
            return actInBox(platform::WindowOfNative(topShown(NativeWindowKind::Dialog)));
        case Scene::Main:
            // Main leaves the switch for the return below, so the function has a result on each
            // path. With no default, a compiler that warns about switches can point out a Scene
            // added without a case.
            break;
        }
        return actInMain();
    }

    // One of the choices, each as likely as its weight.
    struct Choice {
        // A share of the sum of its own list, not a percentage: 9 beside 1 is nine times in ten,
        // while 4 in the main window's list is 4 of 70.
        int weight;
        // Performs the action and returns its words. It runs only when it is drawn, so building
        // the list touches nothing in the program.
        std::function<std::string()> act;
    };
    std::string actOneOf(const std::vector<Choice>& choices) {
        int total = 0;
        for (const auto& choice : choices)
            total += choice.weight;
        // The roll is walked down the list, each weight passed over being taken off it. With
        // weights 4, 4, 8 and a roll of 9, 9 becomes 5, then 1, which is under 8, so the third
        // choice acts.
        int roll = dice_.below(total);
        for (const auto& choice : choices) {
            if (roll < choice.weight)
                return choice.act();
            roll -= choice.weight;
        }
        // A roll below the total is always used up inside the loop, so this is only for a list
        // that offers nothing.
        return "nothing";
    }

    // ---- Where things are ----

    NativeWindow topShown(NativeWindowKind kind) const { return TopShown(backend(), kind); }
    // The Open dialog is known by its file list. Only the top dialog is looked at, so while that
    // is some other box the answer is null and scene() goes on to Box.
    HWND openDialog() const {
        const HWND hDlg = platform::WindowOfNative(topShown(NativeWindowKind::Dialog));
        return hDlg && GetDlgItem(hDlg, IDD_FLIST) ? hDlg : HWND{};
    }
    bool mainMinimised() const { return MainMinimised(backend()); }
    // The order of the tests decides when several hold at once. A held button comes first, because
    // it has to be released whatever the windows look like, and the Open dialog comes before Box,
    // because the test for Box is true of it too.
    Scene scene() const {
        // This is the walk's own record of the button, not something asked of the backend.
        if (held_)
            return Scene::ButtonHeld;
        if (mainMinimised())
            return Scene::Minimised;
        if (topShown(NativeWindowKind::Popup))
            return Scene::MenuPopup;
        if (openDialog())
            return Scene::OpenDialog;
        // Only a dialog without the file list gets this far.
        if (topShown(NativeWindowKind::Dialog))
            return Scene::Box;
        return Scene::Main;
    }
    // A point of the client area of `hwnd`, or a little beyond it into its frame and parts.
    POINT somewhereIn(HWND hwnd, int beyond = 0) {
        // The sides count as at least 1, so the range stays in order for a client area shrunk to
        // nothing. A client of 300 x 200 with 4 beyond gives x between -4 and 304, and y between
        // -4 and 204. The braces of the return draw x before y, an order the language guarantees
        // there, so a seed gives the same point each time.
        RECT client;
        GetClientRect(hwnd, &client);
        return {dice_.between(-beyond, std::max(client.right, 1) + beyond),
                dice_.between(-beyond, std::max(client.bottom, 1) + beyond)};
    }
    static std::string at(POINT point) { return At(point); }

    // ---- Actions anywhere ----

    std::string resizeMain() {
        // Kind 0 makes the window very narrow, kind 1 very low, and kind 2 gives both sides
        // ordinary sizes. At most one side is tiny in a step: kind 0 may give 7 x 400, kind 1 may
        // give 900 x 12.
        const int kind = dice_.below(3);
        const int width = kind == 0 ? dice_.between(1, 40) : dice_.between(100, 1200);
        const int height = kind == 1 ? dice_.between(1, 60) : dice_.between(60, 760);
        platform::ResizeWindow(backend(), mainWindow(), width, height);
        return "resize the main window to " + std::to_string(width) + " x " +
               std::to_string(height);
    }
    std::string paste() {
        const std::string& text = dice_.pick(kClipboardTexts);
        // The clipboard must be filled before the key goes down, or the program would paste what
        // an earlier action left there. The journal keeps only the length, so texts of equal
        // length read alike.
        backend().setClipboardText(text);
        key('V', platform::ModControl);
        return "Ctrl-V with " + std::to_string(text.size()) + " bytes on the clipboard";
    }
    std::string wheelOnMain() {
        // Repeats in the list act as weights: one notch either way stands there twice and so comes
        // up twice as often as -3, 2 or -6.
        const int notches = dice_.pick(std::vector<int>{-3, -1, -1, 1, 1, 2, -6});
        const POINT point = somewhereIn(mainWindow());
        WheelClient(backend(), mainWindow(), point, notches);
        return "wheel " + std::to_string(notches) + " on the main window at " + at(point);
    }
    std::string clickMain() {
        const POINT point = somewhereIn(mainWindow());
        click(mainWindow(), point);
        return "click the main window at " + at(point);
    }
    std::string minimise() {
        platform::MinimiseWindow(backend(), mainWindow());
        return "minimise";
    }
    // The right button, which the menu and the controls leave alone or take as a leaving.
    std::string rightClick(HWND hwnd, const char* what) {
        // The 4 pixels beyond the client let the click fall on the frame as well.
        const POINT point = somewhereIn(hwnd, 4);
        platform::ClickClient(backend(), hwnd, point, 3);
        return std::string("right click ") + what + " at " + at(point);
    }
    // A key held until the keyboard repeats it.
    std::string holdKey(const std::vector<int>& choices) {
        const int vk = dice_.pick(choices);
        const int repeats = dice_.between(1, 4);
        // One fresh press, then the repeats marked as such by the last argument, then one release.
        // For 3 repeats the program gets four key-downs and one key-up. The release belongs to the
        // same action, so no key stays down between actions as a mouse button may.
        backend().keyDown(vk);
        for (int repeat = 0; repeat < repeats; ++repeat)
            backend().keyDown(vk, 0, true);
        backend().keyUp(vk);
        return "hold " + KeyName(vk) + " for " + std::to_string(repeats) + " repeats";
    }
    // The host's close button or Alt-F4 on a window other than the main one: a dialog, a box,
    // a menu popup.
    std::string askToClose(NativeWindow window, const char* what) {
        // This takes the native window, so a caller that has an HWND converts it first.
        backend().requestClose(window);
        return std::string("the host asks ") + what + " to close";
    }
    std::string exposeMain() {
        backend().expose(backend().mainWindow());
        return "the host loses the main window's pixels";
    }
    // A list of one key makes the press certain, and a longer one leaves it to the dice. Only
    // Shift is put into words: any other modifier reaches the program but not the journal.
    std::string pressKey(const std::vector<int>& choices, unsigned modifiers = 0) {
        const int vk = dice_.pick(choices);
        key(vk, modifiers);
        return std::string(modifiers & platform::ModShift ? "Shift-" : "") + KeyName(vk);
    }

    // ---- The main window ----

    std::string actInMain() {
        // The weights add up to 70. The two pressScrollBar entries, 6 of the 70, are the ones that
        // leave a button down and lead to the ButtonHeld scene.
        return actOneOf({
            {4, [this] { return pressKey({VK_F10}); }},
            {4, [this] { return pressKey({VK_MENU}); }},
            {8,
             [this] {
                 return pressKey({VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE});
             }},
            {5,
             [this] {
                 return keySequence("Alt, Down, Enter", {VK_MENU, VK_DOWN, VK_RETURN});
             }},
            {3,
             [this] {
                 return keySequence("Alt, Down, Down, Enter",
                                    {VK_MENU, VK_DOWN, VK_DOWN, VK_RETURN});
             }},
            {2,
             [this] {
                 return keySequence("F10, Right, Right, Enter",
                                    {VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN});
             }},
            {4, [this] { return clickMenuBar(MenuBarSpot::File); }},
            {2, [this] { return clickMenuBar(MenuBarSpot::About); }},
            {2, [this] { return clickMenuBar(MenuBarSpot::Anywhere); }},
            {6, [this] { return wheelOnMain(); }},
            {8, [this] { return clickScrollBar(); }},
            {3, [this] { return pressScrollBar(false); }},
            {3, [this] { return pressScrollBar(true); }},
            {4, [this] { return resizeMain(); }},
            {1, [this] { return minimise(); }},
            {2, [this] { return paste(); }},
            {1, [this] { return clickMain(); }},
            {4,
             [this] {
                 return pressKey({VK_NEXT, VK_END, VK_HOME, VK_SPACE, VK_TAB, VK_BACK});
             }},
            {1, [this] { return rightClick(mainWindow(), "the main window"); }},
            {1, [this] { return doubleClickMainEdge(); }},
            {1,
             [this] {
                 return holdKey({VK_DOWN, VK_RIGHT, VK_F10});
             }},
            {1, [this] { return exposeMain(); }},
        });
    }
    // On the menu bar or the scroll bar, neither of which takes double clicks.
    std::string doubleClickMainEdge() {
        // With a bar, 60 times in 100 the point is on its middle line at a random height,
        // otherwise it is near the left end of the menu bar. Without a bar the percentage is not
        // even drawn, so the draws that follow depend on what is on the screen.
        const auto bar = mainBar();
        const POINT point = bar && dice_.percent(60)
                                ? POINT{bar->left + bar->shape.width() / 2,
                                        bar->top + dice_.below(std::max(bar->shape.height(), 1))}
                                : POINT{dice_.between(0, 60), 10};
        const NativeWindow main = backend().mainWindow();
        backend().mouseDown(main, point.x, point.y);
        backend().mouseUp(main, point.x, point.y);
        // The last argument makes this press the second of a double click. The plain press and
        // release before it are sent too, at the same point, because a real mouse delivers them
        // first.
        backend().mouseDown(main, point.x, point.y, 1, 2);
        backend().mouseUp(main, point.x, point.y);
        return "double click the main window's edge at " + at(point);
    }
    // The keys go in as one action, so nothing else drawn can come between them and break the path
    // through the menu. The journal gets the words of the caller, not names made from the keys, so
    // the two must be changed together.
    std::string keySequence(const char* what, const std::vector<int>& sequence) {
        for (const int vk : sequence)
            key(vk);
        return what;
    }
    // File opens its popup, About stands at the bar's right end; elsewhere a click may land on
    // nothing.
    enum class MenuBarSpot { File, About, Anywhere };
    std::string clickMenuBar(MenuBarSpot spot) {
        // The width is read at each call, since resizes move the right end of the bar: at 640
        // About is clicked at x = 628. It is kept to at least 1 for the draw over the whole width.
        const auto* record = backend().record(backend().mainWindow());
        const int width = std::max(record ? record->width : 1, 1);
        const POINT point = spot == MenuBarSpot::File ? POINT{10, 10}
                            : spot == MenuBarSpot::About
                                ? POINT{width - 12, 10}
                                : POINT{dice_.below(width), dice_.below(platform::kMenuBarHeight)};
        backend().click(backend().mainWindow(), point.x, point.y);
        return "click the menu bar at " + at(point);
    }
    // A point of one of the bar's zones, or of the bar anywhere when that zone has no room.
    POINT barPoint(const testing_support::MainBar& bar, platform::ScrollBarZone zone,
                   std::string& which) {
        // Whatever `which` held is replaced. Both page zones are called the shaft, so the journal
        // tells them apart only by the point.
        which = zone == platform::ScrollBarZone::LineUp     ? "the up arrow"
                : zone == platform::ScrollBarZone::LineDown ? "the down arrow"
                : zone == platform::ScrollBarZone::Thumb    ? "the thumb"
                                                            : "the shaft";
        if (const auto middle = bar.middleOf(zone))
            return *middle;
        // The zone asked for stays in the words, with a note that the point is not in it. A bar
        // too short for its parts is thus still clicked.
        which += " (no room: anywhere on the bar)";
        return {bar.left + dice_.below(std::max(bar.shape.width(), 1)),
                bar.top + dice_.below(std::max(bar.shape.height(), 1))};
    }
    std::string clickScrollBar() {
        const auto bar = mainBar();
        // When the window shows no scroll bar, the turn of the wheel takes the place of the click,
        // and the journal names the wheel.
        if (!bar)
            return wheelOnMain();
        using platform::ScrollBarZone;
        const ScrollBarZone zone = dice_.pick(std::vector<ScrollBarZone>{
            ScrollBarZone::LineUp, ScrollBarZone::LineDown, ScrollBarZone::PageUp,
            ScrollBarZone::PageDown, ScrollBarZone::Thumb});
        std::string which;
        const POINT point = barPoint(*bar, zone, which);
        backend().click(backend().mainWindow(), point.x, point.y);
        return "click " + which + " at " + at(point);
    }
    // An arrow or the shaft held down (the bar repeats while the walk waits), or the thumb taken
    // for a drag.
    std::string pressScrollBar(bool thumb) {
        const auto bar = mainBar();
        if (!bar)
            return wheelOnMain();
        using platform::ScrollBarZone;
        // PageUp is not among the zones to hold. For the thumb nothing is drawn here.
        const ScrollBarZone zone =
            thumb ? ScrollBarZone::Thumb
                  : dice_.pick(std::vector<ScrollBarZone>{
                        ScrollBarZone::LineUp, ScrollBarZone::LineDown, ScrollBarZone::PageDown});
        std::string which;
        const POINT point = barPoint(*bar, zone, which);
        backend().mouseDown(backend().mainWindow(), point.x, point.y);
        // No release follows in this action. From here on scene() answers ButtonHeld, ahead of
        // anything else on the screen, until releaseButton() clears this.
        held_ = point;
        return "press " + which + " at " + at(point) + " and hold";
    }

    std::string actWithButtonHeld() {
        // Releasing has 3 of the 14 parts, so a hold lasts between four and five actions on
        // average. Nothing here presses a mouse button again, so there is never a second press
        // before the release.
        return actOneOf({
            {5, [] { return std::string("wait with the button down"); }},
            {4, [this] { return movePointerWhileHeld(); }},
            {1, [this] { return wheelOnMain(); }},
            {1,
             [this] {
                 return pressKey({VK_ESCAPE, VK_DOWN, VK_F10});
             }},
            {3, [this] { return releaseButton(); }},
        });
    }
    // Along the bar and off it, as a hand drags.
    std::string movePointerWhileHeld() {
        // The bar is looked up afresh and may be gone since the press, so the pointer then moves
        // in a plain range near the window's corner instead.
        const auto bar = mainBar();
        const int height = bar ? bar->shape.height() : 100;
        // x steps up to 30 from where it was but stays within 40 of the bar: for a bar at 600 and
        // 16 wide, between 560 and 656. y is drawn anew over the whole height and 40 more at each
        // end: for a top of 20 and a height of 400, between -20 and 460. The int given to clamp
        // makes its three arguments one type.
        const POINT point{std::clamp<int>(held_->x + dice_.between(-30, 30),
                                          bar ? bar->left - 40 : 0,
                                          bar ? bar->left + bar->shape.width() + 40 : 100),
                          (bar ? bar->top : 0) + dice_.between(-40, height + 40)};
        backend().mouseMove(backend().mainWindow(), point.x, point.y);
        // The next step and the release start from here, so the button comes up where the pointer
        // was last seen.
        held_ = point;
        return "move the pointer to " + at(point);
    }
    std::string releaseButton() {
        // Copied out, because held_ is emptied before the words are made. A button must be held
        // when this is called.
        const POINT point = *held_;
        backend().mouseUp(backend().mainWindow(), point.x, point.y);
        held_.reset();
        return "release the button at " + at(point);
    }

    // Nine times in ten the window comes back, so the walk seldom stays long where little can
    // happen. The tenth sends a key to the minimised window.
    std::string actMinimised() {
        return actOneOf({
            {9, [this] { return restore(); }},
            {1,
             [this] {
                 return pressKey({VK_RETURN, VK_ESCAPE, VK_F10, VK_DOWN});
             }},
        });
    }
    std::string restore() {
        platform::RestoreWindow(backend(), mainWindow());
        return "restore";
    }

    // ---- The menu, its popup open ----

    std::string actInMenu() {
        // Looked up once and captured by value. One choice acts and the list is then dropped, so
        // the handle is not kept for a later action, when the popup may be closed.
        const NativeWindow popup = topShown(NativeWindowKind::Popup);
        return actOneOf({
            {6, [this, popup] { return clickPopupLine(popup); }},
            {2, [this, popup] { return mouseOnPopup(popup, true); }},
            {2, [this, popup] { return mouseOnPopup(popup, false); }},
            {8,
             [this] {
                 return pressKey({VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE});
             }},
            {2, [this] { return clickMain(); }},
            {1, [this] { return clickMenuBar(MenuBarSpot::File); }},
            {1, [this] { return clickMenuBar(MenuBarSpot::About); }},
            {1, [this] { return resizeMain(); }},
            {1, [this] { return paste(); }},
            {1, [this] { return wheelOnMain(); }},
            {1,
             [this] {
                 return holdKey({VK_DOWN, VK_UP, VK_RIGHT});
             }},
            {1, [this, popup] { return askToClose(popup, "the popup"); }},
            {1, [this] { return rightClick(mainWindow(), "the main window"); }},
        });
    }
    // The popup's lines are 18 pixels high: 0 Open, 1 Close.
    std::string clickPopupLine(NativeWindow popup) {
        const int line = dice_.below(2);
        backend().click(popup, 20, 10 + 18 * line);
        return "click line " + std::to_string(line) + " of the popup";
    }
    std::string mouseOnPopup(NativeWindow popup, bool press) {
        // The record is used without a check, so the popup has to be one the backend still knows.
        // The point may be anywhere on it, borders included, where clickPopupLine() aims at a
        // line.
        const auto* record = backend().record(popup);
        const POINT point{dice_.below(std::max(record->width, 1)),
                          dice_.below(std::max(record->height, 1))};
        if (press)
            backend().click(popup, point.x, point.y);
        else
            backend().mouseMove(popup, point.x, point.y);
        return std::string(press ? "click" : "move over") + " the popup at " + at(point);
    }

    // ---- The Open dialog ----

    std::string actInOpenDialog(HWND hDlg) {
        // Typing a name is the likeliest action, 12 of 69, and four times in five it ends with
        // Enter. The main window is worked from here too, while the dialog is open.
        return actOneOf({
            {12,
             [this, hDlg] { return typeName(hDlg, dice_.pick(kTypedNames), dice_.percent(80)); }},
            {3, [this] { return pressKey({VK_TAB}); }},
            {2, [this] { return pressKey({VK_TAB}, platform::ModShift); }},
            {3, [this] { return pressKey({VK_RETURN}); }},
            {2, [this] { return pressKey({VK_ESCAPE}); }},
            {2, [this] { return pressKey({VK_SPACE}); }},
            {3,
             [this] {
                 return pressKey({VK_UP, VK_DOWN, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_BACK});
             }},
            {6, [this, hDlg] { return clickList(hDlg, false); }},
            {5, [this, hDlg] { return clickList(hDlg, true); }},
            {3, [this, hDlg] { return clickAroundList(hDlg); }},
            {2, [this, hDlg] { return wheelOnList(hDlg); }},
            {2, [this, hDlg] { return clickButton(hDlg, IDOK, "Open"); }},
            {1, [this, hDlg] { return clickButton(hDlg, IDCANCEL, "Cancel"); }},
            {2, [this] { return paste(); }},
            {2,
             [this, hDlg] {
                 return typeName(hDlg, dice_.pick(kTypedNames), false) + ", then " + paste();
             }},
            {2, [this, hDlg] { return clickSomewhere(hDlg, "the dialog"); }},
            {1, [this] { return clickMain(); }},
            {1, [this] { return resizeMain(); }},
            {1, [this] { return wheelOnMain(); }},
            {1, [this] { return minimise(); }},
            {1,
             [this] {
                 return pressKey({VK_F10, VK_MENU});
             }},
            {7, [this] { return typeHere(); }},
            {2,
             [this] {
                 return holdKey({VK_DOWN, VK_UP, VK_BACK, VK_NEXT});
             }},
            {1, [this, hDlg] { return rightClick(GetDlgItem(hDlg, IDD_FLIST), "the list"); }},
            {1, [this, hDlg] { return askToClose(platform::NativeWindowOf(hDlg), "the dialog"); }},
            {1, [this] { return clickMenuBar(MenuBarSpot::File); }},
        });
    }
    // Into the name edit, whatever it held, then Enter or not.
    std::string typeName(HWND hDlg, const std::string& name, bool enter) {
        // The click moves the focus to the edit, since keys go to whatever control has it. Without
        // the Enter the name stays there for a later action to use, change or leave.
        clickItem(hDlg, IDD_FNAME);
        retype(name);
        if (enter)
            key(VK_RETURN);
        return "type \"" + name + "\"" + (enter ? " and Enter" : "");
    }
    std::string goHome(HWND hDlg) { return typeName(hDlg, "~", true) + " to come home"; }
    std::string typeHere() {
        // No control is clicked first, so the character goes to the list or a button as readily as
        // to the edit. The last of the four is a single backslash.
        const std::string letters = dice_.pick(std::vector<std::string>{"n", "s", ".", "\\"});
        type(letters);
        return "type \"" + letters + "\" where the focus is";
    }
    // On one of the rows the list shows, filled or not.
    std::string clickList(HWND hDlg, bool twice) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        RECT client;
        GetClientRect(hList, &client);
        // The number of whole rows that fit, at least one for a list too low to hold any. The
        // click goes to the middle of a row: if rows were 16 high, a client of 100 would have 6,
        // and row 2 would be clicked at y = 1 + 32 + 8 = 41. x keeps 2 pixels from the sides, or
        // is just 2 in a very narrow list.
        const int rows = std::max(static_cast<int>(client.bottom) / platform::kListItemHeight, 1);
        const POINT point{dice_.between(2, std::max(static_cast<int>(client.right) - 2, 2)),
                          1 + dice_.below(rows) * platform::kListItemHeight +
                              platform::kListItemHeight / 2};
        if (twice)
            doubleClick(hList, point);
        else
            click(hList, point);
        return std::string(twice ? "double click" : "click") + " the list at " + at(point);
    }
    // Anywhere on the list, its scroll bar and border included.
    std::string clickAroundList(HWND hDlg) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        // The scroll bar and the border lie outside the client area, so the margin has to be wider
        // than the bar to reach them. It applies on all four sides.
        const POINT point = somewhereIn(hList, platform::kScrollBarWidth + 2);
        click(hList, point);
        return "click around the list at " + at(point);
    }
    std::string wheelOnList(HWND hDlg) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        const int notches = dice_.pick(std::vector<int>{-2, -1, 1, 3});
        // The point is drawn but not told in the journal, unlike that of the wheel on the main
        // window.
        WheelClient(backend(), hList, somewhereIn(hList), notches);
        return "wheel " + std::to_string(notches) + " on the list";
    }
    std::string clickButton(HWND hDlg, int id, const char* name) {
        clickItem(hDlg, id);
        return std::string("click ") + name;
    }
    std::string clickSomewhere(HWND hwnd, const char* what) {
        const POINT point = somewhereIn(hwnd, 4);
        click(hwnd, point);
        return std::string("click ") + what + " at " + at(point);
    }

    // ---- The startup box and About ----

    std::string actInBox(HWND hBox) {
        // One list serves both boxes, since each is handled by the same keys and the same button
        // id. The main window behind is clicked, resized and pasted into as well while the box is
        // up.
        return actOneOf({
            {4, [this] { return pressKey({VK_RETURN}); }},
            {2, [this] { return pressKey({VK_ESCAPE}); }},
            {2, [this] { return pressKey({VK_SPACE}); }},
            {1, [this] { return pressKey({VK_TAB}); }},
            {3, [this, hBox] { return clickButton(hBox, IDD_CONTINUE, "Continue"); }},
            {2, [this, hBox] { return clickSomewhere(hBox, "the box"); }},
            {1, [this] { return clickMain(); }},
            {1, [this] { return resizeMain(); }},
            {1, [this] { return paste(); }},
            {1,
             [this] {
                 return pressKey({VK_F10, VK_MENU, VK_DOWN});
             }},
            {1, [this, hBox] { return askToClose(platform::NativeWindowOf(hBox), "the box"); }},
            {1, [this] { return exposeMain(); }},
        });
    }

    // In client coordinates of the main window, and empty when no button is down. pressScrollBar()
    // sets it, movePointerWhileHeld() moves it and releaseButton() empties it.
    std::optional<POINT> held_; // where the pointer is while a button stays down

  private:
    // The draws form one sequence, so a draw added, removed or moved in any action changes
    // everything a given seed does after it.
    Dice dice_;
};

} // namespace random_walk
