// The backend that whole-program tests run on: its script, its screen and its pictures.
#include "platform/headless/png_file.h"
#include "platform/inspection/script_actions.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/temp_file.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

using layer_testing::kBlue;
using layer_testing::kRed;
using layer_testing::kWhite;
using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;
using platform::HeadlessBackend;

// The whole of a PNG file as 0x00RRGGBB pixels, read with libpng.
platform::Image readPng(const std::string& path) {
    // libpng's simplified reader needs a zeroed structure with its version set before the first
    // call, which then fills in the size.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("not a PNG: " + path);
    // Set before PNG_IMAGE_SIZE, which depends on the format: three bytes a pixel here. A file
    // with a palette is expanded to RGB as well, so callers compare colours however the picture
    // was stored.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which lets the loop below walk the
    // bytes in threes across row ends.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        throw std::runtime_error("cannot read " + path);
    platform::Image result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        result.pixels.push_back((std::uint32_t{bytes[i]} << 16) |
                                (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return result;
}

// Adds a main window whose destruction ends the message loop, so that a test can run the loop to
// its exit code.
class HeadlessBackendTest : public LayerTest {
  protected:
    // A main window that ends the program when it is destroyed, as the viewer's does.
    HWND mainWindow(int width = 200, int height = 100) {
        // Installed before the window is made. It does not look at which window the message is
        // for, so the destruction of any window that reaches it posts the quit; a test with a
        // second window to close needs a handler of its own.
        OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_DESTROY)
                PostQuitMessage(0);
            // No value leaves the message to its usual handling, which for WM_CLOSE destroys the
            // window.
            return std::nullopt;
        };
        const HWND hwnd = makeWindow(width, height);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Paints at once instead of leaving the paint for the loop.
        UpdateWindow(hwnd);
        return hwnd;
    }
};

TEST_F(HeadlessBackendTest, StepsRunOnlyWhenTheProgramWaits) {
    const HWND hwnd = mainWindow();
    // Posted before the loop starts: the first step must find it already handled, since a step has
    // to wait for the queue to empty.
    PostMessage(hwnd, WM_USER, 0, 0);
    std::vector<std::string> seen;
    backend().addStep([&](HeadlessBackend& b) {
        seen.push_back(countOf(hwnd, WM_USER) == 1 ? "posted message handled" : "too early");
        seen.push_back(b.windowPixel(b.mainWindow(), 0, 0) == kWhite ? "painted and shown"
                                                                     : "not shown yet");
        // The click is only queued here. Its messages are handled after this step returns and
        // before the next one runs, which is what the second step checks.
        platform::ClickClient(b, hwnd, {7, 8});
    });
    backend().addStep([&](HeadlessBackend&) {
        seen.push_back(countOf(hwnd, WM_LBUTTONUP) == 1 ? "click handled" : "click lost");
        // Ending the program from the script itself gives exit code 3 and leaves no reason for a
        // close request, so the count below stays 0.
        PostQuitMessage(3);
    });
    EXPECT_EQ(runLoop(), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted message handled", "painted and shown",
                                              "click handled"}));
    EXPECT_EQ(recordsOf(hwnd, WM_LBUTTONDOWN).at(0).lParam, MAKELONG(7, 8));
    EXPECT_EQ(backend().closeRequests(), 0);
}

TEST_F(HeadlessBackendTest, WhenTheScriptRunsOutTheMainWindowIsAskedToClose) {
    const HWND hwnd = mainWindow();
    // A step that does nothing uses up the script. The backend then asks for a close, WM_CLOSE
    // destroys the window, and WM_DESTROY posts the 0 that runLoop returns.
    backend().addStep([](HeadlessBackend&) {});
    EXPECT_EQ(runLoop(), 0);
    EXPECT_EQ(backend().stepsLeft(), 0u);
    EXPECT_EQ(backend().closeRequests(), 1);
    EXPECT_EQ(countOf(hwnd, WM_CLOSE), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
}

// The main window is disabled while a box is up: the box is asked next, and once it has gone
// the main window again.
TEST_F(HeadlessBackendTest, AWindowOnTopIsAskedWhenTheMainWindowDoesNotClose) {
    const HWND main = mainWindow();
    const HWND box = CreateWindow("Recorder", "box", WS_POPUP | WS_VISIBLE, 40, 40, 50, 30, main,
                                  nullptr, kProgramInstance, nullptr);
    EnableWindow(main, FALSE);
    // Replaces the handler from mainWindow, which would post the quit as soon as the box was
    // destroyed and leave the main window standing. Here only the main window's destruction ends
    // the loop.
    OnMessage() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Enabled again before the box goes, so the next request can reach the main window.
        if (hwnd == box && message == WM_CLOSE)
            EnableWindow(main, TRUE);
        if (hwnd == main && message == WM_DESTROY)
            PostQuitMessage(0);
        return std::nullopt;
    };
    EXPECT_EQ(runLoop(), 0);
    // One request to the disabled main window, one to the box, and one more to the main window
    // once it is enabled.
    EXPECT_EQ(backend().closeRequests(), 3);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(HeadlessBackendTest, AProgramThatWillNotEndIsStoppedNotWaitedFor) {
    const HWND hwnd = mainWindow();
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering WM_CLOSE with 0 keeps it from the default handling, so the window is never
        // destroyed and each request is in vain until the limit makes runLoop throw.
        return message == WM_CLOSE ? std::optional<LRESULT>(0) : std::nullopt;
    };
    EXPECT_THROW(runLoop(), std::runtime_error);
    EXPECT_EQ(countOf(hwnd, WM_CLOSE),
              static_cast<std::size_t>(HeadlessBackend::kMostCloseRequests));
}

TEST(HeadlessBackendAlone, PollingRunsNoStepAndTimingOutMovesTheClock) {
    HeadlessBackend backend;
    int ran = 0;
    backend.addStep([&](HeadlessBackend&) { ++ran; });
    backend.addStep([&](HeadlessBackend& b) {
        ++ran;
        b.key('A');
    });
    // A timeout of 0 only polls: no event is waiting and the script is left alone.
    EXPECT_FALSE(backend.waitEvent(0, false));
    EXPECT_EQ(ran, 0);
    // This wait runs the first step alone. As that gives no input, the full 40 ms pass on the
    // backend's own clock; had the second step run too, there would be a key event to return.
    EXPECT_FALSE(backend.waitEvent(40, false));
    EXPECT_EQ(backend.clockMs(), 40);
    const auto event = backend.waitEvent(40, false);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, platform::InputKind::KeyDown);
    EXPECT_EQ(backend.clockMs(), 40) << "answered, so no time passed";
    // One key call queues both a press and a release. The release is still waiting, so even a poll
    // returns it.
    EXPECT_EQ(backend.waitEvent(0, false)->kind, platform::InputKind::KeyUp);
    EXPECT_EQ(ran, 2);
}

class ScreenTest : public HeadlessBackendTest {
  protected:
    // A red window at 10, 20 and a blue one over it at 50, 60.
    void SetUp() override {
        // The base set-up comes first, as the windows below are made on what it prepares.
        HeadlessBackendTest::SetUp();
        below = mainWindow(200, 100);
        // Filled after mainWindow has already painted the window; a paint still pending could
        // cover the red with the background.
        fillClient(below, RGB(255, 0, 0));
        registerClass("Recorder");
        // Owned by the red window but placed in screen coordinates, covering columns 50 to 89 and
        // rows 60 to 89.
        above = CreateWindow("Recorder", "above", WS_POPUP | WS_VISIBLE, 50, 60, 40, 30, below,
                             nullptr, kProgramInstance, nullptr);
        UpdateWindow(above);
        fillClient(above, RGB(0, 0, 255));
        pump();
    }

    HWND below, above;
};

TEST_F(ScreenTest, ComposesTheShownWindowsBottomToTop) {
    EXPECT_EQ(backend().screenPixel(0, 0), HeadlessBackend::kDesktop);
    EXPECT_EQ(backend().screenPixel(15, 25), kRed);
    EXPECT_EQ(backend().screenPixel(60, 70), kBlue);
    // The red window is 200 x 100 at 10, 20, so 209, 119 is its last pixel and 210 the first
    // column past it.
    EXPECT_EQ(backend().screenPixel(209, 119), kRed);
    EXPECT_EQ(backend().screenPixel(210, 119), HeadlessBackend::kDesktop);
    // Changes the order in the backend directly. The blue window is still shown, only covered, and
    // reappears once the red one is hidden.
    backend().raiseWindow(platform::NativeWindowOf(below));
    EXPECT_EQ(backend().screenPixel(60, 70), kRed);
    ShowWindow(below, SW_HIDE);
    EXPECT_EQ(backend().screenPixel(15, 25), HeadlessBackend::kDesktop);
    EXPECT_EQ(backend().screenPixel(60, 70), kBlue);
}

TEST_F(ScreenTest, AClickOnTheScreenGoesToTheWindowOnTop) {
    Log().clear();
    EXPECT_TRUE(backend().clickScreen(60, 70));
    EXPECT_TRUE(backend().clickScreen(15, 25));
    // Only the desktop lies there, so no window takes the click.
    EXPECT_FALSE(backend().clickScreen(500, 500));
    pump();
    // Client coordinates: the screen point less the window's origin, 60 - 50 and 70 - 60. The log
    // is read after the pump because the clicks are queued until then.
    EXPECT_EQ(recordsOf(above, WM_LBUTTONDOWN).at(0).lParam, MAKELONG(10, 10));
    EXPECT_EQ(recordsOf(below, WM_LBUTTONDOWN).at(0).lParam, MAKELONG(5, 5));
}

TEST_F(ScreenTest, TheScreenIsWrittenAsAPng) {
    const testing_support::TempDir folder;
    const std::string path = (folder.path() / "screen.png").string();
    ASSERT_TRUE(backend().writeScreenPng(path));
    const platform::Image image = readPng(path);
    ASSERT_EQ(image.width, 1024);
    ASSERT_EQ(image.height, 768);
    EXPECT_EQ(image.at(0, 0), HeadlessBackend::kDesktop);
    EXPECT_EQ(image.at(15, 25), kRed);
    EXPECT_EQ(image.at(60, 70), kBlue);
    // The folder "no" does not exist, and the failure is reported by the result.
    EXPECT_FALSE(backend().writeScreenPng((folder.path() / "no" / "such.png").string()));
}

// A picture of few colours is written with a palette, packed as tightly as they allow, and one
// of many as RGB: each reads back as it was, rows that end inside a byte included.
struct PictureCase {
    int colours, width, height;
};

// The counts lie on both sides of the steps between palette depths: 2 colours fit 1 bit a pixel, 4
// fit 2, 16 fit 4 and 256 fit 8, while 257 need RGB. Nine pixels of 1 bit end one bit into a
// second byte. Width times height must be at least the number of colours, or some would never be
// used.
const PictureCase kPictures[] = {
    {1, 1, 1},   {2, 9, 3},   {2, 16, 2},    {3, 5, 4},     {4, 7, 3},      {5, 3, 5},
    {16, 33, 2}, {17, 10, 4}, {256, 300, 2}, {257, 300, 2}, {4000, 64, 64},
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, ReadsBackAsItWasWritten) {
    const PictureCase& c = GetParam();
    platform::Image picture;
    picture.width = c.width;
    picture.height = c.height;
    // White and red as a page has them, then colours of their own; each of them at least once,
    // in the first pixels, then in a mixed order.
    const auto colour = [](int k) {
        // From k = 2 the colours count up from 0x102032; even k = 3999 gives 0x102FCF, so none
        // repeats white or red.
        return k == 0 ? 0xFFFFFFu : k == 1 ? 0xFF0000u : 0x102030u + static_cast<unsigned>(k);
    };
    for (int i = 0; i < c.width * c.height; ++i)
        picture.pixels.push_back(colour(i < c.colours ? i : (i * 7) % c.colours));
    const testing_support::TempDir folder;
    const std::string path = (folder.path() / "picture.png").string();
    ASSERT_TRUE(platform::WritePng(path, picture));
    const platform::Image read = readPng(path);
    ASSERT_EQ(read.width, c.width);
    ASSERT_EQ(read.height, c.height);
    EXPECT_EQ(read.pixels, picture.pixels);
}

// Test names are made of colours and width alone, so two rows that differ only in height would
// clash.
INSTANTIATE_TEST_SUITE_P(Colours, PictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                             return std::to_string(info.param.colours) + "Colours" +
                                    std::to_string(info.param.width) + "Wide";
                         });

TEST(HeadlessFrames, EveryFramePresentedIsWrittenWhenAsked) {
    const testing_support::TempDir folder;
    ::setenv("VANTREL_FRAMES", folder.path().c_str(), 1);
    // Built while the variable is set, which is cleared again straight after so that later
    // backends do not write frames.
    auto owned = std::make_unique<HeadlessBackend>();
    ::unsetenv("VANTREL_FRAMES");
    // Taken before ownership moves to the layer; the object itself stays where it is, so the
    // reference holds until StopLayer.
    HeadlessBackend& backend = *owned;
    platform::StartLayer(std::move(owned));
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    const HWND hwnd = CreateWindow("Plain", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 30, 20, nullptr,
                                   nullptr, kProgramInstance, nullptr);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    const int frames = backend.framesPresented(); // the backend goes with the layer
    platform::StopLayer();
    // The fatal checks wait until the layer is stopped, because a failed one returns from the test
    // and would leave it running.
    ASSERT_TRUE(hwnd);
    // Rules out a pass in which no frame was presented and no file written.
    ASSERT_GT(frames, 0);
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++written;
        EXPECT_EQ(readPng(entry.path().string()).at(5, 5), kWhite);
    }
    // One file for each frame and nothing else in the folder.
    EXPECT_EQ(written, frames);
}

} // namespace
