// The menu on a real X server through the SDL backend: the popup is a native window of its own
// that shows on the screen under its title, and clicks and keys from xdotool choose commands.
// Without a DISPLAY the test starts its own Xvfb, which has no window manager.
#include "platform/layer/layer_start.h"
#include "platform/nonclient/menu_bar.h"
#include "platform/nonclient/nonclient.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/win.h"
#include "tests/platform/sdl/x_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <thread>
#include <vector>

namespace {

using x_display::Clock;
using x_display::run;
using x_display::Screenshot;
using x_display::XServer;

constexpr int kLeft = 100, kTop = 100;

std::vector<WPARAM>& Commands() {
    static std::vector<WPARAM> commands;
    return commands;
}

// Where the last WM_MOUSEMOVE found the pointer, in the client.
POINT& LastMove() {
    static POINT last{-1, -1};
    return last;
}

LRESULT CommandRecorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        Commands().push_back(wParam);
    if (message == WM_MOUSEMOVE)
        LastMove() = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MenuOnSdlTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { display_.acquire(); }
    static void TearDownTestSuite() { display_.release(); }

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Xvfb did not start";
        auto backend = platform::CreateSdlBackend();
        ASSERT_NE(backend, nullptr);
        platform::StartLayer(std::move(backend));
        Commands().clear();
        LastMove() = {-1, -1};
        WNDCLASS wc;
        wc.lpfnWndProc = CommandRecorder;
        wc.hInstance = kProgramInstance;
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        wc.lpszMenuName = "menudef";
        wc.lpszClassName = "tavu";
        RegisterClass(&wc);
        hwnd_ = CreateWindow("tavu", "Vantrel menu", WS_OVERLAPPEDWINDOW, kLeft, kTop, 400, 300,
                             nullptr, nullptr, kProgramInstance, nullptr);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        UpdateWindow(hwnd_);
        ASSERT_TRUE(pumpUntil([] { return screenPixel(kLeft + 1, kTop + 19) == 0x000000; }))
            << "the bar never showed";
    }

    void TearDown() override { platform::StopLayer(); }

    static std::uint32_t screenPixel(int x, int y) {
        const Screenshot shot = Screenshot::take();
        return shot.valid() ? shot.at(x, y) : 0xDEADBEEF;
    }

    // Runs the program's loop until `done`, for at most five seconds.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool popupOpen() {
        auto* bar = platform::FindPart<platform::MenuBar>(hwnd_);
        return bar != nullptr && bar->tracker().popupOpen();
    }

    const platform::MenuTracker& tracker() {
        return platform::FindPart<platform::MenuBar>(hwnd_)->tracker();
    }

    // F10, then Down, each waited for; the popup is on the screen at the end.
    void openFileByKeys() {
        ASSERT_EQ(run("xdotool key F10"), 0);
        ASSERT_TRUE(pumpUntil([&] { return tracker().active(); }));
        ASSERT_EQ(run("xdotool key Down"), 0);
        ASSERT_TRUE(pumpUntil([&] { return tracker().popupOpen(); }));
        ASSERT_TRUE(pumpUntil([] { return screenPixel(kLeft, kTop + 20) == 0x000000; }));
    }

    static x_display::SuiteDisplay display_;
    HWND hwnd_;
};

x_display::SuiteDisplay MenuOnSdlTest::display_;

TEST_F(MenuOnSdlTest, ClickingFileAndThenOpenPostsOpen) {
    ASSERT_EQ(run("xdotool mousemove " + std::to_string(kLeft + 15) + " " +
                  std::to_string(kTop + 10) + " click 1"),
              0);
    ASSERT_TRUE(pumpUntil([this] { return popupOpen(); }));
    // The popup's frame below File, and File's highlight, on the screen itself.
    EXPECT_TRUE(pumpUntil([] { return screenPixel(kLeft, kTop + 20) == 0x000000; }));
    EXPECT_EQ(screenPixel(kLeft + 2, kTop + 2), 0x000080u);

    ASSERT_EQ(run("xdotool mousemove " + std::to_string(kLeft + 15) + " " +
                  std::to_string(kTop + 30) + " click 1"),
              0);
    ASSERT_TRUE(pumpUntil([] { return !Commands().empty(); }));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{1}));
    EXPECT_FALSE(popupOpen());

    // The popup came and went without taking the keyboard from the main window.
    ASSERT_EQ(run("xdotool key F10 Right Right Return"), 0);
    ASSERT_TRUE(pumpUntil([] { return Commands().size() == 2; }));
    EXPECT_EQ(Commands().back(), 3u);
}

// Each key waits for the one before to have shown, so that the popup's coming and going is
// part of what is tried.
TEST_F(MenuOnSdlTest, TheKeysStillArriveAfterThePopupClosedByEscape) {
    ASSERT_EQ(run("xdotool key F10"), 0);
    ASSERT_TRUE(pumpUntil([&] { return tracker().active(); }));
    ASSERT_EQ(run("xdotool key Down"), 0);
    ASSERT_TRUE(pumpUntil([&] { return tracker().popupOpen(); }));
    ASSERT_EQ(run("xdotool key Escape"), 0);
    ASSERT_TRUE(pumpUntil([&] { return !tracker().popupOpen(); }));
    ASSERT_EQ(run("xdotool key Right"), 0);
    ASSERT_TRUE(pumpUntil([&] { return tracker().selected() == 1; })); // Edit
    ASSERT_EQ(run("xdotool key Right"), 0);
    ASSERT_TRUE(pumpUntil([&] { return tracker().selected() == 2; }));
    ASSERT_EQ(run("xdotool key Return"), 0);
    ASSERT_TRUE(pumpUntil([] { return !Commands().empty(); }));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{3}));
}

// The popup comes up under a pointer that rests where an item will be: the display tells of it
// with a motion at that place, which must not light the item, so Enter chooses the first.
TEST_F(MenuOnSdlTest, F10DownEnterChoosesOpenWhereverThePointerRests) {
    openFileByKeys();
    RECT place;
    GetWindowRect(tracker().popupWindow(), &place);
    ASSERT_EQ(run("xdotool key Escape Escape"), 0);
    ASSERT_TRUE(pumpUntil([&] { return !tracker().active(); }));
    const int itemHeight = (place.bottom - place.top - 2) / 2;
    for (int item = 0; item < 2; ++item) {
        SCOPED_TRACE("the pointer rests over item " + std::to_string(item));
        Commands().clear();
        const POINT screen{(place.left + place.right) / 2,
                           place.top + 1 + item * itemHeight + itemHeight / 2};
        POINT inClient = screen;
        ScreenToClient(hwnd_, &inClient);
        ASSERT_EQ(
            run("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y)),
            0);
        ASSERT_TRUE(pumpUntil([&] { return LastMove() == inClient; }))
            << "the pointer never came over the main window";
        openFileByKeys();
        ASSERT_EQ(run("xdotool key Return"), 0);
        ASSERT_TRUE(pumpUntil([] { return !Commands().empty(); }));
        EXPECT_EQ(Commands(), (std::vector<WPARAM>{1}));
        EXPECT_FALSE(tracker().active());
    }
}

TEST_F(MenuOnSdlTest, F10RightRightEnterPostsAbout) {
    ASSERT_EQ(run("xdotool key F10 Right Right Return"), 0);
    ASSERT_TRUE(pumpUntil([] { return !Commands().empty(); }));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{3}));
}

} // namespace
