#include "platform/sdl/sdl_backend.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/platform/sdl/x_display.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <numeric>
#include <string>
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

// A backend that tells when the loop goes into a wait without a limit, so that a thread can post
// while the loop is waiting, by the order of events rather than by time.
class WatchedBackend final : public platform::Backend {
  public:
    explicit WatchedBackend(std::unique_ptr<platform::Backend> inner) : inner_(std::move(inner)) {}

    // Returns once the loop is in a wait without a limit (or just going into it).
    void awaitTheLoopsWait() {
        std::unique_lock hold(lock_);
        waiting_.wait(hold, [this] { return inWait_; });
    }

    std::optional<platform::InputEvent> waitEvent(int timeoutMs, bool workBeside) override {
        if (timeoutMs >= 0)
            return inner_->waitEvent(timeoutMs, workBeside);
        setInWait(true);
        auto event = inner_->waitEvent(timeoutMs, workBeside);
        setInWait(false);
        return event;
    }

    int screenWidth() const override { return inner_->screenWidth(); }
    int screenHeight() const override { return inner_->screenHeight(); }
    platform::NativeWindow createWindow(const platform::NativeWindowRequest& request) override {
        return inner_->createWindow(request);
    }
    void destroyWindow(platform::NativeWindow window) override { inner_->destroyWindow(window); }
    void showWindow(platform::NativeWindow window, bool shown) override {
        inner_->showWindow(window, shown);
    }
    void moveWindow(platform::NativeWindow window, int x, int y, int width, int height) override {
        inner_->moveWindow(window, x, y, width, height);
    }
    void raiseWindow(platform::NativeWindow window) override { inner_->raiseWindow(window); }
    void setWindowIcon(platform::NativeWindow window, const std::uint32_t* pixels) override {
        inner_->setWindowIcon(window, pixels);
    }
    void present(platform::NativeWindow window, platform::PixelView pixels,
                 platform::PixelRect area) override {
        inner_->present(window, pixels, area);
    }
    void wake() override { inner_->wake(); }
    std::int64_t clockMs() const override { return inner_->clockMs(); }
    void beep() override { inner_->beep(); }
    std::string clipboardText() override { return inner_->clipboardText(); }
    void setClipboardText(std::string text) override { inner_->setClipboardText(std::move(text)); }

  private:
    void setInWait(bool inWait) {
        {
            const std::scoped_lock hold(lock_);
            inWait_ = inWait;
        }
        waiting_.notify_all();
    }

    std::unique_ptr<platform::Backend> inner_;
    std::mutex lock_;
    std::condition_variable waiting_;
    bool inWait_ = false; // under lock_
};

// A thread that waits for the loop to wait, posts a burst of messages numbered from 0, and then
// runs on until the program tells it to stop. Should the program never hear of the posts, it
// gives up after a long while, so that a lost wake fails the test instead of hanging it.
struct Burst {
    WatchedBackend* backend = nullptr;
    HWND target;
    int posts = 0;
    std::mutex lock;
    std::condition_variable told;
    bool stop = false; // under lock
};

DWORD PostABurstAndRunOn(LPVOID parameter) {
    auto* burst = static_cast<Burst*>(parameter);
    burst->backend->awaitTheLoopsWait();
    for (int i = 0; i < burst->posts; ++i)
        PostMessage(burst->target, kDone, static_cast<WPARAM>(i), 0);
    std::unique_lock hold(burst->lock);
    burst->told.wait_for(hold, std::chrono::seconds(10), [burst] { return burst->stop; });
    return 0;
}

// Should the loop never wake at all, not even for the thread's end, the test ends the process
// with a word rather than hang.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock hold(lock_);
              if (!done_.wait_for(hold, limit, [this] { return finished_; })) {
                  std::fputs("the loop never woke up from its wait\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::scoped_lock hold(lock_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false; // under lock_
    std::thread thread_;
};

enum class Display { Headless, Sdl };

// The layer's fixture over a watched backend of either kind.
class PostWhileWaitingTest : public LayerTest, public ::testing::WithParamInterface<Display> {
  protected:
    void SetUp() override {
        std::unique_ptr<platform::Backend> inner;
        if (GetParam() == Display::Sdl) {
            display_.acquire();
            ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Xvfb did not start";
            inner = platform::CreateSdlBackend();
            ASSERT_NE(inner, nullptr);
        } else {
            inner = std::make_unique<platform::HeadlessBackend>();
        }
        auto watched = std::make_unique<WatchedBackend>(std::move(inner));
        burst_.backend = watched.get();
        platform::StartLayer(std::move(watched));
        layer_testing::Log().clear();
    }

    void TearDown() override {
        LayerTest::TearDown();
        display_.release();
    }

    x_display::SuiteDisplay display_;
    Burst burst_;
};

// The loop waits without a limit (no timer, nothing to paint) while the thread runs; each post
// must end that wait, and the thread ends only once the program has handled the last one.
TEST_P(PostWhileWaitingTest, EveryPostOfAThreadThatRunsOnEndsTheWaitInOrder) {
    for (const int posts : {1, 200}) {
        SCOPED_TRACE(std::to_string(posts) + " posts");
        burst_.posts = posts;
        burst_.stop = false;
        burst_.target = makeWindow();
        const HANDLE thread = CreateThread(nullptr, 0, PostABurstAndRunOn, &burst_, 0, nullptr);
        ASSERT_TRUE(thread);
        std::vector<WPARAM> handled;
        bool ranOn = true; // the thread was still running at every message
        layer_testing::OnMessage() = [&](HWND, UINT message, WPARAM wParam,
                                         LPARAM) -> std::optional<LRESULT> {
            if (message != kDone)
                return std::nullopt;
            handled.push_back(wParam);
            ranOn = ranOn && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
            if (static_cast<int>(wParam) == posts - 1) {
                {
                    const std::scoped_lock hold(burst_.lock);
                    burst_.stop = true;
                }
                burst_.told.notify_all();
                PostQuitMessage(0);
            }
            return 0;
        };
        {
            const Watchdog watchdog(std::chrono::seconds(30));
            EXPECT_EQ(runLoop(), 0);
        }
        EXPECT_TRUE(ranOn) << "a post waited for its thread's end";
        std::vector<WPARAM> expected(static_cast<std::size_t>(posts));
        std::iota(expected.begin(), expected.end(), WPARAM{0});
        EXPECT_EQ(handled, expected);
        EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(thread));
        DestroyWindow(burst_.target);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PostWhileWaitingTest,
                         testing::Values(Display::Headless, Display::Sdl),
                         [](const testing::TestParamInfo<Display>& info) {
                             return info.param == Display::Sdl ? "Sdl" : "Headless";
                         });

} // namespace
