// A window's timers: WM_TIMER with the id each time the interval has passed, none after
// KillTimer, and none left behind by a window that went with its timer still set.
#include "platform/layer/handle_counts.h"
#include "tests/platform/core/layer_fixture.h"

namespace {

using layer_testing::LayerTest;

class WindowTimer : public LayerTest {};

void TimerFunction(HWND, UINT, UINT, DWORD) {}

TEST_F(WindowTimer, PostsWmTimerWithItsIdEachIntervalUntilKilled) {
    const HWND hwnd = makeWindow();
    ASSERT_EQ(SetTimer(hwnd, 7, 50, nullptr), 7u);
    const auto ticks = [hwnd] {
        std::vector<WPARAM> ids;
        for (const auto& record : recordsOf(hwnd, WM_TIMER))
            ids.push_back(record.wParam);
        return ids;
    };
    // Each step finds the program idle; the wait after it runs on to the timer.
    for (int n = 0; n < 3; ++n)
        backend().addStep([](platform::HeadlessBackend&) {});
    backend().addStep([&](platform::HeadlessBackend&) {
        EXPECT_EQ(ticks(), (std::vector<WPARAM>{7, 7, 7}));
        EXPECT_EQ(SetTimer(hwnd, 7, 20, nullptr), 7u) << "the same id again replaces it";
        EXPECT_EQ(platform::CountHandles().timers, 1u);
        EXPECT_TRUE(KillTimer(hwnd, 7));
        EXPECT_FALSE(KillTimer(hwnd, 7));
    });
    backend().addStep([](platform::HeadlessBackend&) {});
    backend().addStep([](platform::HeadlessBackend&) { PostQuitMessage(0); });
    runLoop();
    EXPECT_EQ(ticks().size(), 3u);
    EXPECT_EQ(platform::CountHandles().timers, 0u);
}

TEST_F(WindowTimer, AWindowThatGoesTakesItsTimerWithIt) {
    const HWND hwnd = makeWindow();
    EXPECT_EQ(SetTimer(hwnd, 1, 50, TimerFunction), 0u) << "only WM_TIMER is offered";
    ASSERT_EQ(SetTimer(hwnd, 1, 50, nullptr), 1u);
    DestroyWindow(hwnd);
    backend().addStep([](platform::HeadlessBackend&) {});
    backend().addStep([](platform::HeadlessBackend&) { PostQuitMessage(0); });
    runLoop();
    EXPECT_EQ(countOf(hwnd, WM_TIMER), 0u);
    EXPECT_EQ(platform::CountHandles().timers, 0u);
    EXPECT_EQ(SetTimer(hwnd, 1, 50, nullptr), 0u) << "no timer for a window that is gone";
}

} // namespace
