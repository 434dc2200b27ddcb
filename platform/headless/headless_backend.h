// The backend without a display. Native windows are surfaces in memory placed on a virtual
// screen; input comes from a script that a test gives. Whenever the layer would wait for input,
// the backend runs the script's next step instead: a step may look at the windows and their
// pixels and inject events, which the layer then receives one by one. When the script is used
// up the backend asks the main window to close, so that a program under test always ends.
// Nothing depends on time: a wait with a timeout that no step answers moves the backend's own
// clock on by the timeout, and while work runs beside the loop the backend waits for its wake
// rather than playing a step.
#pragma once

#include "backend/backend.h"
#include "backend/display_scale.h"
#include "base/image.h"
#include "base/pixel_buffer.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HeadlessBackend final : public Backend {
  public:
    using Step = std::function<void(HeadlessBackend&)>;

    struct WindowRecord {
        NativeWindowRequest request; // as the layer asked for the window
        int x = 0, y = 0, width = 0, height = 0;
        bool shown = false;
        bool minimised = false;
        PixelBuffer pixels; // what was presented
        std::array<std::uint32_t, 32 * 32> icon{};
        bool hasIcon = false;
    };

    static constexpr std::uint32_t kDesktop = 0x008080;
    // After the script, this many requests to close go unanswered before the backend gives up
    // on the program with an exception.
    static constexpr int kMostCloseRequests = 16;

    explicit HeadlessBackend(int screenWidth = 1024, int screenHeight = 768);

    // The script.
    void addStep(Step step) { script_.push_back(std::move(step)); }
    std::size_t stepsLeft() const { return script_.size(); }
    int closeRequests() const { return closeRequests_; }

    // Events for the layer, in the order given. Coordinates are the window's content.
    void inject(InputEvent event);
    void mouseMove(NativeWindow window, int x, int y);
    void mouseDown(NativeWindow window, int x, int y, int button = 1, int clicks = 1);
    void mouseUp(NativeWindow window, int x, int y, int button = 1);
    void click(NativeWindow window, int x, int y, int button = 1);
    // The topmost shown window under a point of the screen gets the click; false if none.
    bool clickScreen(int x, int y, int button = 1);
    void wheel(NativeWindow window, int x, int y, int notches, unsigned modifiers = 0);
    // Keys go to the window raised last.
    void keyDown(int key, unsigned modifiers = 0, bool repeat = false);
    void keyUp(int key, unsigned modifiers = 0);
    void key(int key, unsigned modifiers = 0);
    void text(const std::string& utf8);
    // Files dragged from another program and let go over a point of the window's content.
    void dropFiles(NativeWindow window, int x, int y, std::vector<std::string> files);
    void resize(NativeWindow window, int width, int height);
    void moveTo(NativeWindow window, int x, int y);
    void minimise(NativeWindow window);
    void restore(NativeWindow window);
    void requestClose(NativeWindow window);
    void expose(NativeWindow window);

    // What a test can look at.
    const WindowRecord* record(NativeWindow window) const;
    std::vector<NativeWindow> windowsBottomToTop() const { return zOrder_; }
    NativeWindow mainWindow() const;
    NativeWindow keyboardWindow() const;
    std::optional<std::uint32_t> windowPixel(NativeWindow window, int x, int y) const;
    Image screen() const;
    std::uint32_t screenPixel(int x, int y) const;
    bool writeScreenPng(const std::string& path) const;
    int beeps() const { return beeps_; }
    // What the program last put on the primary selection (the clipboard is clipboardText()).
    const std::string& primarySelection() const { return *primary_; }
    int framesPresented() const { return frames_; }
    // Told of every present, after the pixels have arrived: for those who time what is shown.
    void setPresentObserver(std::function<void(NativeWindow)> observer) {
        presentObserver_ = std::move(observer);
    }

    // Backend.
    int screenWidth() const override { return screenWidth_ / scale_; }
    int screenHeight() const override { return screenHeight_ / scale_; }
    NativeWindow createWindow(const NativeWindowRequest& request) override;
    void destroyWindow(NativeWindow window) override;
    void showWindow(NativeWindow window, bool shown) override;
    void moveWindow(NativeWindow window, int x, int y, int width, int height) override;
    void raiseWindow(NativeWindow window) override;
    void setWindowIcon(NativeWindow window, const std::uint32_t* pixels) override;
    void present(NativeWindow window, PixelView pixels, PixelRect area) override;
    std::optional<InputEvent> waitEvent(int timeoutMs, bool workBeside) override;
    void wake() override;
    std::int64_t clockMs() const override { return clock_; }
    void beep() override { ++beeps_; }
    std::string clipboardText() override { return *clipboard_; }
    void setCursor(Cursor cursor) override {
        cursor_ = cursor;
        cursorsSet_.push_back(cursor);
    }
    Cursor cursor() const { return cursor_; }
    // Every cursor the pointer was given, in order: a wait cursor shown and taken away while
    // the program never waited for input is there too.
    const std::vector<Cursor>& cursorsSet() const { return cursorsSet_; }
    // The virtual screen is as many screen pixels as the backend was made with; at a scale its
    // windows and its image are in the layer's pixels, that many fewer.
    int scale() const override { return scale_; }
    int largestScale() const override {
        return FittingScale(kMaxScale, screenWidth_, screenHeight_);
    }
    std::vector<InputEvent> setScale(int scale) override;
    // At once, as a window manager would; the change is reported as injected events.
    void setFullScreen(NativeWindow window, bool full) override;
    bool isFullScreen(NativeWindow window) const { return fullScreen_.contains(window); }
    // Also what a test puts there, as another program would; it then stands for the primary
    // selection too, one text for both as the display's owner of them holds it.
    void setClipboardText(std::string text) override {
        clipboard_ = std::make_shared<const std::string>(std::move(text));
        primary_ = clipboard_;
    }

  private:
    WindowRecord* find(NativeWindow window);
    InputEvent closeRequest();
    void writeFrame();

    int screenWidth_, screenHeight_; // in screen pixels
    int scale_ = 1;
    // The windows over the whole screen, with the place each had before.
    std::map<NativeWindow, PixelRect> fullScreen_;
    std::map<NativeWindow, WindowRecord> windows_;
    std::vector<NativeWindow> zOrder_; // bottom to top
    NativeWindow nextWindow_ = 1;
    NativeWindow raised_ = 0;

    std::deque<Step> script_;
    std::deque<InputEvent> pending_;
    int closeRequests_ = 0;
    std::int64_t clock_ = 0;

    std::mutex wakeLock_;
    std::condition_variable wakeSignal_;
    bool woken_ = false; // under wakeLock_

    int beeps_ = 0;
    std::shared_ptr<const std::string> clipboard_ = std::make_shared<const std::string>();
    Cursor cursor_ = Cursor::Arrow;
    std::vector<Cursor> cursorsSet_;
    std::shared_ptr<const std::string> primary_ = clipboard_;
    std::string framesFolder_; // from VANTREL_FRAMES
    int frames_ = 0;
    std::function<void(NativeWindow)> presentObserver_;
};

} // namespace platform
