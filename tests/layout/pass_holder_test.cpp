// A pass beside the loop: its end reaches the window as a message numbered for it, a stopped
// pass posts nothing, an older pass's message is stale, and what a pass holds goes once both the
// loop and its thread have let go, whichever is last.
#include "layout/passholder.h"
#include "platform/core/layer_context.h"
#include "tests/platform/core/layer_fixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

constexpr UINT WM_PASSDONE = WM_USER + 7;

// Work that waits until the test lets it end, or until it is stopped.
struct Work {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    bool freed = false;

    void release() {
        const std::scoped_lock hold(lock);
        released = true;
        changed.notify_all();
    }
};

BOOL RunWork(void* lpWork, HBOOKFILE, const std::atomic<bool>* lpbStop) {
    auto* work = static_cast<Work*>(lpWork);
    std::unique_lock hold(work->lock);
    while (!work->released && !lpbStop->load())
        work->changed.wait_for(hold, std::chrono::milliseconds(1));
    return work->released ? TRUE : FALSE;
}

void FreeWork(void* lpWork) {
    static_cast<Work*>(lpWork)->freed = true;
}

class PassHolder : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        hwnd = makeWindow();
    }
    void start(Work& work) {
        StartPass(&slot, hwnd, WM_PASSDONE, nullptr, RunWork, FreeWork, &work);
    }
    // The loop, until the pass's message has come: its number.
    LPARAM waitForEnd() {
        MSG msg;
        while (recordsOf(hwnd, WM_PASSDONE).empty() && GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
        const auto ends = recordsOf(hwnd, WM_PASSDONE);
        return ends.empty() ? 0 : ends.back().lParam;
    }
    static void joinThreads() { platform::CurrentLayer()->threads.joinAll(); }

    HWND hwnd{};
    PASSSLOT slot{};
};

TEST_F(PassHolder, APassEndsByItsMessageAndIsLetGoOnlyOnceTaken) {
    Work work;
    start(work);
    EXPECT_TRUE(PassPending(&slot));
    work.release();
    const LPARAM lPass = waitForEnd();
    joinThreads();
    EXPECT_EQ(PassEnded(&slot, lPass), &work) << "the message numbers the pass last started";
    EXPECT_FALSE(work.freed) << "the loop still holds it";
    StopPass(&slot);
    EXPECT_TRUE(work.freed);
    EXPECT_FALSE(PassPending(&slot));
}

TEST_F(PassHolder, AStoppedPassPostsNothingAndGoesWhenItEnds) {
    Work work;
    start(work);
    StopPass(&slot);
    EXPECT_FALSE(PassPending(&slot)) << "the loop goes on at once";
    joinThreads();
    pump();
    EXPECT_TRUE(recordsOf(hwnd, WM_PASSDONE).empty());
    EXPECT_TRUE(work.freed) << "its thread let go of it last";
}

TEST_F(PassHolder, AnOlderPassesMessageIsStale) {
    Work first, second;
    start(first);
    first.release();
    const LPARAM lFirst = waitForEnd();
    start(second); // the first, over but not taken, is let go
    EXPECT_EQ(PassEnded(&slot, lFirst), nullptr);
    second.release();
    layer_testing::Log().clear();
    const LPARAM lSecond = waitForEnd();
    EXPECT_NE(lSecond, lFirst);
    EXPECT_EQ(PassEnded(&slot, lSecond), &second);
    StopPass(&slot);
    joinThreads();
    EXPECT_TRUE(first.freed);
    EXPECT_TRUE(second.freed);
}

} // namespace
