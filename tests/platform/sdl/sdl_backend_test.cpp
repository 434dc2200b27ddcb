// The SDL backend on a real X server: pixels on the screen where they belong, input from
// xdotool decoded into the layer's events.
#include "platform/backend/virtualkeys.h"
#include "tests/platform/sdl/sdl_backend_fixture.h"
#include "tests/support/temp_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

using namespace sdl_testing;
using x_display::output;
using x_display::run;

TEST_F(SdlBackendTest, PresentedPixelsAppearWhereTheWindowsStandInTheOrderShown) {
    struct Shown {
        const char* title;
        NativeWindowKind kind;
        Placement place;
        std::uint32_t (*colour)(int, int);
    };
    // Bottom to top, as they are shown.
    const Shown windows[] = {
        {"Vantrel smoke", NativeWindowKind::Main, {100, 80, 320, 200}, mainColour},
        {"Vantrel dialog", NativeWindowKind::Dialog, {330, 220, 120, 90}, dialogColour},
        {"Vantrel popup", NativeWindowKind::Popup, {150, 120, 60, 40}, popupColour},
    };
    std::vector<NativeWindow> ids;
    std::vector<Picture> pictures;
    for (const auto& w : windows) {
        ids.push_back(create(w.kind, w.title, w.place, ids.empty() ? 0 : ids.front()));
        pictures.emplace_back(w.place.width, w.place.height, w.colour);
        // Presented while still hidden: the backend must bring these pixels back when the
        // window is shown, without being asked again.
        backend_->present(ids.back(), pictures.back().view(), pictures.back().all());
    }
    for (NativeWindow id : ids)
        showAndWaitForExposure(id);
    pumpFor(100);

    // What the screen shows at a point of the main window: the topmost window there.
    const auto seenAt = [&](int x, int y) {
        const Placement& main = windows[0].place;
        for (int i = std::size(windows) - 1; i >= 0; --i) {
            const Placement& p = windows[i].place;
            const int cx = main.x + x - p.x, cy = main.y + y - p.y;
            if (cx >= 0 && cx < p.width && cy >= 0 && cy < p.height)
                return windows[i].colour(cx, cy);
        }
        return 0u;
    };
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, windows[0].place, seenAt), "");
    EXPECT_EQ(firstDifference(shot, windows[1].place, dialogColour), "");
    EXPECT_EQ(firstDifference(shot, windows[2].place, popupColour), "");
    // What a window manager is told about them.
    const std::string transientFor = output("xprop -name 'Vantrel dialog' WM_TRANSIENT_FOR");
    const auto hex = transientFor.find("# 0x");
    ASSERT_NE(hex, std::string::npos) << transientFor;
    EXPECT_EQ(std::stoul(transientFor.substr(hex + 2), nullptr, 16),
              std::stoul(output("xdotool search --name '^Vantrel smoke$'")))
        << "the dialog should belong to the main window";
    EXPECT_NE(output("xprop -name 'Vantrel popup' _NET_WM_WINDOW_TYPE").find("POPUP_MENU"),
              std::string::npos);

    // Raised, the main window covers the others.
    backend_->raiseWindow(ids[0]);
    pumpFor(200);
    const Screenshot raised = Screenshot::take();
    ASSERT_TRUE(raised.valid());
    EXPECT_EQ(firstDifference(raised, windows[0].place, mainColour), "");
}

TEST_F(SdlBackendTest, MovesAndResizesOfItsOwnAreDoneButNotReportedBack) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel resize", {100, 80, 200, 120});
    showAndWaitForExposure(main);
    backend_->moveWindow(main, 300, 200, 240, 150);
    const Picture picture(240, 150, mainColour);
    backend_->present(main, picture.view(), picture.all());
    for (const auto& event : pumpFor(300)) {
        EXPECT_NE(event.kind, InputKind::Resized) << event.width << " x " << event.height;
        EXPECT_NE(event.kind, InputKind::Moved) << event.x << ", " << event.y;
        if (event.kind == InputKind::Exposed)
            backend_->present(main, picture.view(), picture.all());
    }
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, {300, 200, 240, 150}, mainColour), "");
}

TEST_F(SdlBackendTest, MovesAndResizesFromOutsideAreReported) {
    const NativeWindow main =
        create(NativeWindowKind::Main, "Vantrel outside", {100, 80, 200, 120});
    showAndWaitForExposure(main);
    const std::string id = "$(xdotool search --name '^Vantrel outside$' | head -n 1)";
    ASSERT_EQ(run("xdotool windowsize " + id + " 410 230"), 0);
    auto events = pumpUntil([](const InputEvent& e) { return e.kind == InputKind::Resized; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, InputKind::Resized);
    EXPECT_EQ(events.back().window, main);
    EXPECT_EQ(events.back().width, 410);
    EXPECT_EQ(events.back().height, 230);

    ASSERT_EQ(run("xdotool windowmove " + id + " 50 60"), 0);
    events = pumpUntil([](const InputEvent& e) { return e.kind == InputKind::Moved; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, InputKind::Moved);
    EXPECT_EQ(events.back().window, main);
    EXPECT_EQ(events.back().x, 50);
    EXPECT_EQ(events.back().y, 60);
}

struct MouseCase {
    const char* xdotool; // after "xdotool mousemove X Y"
    int screenX, screenY;
    bool onPopup;
    InputKind kind;
    int button, wheel;
    unsigned modifiers;
    int x, y; // in the content of the window hit
};

TEST_F(SdlBackendTest, MouseEventsGoToTheWindowUnderThePointerInItsContentCoordinates) {
    const Placement mainPlace{100, 80, 320, 200};
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel mouse", mainPlace);
    const NativeWindow popup = create(NativeWindowKind::Popup, "", {300, 100, 80, 60}, main);
    showAndWaitForExposure(main);
    showAndWaitForExposure(popup);
    backend_->raiseWindow(main); // the keyboard, for the modifiers
    backend_->raiseWindow(popup);
    pumpFor(100);

    using platform::ModControl;
    using platform::ModShift;
    const MouseCase cases[] = {
        {"click 1", 130, 95, false, InputKind::MouseDown, 1, 0, 0, 30, 15},
        {"click 1", 131, 96, false, InputKind::MouseUp, 1, 0, 0, 31, 16},
        {"click 2", 200, 150, false, InputKind::MouseDown, 2, 0, 0, 100, 70},
        {"click 3", 310, 120, true, InputKind::MouseDown, 3, 0, 0, 10, 20},
        {"click 4", 150, 100, false, InputKind::MouseWheel, 0, 1, 0, 50, 20},
        {"click 5", 151, 101, false, InputKind::MouseWheel, 0, -1, 0, 51, 21},
        {"keydown shift click 1 keyup shift", 140, 90, false, InputKind::MouseDown, 1, 0, ModShift,
         40, 10},
        {"keydown ctrl click 3 keyup ctrl", 379, 159, true, InputKind::MouseDown, 3, 0, ModControl,
         79, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdotool + (" at " + std::to_string(c.screenX)) + ", " +
                     std::to_string(c.screenY));
        ASSERT_EQ(run("xdotool mousemove " + std::to_string(c.screenX) + " " +
                      std::to_string(c.screenY) + " " + c.xdotool),
                  0);
        const auto events = pumpUntil([&](const InputEvent& e) { return e.kind == c.kind; });
        ASSERT_FALSE(events.empty());
        const InputEvent& event = events.back();
        ASSERT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.window, c.onPopup ? popup : main);
        EXPECT_EQ(event.x, c.x);
        EXPECT_EQ(event.y, c.y);
        EXPECT_EQ(event.button, c.button);
        EXPECT_EQ(event.wheel, c.wheel);
        EXPECT_EQ(event.modifiers, c.modifiers);
        pumpFor(50); // the rest of the click
    }
}

struct KeyCase {
    const char* xdotool; // a key name for "xdotool key"
    int key;
    unsigned modifiers;
    const char* text;
};

// What a gesture of the mouse comes to, as the layer hears of it.
struct Heard {
    InputKind kind;
    int x, y, clicks;
};

std::vector<Heard> mouseEventsOf(const std::vector<InputEvent>& events, NativeWindow window) {
    std::vector<Heard> heard;
    for (const auto& e : events)
        if (e.window == window && (e.kind == InputKind::MouseMove ||
                                   e.kind == InputKind::MouseDown || e.kind == InputKind::MouseUp))
            heard.push_back({e.kind, e.x, e.y, e.kind == InputKind::MouseDown ? e.clicks : 0});
    return heard;
}

// The pointer's moves, a drag that leaves the window (the scroll bar's thumb pulled past the end),
// and clicks in quick succession, which Windows counts in pairs.
TEST_F(SdlBackendTest, MovesDragsAndDoubleClicksArriveAsTheyHappened) {
    const NativeWindow main =
        create(NativeWindowKind::Main, "Vantrel gestures", {100, 80, 300, 200});
    showAndWaitForExposure(main);
    backend_->raiseWindow(main);
    pumpFor(100);
    const auto gesture = [&](const std::string& xdotool) {
        EXPECT_EQ(run("xdotool " + xdotool), 0) << xdotool;
        return mouseEventsOf(
            pumpUntil([](const InputEvent& e) { return e.kind == InputKind::MouseUp; }), main);
    };

    EXPECT_EQ(run("xdotool mousemove 150 100"), 0);
    auto heard = mouseEventsOf(
        pumpUntil([](const InputEvent& e) { return e.kind == InputKind::MouseMove; }), main);
    ASSERT_FALSE(heard.empty()) << "a move of the pointer was not heard";
    EXPECT_EQ(heard.back().x, 50);
    EXPECT_EQ(heard.back().y, 20);

    // Pressed inside, moved out past the top-left corner and let go there: the window hears it
    // all, in its own coordinates, as a thumb drag needs.
    heard = gesture("mousemove 200 150 mousedown 1 mousemove 250 170 mousemove 60 40 mouseup 1");
    const auto pressed = std::find_if(
        heard.begin(), heard.end(), [](const Heard& h) { return h.kind == InputKind::MouseDown; });
    ASSERT_NE(pressed, heard.end());
    EXPECT_EQ(pressed->x, 100);
    EXPECT_EQ(pressed->y, 70);
    const auto moved = std::find_if(pressed, heard.end(), [](const Heard& h) {
        return h.kind == InputKind::MouseMove && h.x == 150 && h.y == 90;
    });
    EXPECT_NE(moved, heard.end()) << "the move inside during the drag";
    EXPECT_EQ(heard.back().kind, InputKind::MouseUp);
    EXPECT_EQ(heard.back().x, -40) << "let go outside, left of the window";
    EXPECT_EQ(heard.back().y, -40);
    // Past SDL's double-click time (half a second), and far from the drag's press, so that the
    // next press starts afresh.
    pumpFor(700);

    std::vector<int> clicks;
    for (const auto& h : gesture("mousemove 300 120 click --repeat 3 --delay 80 1"))
        if (h.kind == InputKind::MouseDown)
            clicks.push_back(h.clicks);
    for (const auto& h : mouseEventsOf(pumpFor(300), main))
        if (h.kind == InputKind::MouseDown)
            clicks.push_back(h.clicks);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1})) << "a third click starts the next pair";
}

// A window that has just been given the keyboard takes the click that comes with it, as in
// Windows: the first click on a menu popup, or on the main window when a dialog has gone. The
// two events reach the backend together when it is slow to get round to them.
TEST_F(SdlBackendTest, TheClickThatComesWithTheFocusIsKept) {
    const NativeWindow other = create(NativeWindowKind::Main, "Vantrel other", {500, 300, 100, 80});
    const NativeWindow clicked =
        create(NativeWindowKind::Main, "Vantrel clicked", {100, 80, 200, 120});
    showAndWaitForExposure(other);
    showAndWaitForExposure(clicked);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        backend_->raiseWindow(other);
        pumpFor(100);
        ASSERT_EQ(run("xdotool search --name '^Vantrel clicked$' windowfocus --sync "
                      "mousemove 150 120 click 1"),
                  0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto events = pumpUntil([&](const InputEvent& e) {
            return e.kind == InputKind::MouseDown && e.window == clicked;
        });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, InputKind::MouseDown) << "the click was dropped";
        pumpFor(50);
    }
}

TEST_F(SdlBackendTest, KeysArriveAsVirtualKeysWithModifiersAndTheirText) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel keys", {100, 80, 200, 120});
    showAndWaitForExposure(main);
    backend_->raiseWindow(main);
    pumpFor(100);

    using platform::ModAlt;
    using platform::ModControl;
    using platform::ModShift;
    const KeyCase cases[] = {
        {"a", 'A', 0, "a"},
        {"shift+a", 'A', ModShift, "A"},
        {"z", 'Z', 0, "z"},
        {"0", '0', 0, "0"},
        {"9", '9', 0, "9"},
        {"space", VK_SPACE, 0, " "},
        {"Return", VK_RETURN, 0, ""},
        {"KP_Enter", VK_RETURN, 0, ""},
        {"Escape", VK_ESCAPE, 0, ""},
        {"Tab", VK_TAB, 0, ""},
        {"shift+Tab", VK_TAB, ModShift, ""},
        {"BackSpace", VK_BACK, 0, ""},
        {"Prior", VK_PRIOR, 0, ""},
        {"Next", VK_NEXT, 0, ""},
        {"Home", VK_HOME, 0, ""},
        {"End", VK_END, 0, ""},
        {"Left", VK_LEFT, 0, ""},
        {"Up", VK_UP, 0, ""},
        {"Right", VK_RIGHT, 0, ""},
        {"Down", VK_DOWN, 0, ""},
        {"Insert", VK_INSERT, 0, ""},
        {"Delete", VK_DELETE, 0, ""},
        {"KP_Up", VK_UP, 0, ""},
        {"KP_Next", VK_NEXT, 0, ""},
        {"F1", VK_F1, 0, ""},
        {"F10", VK_F10, 0, ""},
        {"F12", VK_F12, 0, ""},
        {"ctrl+v", 'V', ModControl, ""},
        {"alt+f", 'F', ModAlt, ""},
        {"Shift_L", VK_SHIFT, ModShift, ""},
        {"Control_L", VK_CONTROL, ModControl, ""},
        {"Alt_L", VK_MENU, ModAlt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdotool);
        ASSERT_EQ(run(std::string("xdotool key ") + c.xdotool), 0);
        const auto events = pumpUntil(
            [&](const InputEvent& e) { return e.kind == InputKind::KeyUp && e.key == c.key; });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, InputKind::KeyUp);
        std::string text;
        int downs = 0;
        for (const auto& event : events) {
            EXPECT_EQ(event.window, main);
            if (event.kind == InputKind::Text)
                text += event.text;
            if (event.kind != InputKind::KeyDown || event.key != c.key)
                continue;
            ++downs;
            EXPECT_EQ(event.modifiers, c.modifiers);
            EXPECT_FALSE(event.repeat);
        }
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(text, c.text);
        pumpFor(30); // the modifiers' own key-up events
    }
}

TEST_F(SdlBackendTest, EventsOfADestroyedWindowAreDropped) {
    const NativeWindow kept = create(NativeWindowKind::Main, "Vantrel kept", {500, 400, 100, 100});
    const NativeWindow doomed = create(NativeWindowKind::Dialog, "", {100, 80, 200, 120}, kept);
    showAndWaitForExposure(kept);
    showAndWaitForExposure(doomed);
    ASSERT_EQ(run("xdotool mousemove 150 100 click 1 mousemove 550 450 click 1"), 0);
    // The first event of the doomed window: by now SDL holds the rest of the clicks, the doomed
    // window's among them, in its queue.
    const auto before = pumpUntil([&](const InputEvent& e) { return e.window == doomed; });
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.back().window, doomed);
    backend_->destroyWindow(doomed);
    // The next dialog gets the doomed one's window, and its id, again: still none of the clicks.
    const NativeWindow reborn = create(NativeWindowKind::Dialog, "", {100, 80, 200, 120}, kept);
    const auto after = pumpUntil(
        [&](const InputEvent& e) { return e.kind == InputKind::MouseUp && e.window == kept; });
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().kind, InputKind::MouseUp) << "the click on the kept window got lost";
    for (const auto& event : after) {
        EXPECT_NE(event.window, doomed);
        EXPECT_NE(event.window, reborn);
    }
}

TEST_F(SdlBackendTest, AWakeFromAnotherThreadEndsAWaitWithoutLimit) {
    create(NativeWindowKind::Main, "Vantrel wake", {100, 80, 100, 100});
    pumpFor(200);
    // Without the wake these waits would never end: the window's own events aside, nothing
    // happens on the display.
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backend_->wake();
    });
    while (backend_->waitEvent(-1, true)) {
    }
    waker.join();
    backend_->wake(); // before the wait begins
    while (backend_->waitEvent(-1, false)) {
    }
}

TEST_F(SdlBackendTest, ScreenSizeIsTheDisplays) {
    if (!display_.ownServer())
        GTEST_SKIP() << "the size of a display this test did not start is unknown";
    EXPECT_EQ(backend_->screenWidth(), 1024);
    EXPECT_EQ(backend_->screenHeight(), 768);
}

TEST_F(SdlBackendTest, ClipboardTextComesBackAsUtf8) {
    // The test puts the text there with SDL itself, found in the process that links it.
    using SetText = int (*)(const char*);
    const auto setText = reinterpret_cast<SetText>(::dlsym(RTLD_DEFAULT, "SDL_SetClipboardText"));
    ASSERT_NE(setText, nullptr);
    create(NativeWindowKind::Main, "Vantrel clipboard", {100, 80, 100, 100});
    for (const char* text : {"plain", "\xE4\xB8\xAD\xE6\x96\x87 and \xC3\xA9", ""}) {
        ASSERT_EQ(setText(text), 0);
        EXPECT_EQ(backend_->clipboardText(), text);
    }
}

// What another X program pastes, read with xclip while the backend answers the selection's
// requests, as a running program's loop does.
std::string PastedElsewhere(Backend& backend, const std::string& selection) {
    std::string pasted;
    std::thread reader([&] { pasted = output("xclip -o -selection " + selection + " 2>&1"); });
    std::atomic<bool> done = false;
    std::thread waker([&] {
        reader.join();
        done = true;
        backend.wake();
    });
    while (!done)
        backend.waitEvent(20, false);
    waker.join();
    return pasted;
}

TEST_F(SdlBackendTest, CopiedTextIsOnTheClipboardAndThePrimarySelectionForOtherPrograms) {
    ASSERT_EQ(run("command -v xclip >/dev/null"), 0)
        << "xclip is missing: scripts/setup.sh installs it";
    create(NativeWindowKind::Main, "Vantrel copy", {100, 80, 100, 100});
    const std::string large(3 << 20, 'x');
    for (const std::string& text :
         {std::string("\xE4\xB8\xAD\xE6\x96\x87 and ASCII\nsecond line\n"), large}) {
        backend_->setClipboardText(text);
        EXPECT_EQ(backend_->clipboardText(), text);
        EXPECT_EQ(PastedElsewhere(*backend_, "clipboard"), text);
        EXPECT_EQ(PastedElsewhere(*backend_, "primary"), text);
    }
}

// Our own paste (the Find edit's) reads our copy without asking the server, and once another
// program has copied, what that one copied.
TEST_F(SdlBackendTest, OurPasteIsOurCopyUntilAnotherProgramCopies) {
    ASSERT_EQ(run("command -v xclip >/dev/null"), 0)
        << "xclip is missing: scripts/setup.sh installs it";
    create(NativeWindowKind::Main, "Vantrel paste", {100, 80, 100, 100});
    backend_->setClipboardText("ours");
    EXPECT_EQ(backend_->clipboardText(), "ours");
    ASSERT_EQ(run("printf theirs | xclip -i -selection clipboard"), 0);
    std::string pasted;
    for (const auto deadline = Clock::now() + std::chrono::seconds(5);
         Clock::now() < deadline && (pasted = backend_->clipboardText()) != "theirs";)
        backend_->waitEvent(20, false);
    EXPECT_EQ(pasted, "theirs");
    backend_->setClipboardText("ours again");
    EXPECT_EQ(backend_->clipboardText(), "ours again");
    EXPECT_EQ(PastedElsewhere(*backend_, "clipboard"), "ours again");
}

// Beeps with the "disk" audio driver, which writes what it plays to `file`, and waits until the
// tone and some silence after it are there.
void beepIntoFile(Backend& backend, const std::filesystem::path& file) {
    backend.beep();
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline &&
           (!std::filesystem::exists(file) || std::filesystem::file_size(file) < 32768))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

TEST_F(SdlBackendTest, BeepIsAShortToneOfAbout800Hz) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "beep.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    beepIntoFile(*backend_, file);
    backend_.reset(); // closes the device, and so the file
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // The tone is the stretch from the first to the last sample that is not silence.
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 100) {
            if (!first)
                first = i;
            last = i;
        }
    ASSERT_TRUE(first.has_value()) << "no tone in " << samples.size() << " samples";
    int crossings = 0;
    for (std::size_t i = *first + 1; i <= last; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    constexpr double kRate = 44100;
    const double seconds = double(last - *first) / kRate;
    EXPECT_NEAR(seconds, 0.1, 0.02);
    EXPECT_NEAR(crossings / 2.0 / seconds, 800, 40);
}

TEST_F(SdlBackendTest, BeepWithoutSoundIsSilentAndHarmless) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    backend_->beep();
    backend_->beep();
    ::unsetenv("SDL_AUDIODRIVER");
    // The backend goes on working.
    const NativeWindow window = create(NativeWindowKind::Main, "Vantrel quiet", {100, 80, 50, 50});
    EXPECT_NE(window, 0u);
    showAndWaitForExposure(window);
}

// Without a display SDL would run on a driver that shows nothing; the backend refuses that, so
// that the program can tell there is no display and choose otherwise.
TEST(SdlBackendStartTest, GivesNothingWithoutADisplay) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    const std::string wayland = savedWayland ? savedWayland : "";
    ::setenv("DISPLAY", ":65000", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(platform::CreateSdlBackend(), nullptr);
    if (saved)
        ::setenv("DISPLAY", display.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    if (savedWayland)
        ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST_F(SdlBackendTest, OnlyOneRunsAtATime) {
    EXPECT_EQ(platform::CreateSdlBackend(), nullptr);
    backend_.reset();
    EXPECT_NE(platform::CreateSdlBackend(), nullptr) << "the first one's end should free SDL";
}

} // namespace
