// A random user drives the whole program for thousands of actions: the menu by keys and by the
// mouse, the Open dialog with every kind of name, About, Close, the wheel, the scroll bar, sizes
// down to a few pixels, minimising, pasting. Each action is drawn by a seeded generator from
// what is on the screen at that moment; after each one the program must still run and what
// holds whatever a user does must still hold.
//
// VANTREL_WALK_SEED=n walks seed n alone; VANTREL_WALK_ACTIONS=n sets the walk's length.
#include "tests/shell/program_fixture.h"

#include "platform/metrics.h"
#include "platform/scrollbar_geometry.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define WALK_UNDER_SANITIZER 1
#endif

namespace {

namespace fs = std::filesystem;
using platform::NativeWindow;
using platform::NativeWindowKind;
using program_testing::IDD_CONTINUE;
using program_testing::IDD_FLIST;
using program_testing::IDD_FNAME;
using program_testing::kListRowHeight;

constexpr int kDefaultActions = 3000;
constexpr std::size_t kActionsReported = 20;
// Steps to get out of whatever the walk left open before the main window is closed.
constexpr int kMostWindDownSteps = 24;

std::optional<long> NumberFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0)
        return std::nullopt;
    return value;
}

std::vector<unsigned> SeedsToWalk() {
    if (const auto seed = NumberFromEnvironment("VANTREL_WALK_SEED"))
        return {static_cast<unsigned>(*seed)};
    return {1, 2, 3, 4};
}

int ActionsPerWalk() {
    return static_cast<int>(
        NumberFromEnvironment("VANTREL_WALK_ACTIONS").value_or(kDefaultActions));
}

// ---- The walk's directory ----------------------------------------------------------------

const std::string kThirtyLetters = "abcdefghijklmnopqrstuvwxyzabcd";
const std::string kChineseName = "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6"; // 红楼梦

// Lines of hanzi and letters, long and short, enough to need the scroll bar at any size.
std::string LongBook() {
    std::string text;
    for (int n = 0; n < 400; ++n) {
        text += "\xB5\xDA" + std::to_string(n) + "\xD5\xC2 ";
        for (int k = 0; k < (n * 7) % 90; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                    static_cast<char>(0xA1 + (n * 5 + k) % 94);
        text += "\r\n";
    }
    return text;
}

void MakeWalkTree(const testing_support::TempDir& dir) {
    fs::create_directories(dir.path() / "sub" / "inner");
    dir.write("novel.gb", LongBook());
    dir.write("short.gb", "\xC4\xE3\xBA\xC3 short\r\nsecond line\r\n");
    dir.write("empty.gb", "");
    dir.write("notes.txt", "plain letters, no hanzi\r\n");
    dir.write(kChineseName + ".gb", "\xBA\xEC\xC2\xA5\xC3\xCE\r\n");
    dir.write(kThirtyLetters + ".gb", std::string(300, 'x') + "\r\n");
    dir.write("sub/deep.gb", "\xC9\xEE deep\r\n");
    dir.write("sub/inner/deeper.gb", LongBook().substr(0, 4000));
    ::mkfifo((dir.path() / "pipe.gb").c_str(), 0644);
}

// What a user types into the name edit: names that open, names that do not, folders, patterns,
// the way up and the way home.
const std::vector<std::string> kTypedNames = {
    "novel",
    "novel.gb",
    "short",
    "empty.gb",
    kChineseName,
    kChineseName + ".gb",
    kThirtyLetters,
    kThirtyLetters + ".gb",
    "notes.txt",
    "missing",
    "missing.gb",
    "pipe",
    "pipe.gb",
    "sub",
    "sub\\",
    "sub/",
    "sub\\deep",
    "sub/inner",
    "sub\\inner\\deeper",
    "sub\\..\\short",
    "..",
    "~",
    "~/novel.gb",
    "\\",
    "*.gb",
    "*",
    "*.txt",
    "?ovel.gb",
    "*.abcdefghijklmnop",
    "sub\\*.abcdefghijklmnopq",
    std::string(90, 'n'),
    "",
};

const std::vector<std::string> kClipboardTexts = {
    "", std::string(300, 'q'), kChineseName + kChineseName, "short", "two\r\nlines",
};

std::string KeyName(int vk) {
    static const std::map<int, std::string> names = {
        {VK_F10, "F10"},     {VK_MENU, "Alt"},   {VK_LEFT, "Left"},     {VK_RIGHT, "Right"},
        {VK_UP, "Up"},       {VK_DOWN, "Down"},  {VK_RETURN, "Enter"},  {VK_ESCAPE, "Escape"},
        {VK_NEXT, "PgDn"},   {VK_PRIOR, "PgUp"}, {VK_END, "End"},       {VK_HOME, "Home"},
        {VK_SPACE, "space"}, {VK_TAB, "Tab"},    {VK_BACK, "Backspace"}};
    const auto found = names.find(vk);
    return found == names.end() ? "key " + std::to_string(vk) : found->second;
}

// ---- What a crash leaves behind ----------------------------------------------------------

// The seed and the last actions, kept ready as bytes, so that the handler of a fatal signal (or
// a sanitizer's last words) can write them with nothing but write().
class CrashNote {
  public:
    static void keep(const std::string& text) {
        length_ = std::min(text.size(), sizeof text_);
        std::memcpy(text_, text.data(), length_);
    }
    static void arm() {
#ifdef WALK_UNDER_SANITIZER
        __sanitizer_set_death_callback(&CrashNote::write);
#else
        struct sigaction action = {};
        action.sa_handler = &CrashNote::onSignal;
        action.sa_flags = SA_RESETHAND;
        for (const int signal : kFatalSignals)
            ::sigaction(signal, &action, nullptr);
#endif
    }
    static void disarm() {
        length_ = 0;
#ifdef WALK_UNDER_SANITIZER
        __sanitizer_set_death_callback(nullptr);
#else
        for (const int signal : kFatalSignals)
            std::signal(signal, SIG_DFL);
#endif
    }

  private:
    static void write() {
        if (length_ > 0)
            static_cast<void>(::write(STDERR_FILENO, text_, length_));
    }
#ifndef WALK_UNDER_SANITIZER
    static void onSignal(int signal) {
        write();
        std::raise(signal);
    }
    static constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
#endif

    static inline char text_[4096];
    static inline std::size_t length_ = 0;
};

// ---- The walk ----------------------------------------------------------------------------

// Random numbers that are the same for a seed on every system: mt19937's sequence is fixed by
// the standard, the standard distributions are not.
class Dice {
  public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <class T> const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }

  private:
    std::mt19937 engine_;
};

// The program as the walk finds it before each action.
enum class Scene { Main, MenuPopup, OpenDialog, Box, Minimised, ButtonHeld };

class RandomUser : public program_testing::ProgramTest,
                   public ::testing::WithParamInterface<unsigned> {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (const char* home = std::getenv("HOME"))
            savedHome_ = home;
        root_ = fs::canonical(dir.path());
        // The home drive and "~" lead back into the walk's own folder.
        ::setenv("HOME", root_.c_str(), 1);
        MakeWalkTree(dir);
        CrashNote::arm();
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << journal();
        CrashNote::disarm();
        if (savedHome_)
            ::setenv("HOME", savedHome_->c_str(), 1);
        else
            ::unsetenv("HOME");
        ProgramTest::TearDown();
    }

    // The first steps put the walk where it always starts, whatever an earlier walk in this
    // process left in the Open dialog's pattern: the startup box gone, "*.gb" listed in the
    // walk's folder, no file open.
    void startWalk() {
        then([this] { key(VK_RETURN); });
        then([this] { chooseOpen(); });
        then([this] {
            retype("*.gb");
            key(VK_RETURN);
        });
        then([this] { key(VK_ESCAPE); });
        then([this] { walkStep(); });
    }

    void walkStep() {
        if (const std::string broken = brokenInvariant(); !broken.empty()) {
            ADD_FAILURE() << "after action " << actionsDone_ << ": " << broken;
            faultFound_ = true;
            return windDown();
        }
        if (actionsDone_ == actionsWanted_)
            return windDown();
        act();
        then([this] { walkStep(); });
    }

    void act() {
        const Scene now = scene();
        comingHome_ = now == Scene::OpenDialog && !insideWalkTree(fs::current_path());
        // Only the dialog opens files: out of the walk's folder, it goes home first.
        const std::string what = comingHome_ ? goHome(openDialog()) : actIn(now);
        ++actionsDone_;
        remember(std::to_string(actionsDone_) + ": " + what);
    }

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
            break;
        }
        return actInMain();
    }

    // One of the choices, each as likely as its weight.
    struct Choice {
        int weight;
        std::function<std::string()> act;
    };
    std::string actOneOf(const std::vector<Choice>& choices) {
        int total = 0;
        for (const auto& choice : choices)
            total += choice.weight;
        int roll = dice_.below(total);
        for (const auto& choice : choices) {
            if (roll < choice.weight)
                return choice.act();
            roll -= choice.weight;
        }
        return "nothing";
    }

    // ---- Where things are ----

    NativeWindow topShown(NativeWindowKind kind) const {
        const auto windows = backend().windowsBottomToTop();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window)
            if (const auto* record = backend().record(*window);
                record && record->shown && record->request.kind == kind)
                return *window;
        return 0;
    }
    HWND openDialog() const {
        const HWND hDlg = platform::WindowOfNative(topShown(NativeWindowKind::Dialog));
        return hDlg && GetDlgItem(hDlg, IDD_FLIST) ? hDlg : HWND{};
    }
    bool mainMinimised() const {
        const auto* record = backend().record(backend().mainWindow());
        return record && record->minimised;
    }
    Scene scene() const {
        if (held_)
            return Scene::ButtonHeld;
        if (mainMinimised())
            return Scene::Minimised;
        if (topShown(NativeWindowKind::Popup))
            return Scene::MenuPopup;
        if (openDialog())
            return Scene::OpenDialog;
        if (topShown(NativeWindowKind::Dialog))
            return Scene::Box;
        return Scene::Main;
    }
    bool insideWalkTree(const fs::path& path) const {
        std::error_code error;
        const fs::path canonical = fs::canonical(path, error);
        if (error)
            return false;
        return std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end())
                   .first == root_.end();
    }

    struct BarPlace {
        int left, top; // in the main window's native content
        platform::ScrollBarGeometry geometry;
    };
    // The main window's scroll bar while it is shown.
    std::optional<BarPlace> mainBar() const {
        const HWND hwnd = mainWindow();
        const auto* record = backend().record(backend().mainWindow());
        const auto origin = platform::ClientToNative(hwnd, {0, 0});
        if (record == nullptr || !origin)
            return std::nullopt;
        RECT client;
        GetClientRect(hwnd, &client);
        const int left = origin->x + client.right;
        if (record->width - left <= 0 || client.bottom <= 0)
            return std::nullopt;
        platform::ScrollRange range;
        GetScrollRange(hwnd, SB_VERT, &range.minimum, &range.maximum);
        range.position = GetScrollPos(hwnd, SB_VERT);
        return BarPlace{left, origin->y,
                        platform::ScrollBarGeometry(record->width - left, client.bottom, range)};
    }
    // A point of the client area of `hwnd`, or a little beyond it into its frame and parts.
    POINT somewhereIn(HWND hwnd, int beyond = 0) {
        RECT client;
        GetClientRect(hwnd, &client);
        return {dice_.between(-beyond, std::max(client.right, 1) + beyond),
                dice_.between(-beyond, std::max(client.bottom, 1) + beyond)};
    }
    static std::string at(POINT point) {
        return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    }

    // ---- Actions anywhere ----

    std::string resizeMain() {
        const int kind = dice_.below(3);
        const int width = kind == 0 ? dice_.between(1, 40) : dice_.between(100, 1200);
        const int height = kind == 1 ? dice_.between(1, 60) : dice_.between(60, 760);
        platform::ResizeWindow(backend(), mainWindow(), width, height);
        return "resize the main window to " + std::to_string(width) + " x " +
               std::to_string(height);
    }
    std::string paste() {
        const std::string& text = dice_.pick(kClipboardTexts);
        backend().setClipboardText(text);
        key('V', platform::ModControl);
        return "Ctrl-V with " + std::to_string(text.size()) + " bytes on the clipboard";
    }
    std::string wheelOnMain() {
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
        const POINT point = somewhereIn(hwnd, 4);
        platform::ClickClient(backend(), hwnd, point, 3);
        return std::string("right click ") + what + " at " + at(point);
    }
    // A key held until the keyboard repeats it.
    std::string holdKey(const std::vector<int>& choices) {
        const int vk = dice_.pick(choices);
        const int repeats = dice_.between(1, 4);
        backend().keyDown(vk);
        for (int repeat = 0; repeat < repeats; ++repeat)
            backend().keyDown(vk, 0, true);
        backend().keyUp(vk);
        return "hold " + KeyName(vk) + " for " + std::to_string(repeats) + " repeats";
    }
    // The host's close button or Alt-F4 on a window other than the main one: a dialog, a box,
    // a menu popup.
    std::string askToClose(NativeWindow window, const char* what) {
        backend().requestClose(window);
        return std::string("the host asks ") + what + " to close";
    }
    std::string exposeMain() {
        backend().expose(backend().mainWindow());
        return "the host loses the main window's pixels";
    }
    std::string pressKey(const std::vector<int>& choices, unsigned modifiers = 0) {
        const int vk = dice_.pick(choices);
        key(vk, modifiers);
        return std::string(modifiers & platform::ModShift ? "Shift-" : "") + KeyName(vk);
    }

    // ---- The main window ----

    std::string actInMain() {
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
                 return keySequence("F10, Right, Enter", {VK_F10, VK_RIGHT, VK_RETURN});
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
        const auto bar = mainBar();
        const POINT point = bar && dice_.percent(60)
                                ? POINT{bar->left + bar->geometry.width() / 2,
                                        bar->top + dice_.below(std::max(bar->geometry.height(), 1))}
                                : POINT{dice_.between(0, 60), 10};
        const NativeWindow main = backend().mainWindow();
        backend().mouseDown(main, point.x, point.y);
        backend().mouseUp(main, point.x, point.y);
        backend().mouseDown(main, point.x, point.y, 1, 2);
        backend().mouseUp(main, point.x, point.y);
        return "double click the main window's edge at " + at(point);
    }
    std::string keySequence(const char* what, const std::vector<int>& sequence) {
        for (const int vk : sequence)
            key(vk);
        return what;
    }
    // File opens its popup, About stands at the bar's right end; elsewhere a click may land on
    // nothing.
    enum class MenuBarSpot { File, About, Anywhere };
    std::string clickMenuBar(MenuBarSpot spot) {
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
    POINT barPoint(const BarPlace& bar, platform::ScrollBarZone zone, std::string& which) {
        const platform::ScrollBarGeometry& shape = bar.geometry;
        const RECT rect = shape.zoneRect(zone, shape.thumbTop());
        which = zone == platform::ScrollBarZone::LineUp     ? "the up arrow"
                : zone == platform::ScrollBarZone::LineDown ? "the down arrow"
                : zone == platform::ScrollBarZone::Thumb    ? "the thumb"
                                                            : "the shaft";
        if (rect.right <= rect.left || rect.bottom <= rect.top) {
            which += " (no room: anywhere on the bar)";
            return {bar.left + dice_.below(std::max(shape.width(), 1)),
                    bar.top + dice_.below(std::max(shape.height(), 1))};
        }
        return {bar.left + (rect.left + rect.right) / 2, bar.top + (rect.top + rect.bottom) / 2};
    }
    std::string clickScrollBar() {
        const auto bar = mainBar();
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
        const ScrollBarZone zone =
            thumb ? ScrollBarZone::Thumb
                  : dice_.pick(std::vector<ScrollBarZone>{
                        ScrollBarZone::LineUp, ScrollBarZone::LineDown, ScrollBarZone::PageDown});
        std::string which;
        const POINT point = barPoint(*bar, zone, which);
        backend().mouseDown(backend().mainWindow(), point.x, point.y);
        held_ = point;
        return "press " + which + " at " + at(point) + " and hold";
    }

    std::string actWithButtonHeld() {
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
        const auto bar = mainBar();
        const int height = bar ? bar->geometry.height() : 100;
        const POINT point{std::clamp<int>(held_->x + dice_.between(-30, 30),
                                          bar ? bar->left - 40 : 0,
                                          bar ? bar->left + bar->geometry.width() + 40 : 100),
                          (bar ? bar->top : 0) + dice_.between(-40, height + 40)};
        backend().mouseMove(backend().mainWindow(), point.x, point.y);
        held_ = point;
        return "move the pointer to " + at(point);
    }
    std::string releaseButton() {
        const POINT point = *held_;
        backend().mouseUp(backend().mainWindow(), point.x, point.y);
        held_.reset();
        return "release the button at " + at(point);
    }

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
        clickItem(hDlg, IDD_FNAME);
        retype(name);
        if (enter)
            key(VK_RETURN);
        return "type \"" + name + "\"" + (enter ? " and Enter" : "");
    }
    std::string goHome(HWND hDlg) { return typeName(hDlg, "~", true) + " to come home"; }
    std::string typeHere() {
        const std::string letters = dice_.pick(std::vector<std::string>{"n", "s", ".", "\\"});
        type(letters);
        return "type \"" + letters + "\" where the focus is";
    }
    // On one of the rows the list shows, filled or not.
    std::string clickList(HWND hDlg, bool twice) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        RECT client;
        GetClientRect(hList, &client);
        const int rows = std::max(static_cast<int>(client.bottom) / kListRowHeight, 1);
        const POINT point{dice_.between(2, std::max(static_cast<int>(client.right) - 2, 2)),
                          1 + dice_.below(rows) * kListRowHeight + kListRowHeight / 2};
        if (twice)
            doubleClick(hList, point);
        else
            click(hList, point);
        return std::string(twice ? "double click" : "click") + " the list at " + at(point);
    }
    // Anywhere on the list, its scroll bar and border included.
    std::string clickAroundList(HWND hDlg) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        const POINT point = somewhereIn(hList, platform::kScrollBarWidth + 2);
        click(hList, point);
        return "click around the list at " + at(point);
    }
    std::string wheelOnList(HWND hDlg) {
        const HWND hList = GetDlgItem(hDlg, IDD_FLIST);
        const int notches = dice_.pick(std::vector<int>{-2, -1, 1, 3});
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

    // ---- What holds whatever the user did ----

    std::string brokenInvariant() const {
        const HWND hwnd = mainWindow();
        if (!IsWindow(hwnd))
            return "the main window is gone";
        const std::string view = " (nTopLine " + std::to_string(nTopLine) + ", nTotalLine " +
                                 std::to_string(nTotalLine) + ", nLinePerScreen " +
                                 std::to_string(nLinePerScreen) + ")";
        if (nTopLine < 0 || nTopLine > nTotalLine)
            return "the top line lies outside the line table" + view;
        if (nVscrollPos != nTopLine)
            return "nVscrollPos " + std::to_string(nVscrollPos) + " is not the top line" + view;
        if (FileOpen != 0 && FileOpen != 1)
            return "FileOpen is " + std::to_string(FileOpen);
        if (FileOpen) {
            if (nTopLine > std::max(0, nTotalLine - nLinePerScreen))
                return "the view is scrolled past the document's last screen" + view;
            if (const int thumb = GetScrollPos(hwnd, SB_VERT); thumb != nTopLine)
                return "the thumb stands at " + std::to_string(thumb) + view;
            std::error_code error;
            if (!fs::is_regular_file(FileName, error) || !insideWalkTree(FileName))
                return std::string("FileName \"") + FileName +
                       "\" is no regular file of the walk's folder";
        }
        if (comingHome_ && openDialog() && fs::current_path() != root_)
            return "\"~\" listed " + fs::current_path().string() + ", not the home folder";
        if (IsWindowEnabled(hwnd) != (topShown(NativeWindowKind::Dialog) == 0))
            return "the main window is enabled while a dialog is up, or disabled without one";
        if (const std::string size = sizeDisagreement(); !size.empty())
            return size;
        return strayPixel();
    }
    // The program heard of every size the client took, and the bar takes its room exactly
    // while its range leaves something to scroll. A minimised window has no client to speak of.
    std::string sizeDisagreement() const {
        if (mainMinimised())
            return "";
        const HWND hwnd = mainWindow();
        const auto* record = backend().record(backend().mainWindow());
        const auto origin = platform::ClientToNative(hwnd, {0, 0});
        if (record == nullptr || !origin)
            return "the main window has no native window";
        RECT client;
        GetClientRect(hwnd, &client);
        const std::string sizes = std::to_string(client.right) + " x " +
                                  std::to_string(client.bottom) + " against cxClient " +
                                  std::to_string(cxClient) + ", cyClient " +
                                  std::to_string(cyClient);
        if (client.right != cxClient || client.bottom != cyClient)
            return "the client is " + sizes;
        int minimum = 0, maximum = 0;
        GetScrollRange(hwnd, SB_VERT, &minimum, &maximum);
        const int barWidth = record->width - origin->x - client.right;
        const int expected =
            maximum > minimum ? std::min(platform::kScrollBarWidth, record->width) : 0;
        if (barWidth != expected)
            return "the scroll bar is " + std::to_string(barWidth) +
                   " pixels wide with the range " + std::to_string(minimum) + " to " +
                   std::to_string(maximum) + "; the client is " + sizes;
        return "";
    }
    // What the main window's client shows on the screen: paper, and ink only while a
    // document is open.
    std::string strayPixel() const {
        const auto* record = backend().record(backend().mainWindow());
        const auto origin = platform::ClientToNative(mainWindow(), {0, 0});
        if (record == nullptr || !origin)
            return "the main window has no native window";
        RECT client;
        GetClientRect(mainWindow(), &client);
        const platform::PixelBuffer& shown = record->pixels;
        const int right = std::min<int>(origin->x + client.right, shown.width());
        const int bottom = std::min<int>(origin->y + client.bottom, shown.height());
        for (int y = std::max<int>(origin->y, 0); y < bottom; ++y) {
            const std::uint32_t* row = shown.row(y);
            for (int x = std::max<int>(origin->x, 0); x < right; ++x) {
                if (row[x] == testing_support::kPaper ||
                    (row[x] == testing_support::kInk && FileOpen))
                    continue;
                char colour[16];
                std::snprintf(colour, sizeof colour, "%06X", row[x]);
                return "the main client shows " + std::string(colour) + " at " +
                       at({x - origin->x, y - origin->y}) + (FileOpen ? "" : " with no file open") +
                       " in " + std::to_string(client.right) + " x " +
                       std::to_string(client.bottom);
            }
        }
        return "";
    }

    // ---- The end ----

    // Out of whatever is open, one thing a step, then the main window is closed.
    void windDown() {
        if (++windDownSteps_ > kMostWindDownSteps) {
            ADD_FAILURE() << "the walk could not get back to the main window to close it";
            return;
        }
        const NativeWindow main = backend().mainWindow();
        switch (scene()) {
        case Scene::ButtonHeld:
            backend().mouseUp(main, held_->x, held_->y);
            held_.reset();
            break;
        case Scene::Minimised:
            platform::RestoreWindow(backend(), mainWindow());
            break;
        case Scene::Box:
            clickItem(platform::WindowOfNative(topShown(NativeWindowKind::Dialog)), IDD_CONTINUE);
            break;
        case Scene::MenuPopup:
        case Scene::OpenDialog:
            key(VK_ESCAPE);
            break;
        case Scene::Main:
            // A menu bar selected from the keyboard shows no window; Escape leaves it.
            key(VK_ESCAPE);
            platform::RequestClose(backend(), mainWindow());
            closed_ = true;
            return;
        }
        then([this] { windDown(); });
    }

    void remember(std::string what) {
        lastActions_.push_back(std::move(what));
        if (lastActions_.size() > kActionsReported)
            lastActions_.pop_front();
        CrashNote::keep(journal());
    }
    std::string journal() const {
        std::string text = "random walk, seed " + std::to_string(GetParam()) +
                           " (VANTREL_WALK_SEED=" + std::to_string(GetParam()) +
                           " replays it), the last actions:\n";
        for (const auto& what : lastActions_)
            text += "  " + what + "\n";
        return text;
    }

    int actionsWanted_ = ActionsPerWalk();
    int actionsDone_ = 0;
    int windDownSteps_ = 0;
    bool faultFound_ = false;
    bool closed_ = false;

  private:
    Dice dice_{GetParam()};
    fs::path root_;
    std::optional<std::string> savedHome_;
    std::optional<POINT> held_; // where the pointer is while a button stays down
    bool comingHome_ = false;
    std::deque<std::string> lastActions_;
};

TEST_P(RandomUser, WalksThroughEverythingAndTheProgramHoldsTogether) {
    startWalk();
    EXPECT_EQ(run(), 0);
    if (!faultFound_) {
        EXPECT_EQ(actionsDone_, actionsWanted_) << "the program ended before the walk did";
    }
    EXPECT_TRUE(closed_) << "the walk never got to close the main window";
    EXPECT_EQ(backend().stepsLeft(), 0u) << "steps of the script never ran";
    EXPECT_EQ(backend().closeRequests(), 0) << "the walk's close did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUser, ::testing::ValuesIn(SeedsToWalk()));

} // namespace
