#include "tests/platform/core/layer_fixture.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using layer_testing::LayerTest;

constexpr UINT kDone = WM_USER + 7;

struct Work {
    HWND target;
    std::shared_future<void> go; // the routine waits for it before it posts
    std::atomic<bool> ended{false};
};

DWORD PostWhenAllowed(LPVOID parameter) {
    auto* work = static_cast<Work*>(parameter);
    work->go.wait();
    PostMessage(work->target, kDone, 42, 0);
    work->ended = true;
    return 0;
}

class ThreadsTest : public LayerTest {
  protected:
    std::promise<void> go_;
    Work work_{HWND(), go_.get_future().share()};
};

TEST_F(ThreadsTest, APostFromBesideTheLoopArrivesBeforeTheScriptGoesOn) {
    work_.target = makeWindow();
    const HANDLE thread = CreateThread(nullptr, 0, PostWhenAllowed, &work_, 0, nullptr);
    ASSERT_TRUE(thread);
    // The program waits for input while the thread runs: the step must not be played until
    // the thread's message has been handled, however late it comes.
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        go_.set_value();
    });
    bool sawDone = false;
    backend().addStep([&](platform::HeadlessBackend&) {
        sawDone = countOf(work_.target, kDone) == 1;
        PostQuitMessage(0);
    });
    runLoop();
    late.join();
    EXPECT_TRUE(sawDone);
    const auto done = recordsOf(work_.target, kDone);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].wParam, 42u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(ThreadsTest, WaitingTellsARunningThreadFromAnEndedOne) {
    work_.target = makeWindow();
    const HANDLE thread = CreateThread(nullptr, 0, PostWhenAllowed, &work_, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    go_.set_value();
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(work_.ended);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED) << "a closed handle";
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_FALSE(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr)) << "no routine";
}

TEST_F(ThreadsTest, AMessageForAWindowDestroyedMeanwhileIsDropped) {
    work_.target = makeWindow();
    const HANDLE thread = CreateThread(nullptr, 0, PostWhenAllowed, &work_, 0, nullptr);
    go_.set_value();
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    DestroyWindow(work_.target);
    pump();
    EXPECT_EQ(countOf(work_.target, kDone), 0u);
}

TEST_F(ThreadsTest, TheLayersEndWaitsForAThreadWhoseHandleIsClosed) {
    work_.target = makeWindow();
    const HANDLE thread = CreateThread(nullptr, 0, PostWhenAllowed, &work_, 0, nullptr);
    EXPECT_TRUE(CloseHandle(thread)) << "while it runs";
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        go_.set_value();
    });
    platform::StopLayer();
    EXPECT_TRUE(work_.ended) << "the layer ended before the thread it made";
    late.join();
}

} // namespace
