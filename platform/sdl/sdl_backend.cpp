#include "sdl/sdl_backend.h"

#include "sdl/sdl_clipboard.h"
#include "sdl/sdl_events.h"
#include "sdl/sdl_framebuffer.h"
#include "sdl/sdl_scale.h"
#include "sdl/sdl_session_bus.h"
#include "sdl/sdl_sound.h"
#include "sdl/sdl_windows.h"
#include "sdl/sdl_x_errors.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace platform {

namespace {

bool sdlRunning = false;

// SDL's video, from a successful start to the end of the backend. Declared first in the
// backend, so that it ends last, after every window and the sound.
class VideoSession {
  public:
    VideoSession() { sdlRunning = true; }
    ~VideoSession() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        sdlRunning = false;
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
};

class SdlBackend final : public Backend {
  public:
    SdlBackend() : wakeEvent_(SDL_RegisterEvents(1)) { SDL_StartTextInput(); }

    // The screen in the layer's pixels, so that what it keeps on screen stays there.
    int screenWidth() const override { return screenBounds().w / windows_.scale(); }
    int screenHeight() const override { return screenBounds().h / windows_.scale(); }

    NativeWindow createWindow(const NativeWindowRequest& request) override {
        return windows_.create(request);
    }
    void destroyWindow(NativeWindow window) override {
        windows_.destroy(window);
        sdl::DropQueuedEventsOf(window);
    }
    void showWindow(NativeWindow window, bool shown) override { windows_.show(window, shown); }
    void moveWindow(NativeWindow window, int x, int y, int width, int height) override {
        windows_.move(window, x, y, width, height);
    }
    void raiseWindow(NativeWindow window) override { windows_.raise(window); }
    void setWindowIcon(NativeWindow window, const std::uint32_t* pixels) override {
        windows_.setIcon(window, pixels);
    }

    void present(NativeWindow window, PixelView pixels, PixelRect area) override {
        if (SDL_Window* native = windows_.sdlWindow(window))
            sdl::presentPixels(native, pixels, area, windows_.scale());
    }

    std::optional<InputEvent> waitEvent(int timeoutMs, bool workBeside) override;
    // SDL's queue takes events from any thread.
    void wake() override {
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }

    void beep() override { beeper_.beep(); }
    std::string clipboardText() override { return clipboard_.text(); }
    void setCursor(Cursor cursor) override {
        static constexpr SDL_SystemCursor kShape[] = {
            SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_WAIT};
        auto& held = cursors_[static_cast<std::size_t>(cursor)];
        if (!held)
            held.reset(SDL_CreateSystemCursor(kShape[static_cast<std::size_t>(cursor)]));
        if (held)
            SDL_SetCursor(held.get());
    }
    void setClipboardText(std::string text) override { clipboard_.setText(std::move(text)); }

    int scale() const override { return windows_.scale(); }
    int largestScale() const override {
        const SDL_Rect bounds = screenBounds();
        return FittingScale(kMaxScale, bounds.w, bounds.h);
    }
    std::vector<InputEvent> setScale(int scale) override { return windows_.rescale(scale); }
    void setFullScreen(NativeWindow window, bool full) override {
        windows_.setFullScreen(window, full);
    }

  private:
    static SDL_Rect screenBounds() {
        SDL_Rect bounds{0, 0, 0, 0};
        SDL_GetDisplayBounds(0, &bounds);
        return bounds;
    }

    VideoSession session_;
    const Uint32 wakeEvent_;
    sdl::WindowTable windows_{sdl::ScaleForScreen(screenBounds().w, screenBounds().h)};
    sdl::EventTranslator events_{windows_};
    sdl::Beeper beeper_;
    sdl::Clipboard clipboard_;
    struct FreeCursor {
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    };
    // Made when first shown, freed before the video session ends.
    std::array<std::unique_ptr<SDL_Cursor, FreeCursor>, 3> cursors_;
};

// SDL's events that the layer has no use for are passed over without using up the wait. The
// work beside the loop makes no difference here: its wake comes as an event like any other.
std::optional<InputEvent> SdlBackend::waitEvent(int timeoutMs, bool) {
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
    for (;;) {
        SDL_Event event;
        int got = 0;
        if (timeoutMs < 0) {
            got = SDL_WaitEvent(&event);
        } else {
            const Uint64 now = SDL_GetTicks64();
            got = SDL_WaitEventTimeout(&event,
                                       now >= deadline ? 0 : static_cast<int>(deadline - now));
        }
        if (!got || event.type == wakeEvent_)
            return std::nullopt;
        if (auto input = events_.translate(event))
            return input;
    }
}

// Without a display SDL falls back to drivers that show nothing; they are used only when the
// environment names them (SDL_VIDEODRIVER).
bool showsAnything(const char* driver) {
    if (driver == nullptr)
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && SDL_strcasecmp(asked, driver) == 0)
        return true;
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, blind) == 0)
            return false;
    return true;
}

// Whether the video drivers asked for (one name, or several separated by commas) include
// Wayland's.
bool asksForWayland(const char* drivers) {
    return drivers != nullptr && SDL_strcasestr(drivers, "wayland") != nullptr;
}

bool onlyWaylandThere() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x == nullptr || *x == '\0') && wayland != nullptr && *wayland != '\0';
}

void sayXIsNeeded() {
    std::fprintf(stderr, "vantrel: needs an X server; on a Wayland desktop, run it through "
                         "XWayland\n");
}

} // namespace

std::unique_ptr<Backend> CreateSdlBackend() {
    if (sdlRunning) {
        std::fprintf(stderr, "vantrel: an SDL backend is running already\n");
        return nullptr;
    }
    // Ctrl-C in the terminal ends the program as it ends any other, and a text viewer has no
    // business keeping the screen saver away.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The display's own framebuffer (on X11 a shared-memory image) rather than a texture of a
    // 3D renderer: the layer draws everything itself, and on X11 a renderer made by the first
    // present after a move put the window back where it had been created.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that gives a window the focus is a click, as in Windows: SDL would drop any press
    // it handles within a few milliseconds of the focus coming in, which on a busy machine is
    // the first click on a menu popup or on the main window once a dialog has gone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // X only, unless the environment names another driver. The layer puts every dialog and
    // menu popup at a screen position over its owner and follows the mouse from window to
    // window by those positions; Wayland lets a client neither place a window nor learn where
    // one is. SDL 2.26's Wayland driver, besides, has no framebuffer of its own (only a
    // renderer's texture, which the hint above turns off), ended the process when a menu popup
    // was shown under Weston, and ends it while starting against a compositor without a seat.
    // A Wayland desktop runs the viewer through XWayland, as it does any X program.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (asksForWayland(SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        sayXIsNeeded();
        SDL_Quit();
        return nullptr;
    }
    sdl::AnswerXErrors();
    sdl::EndAtOnceWhenTheDisplayGoes();
    sdl::KeepSdlFromLaunchingASessionBus();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (onlyWaylandThere())
            sayXIsNeeded();
        else
            std::fprintf(stderr, "vantrel: SDL cannot start video: %s\n", SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    if (!showsAnything(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "vantrel: SDL found no display to use\n");
        SDL_Quit();
        return nullptr;
    }
    sdl::EndAtOnceWhenTheDisplayGoes();
    return std::make_unique<SdlBackend>();
}

} // namespace platform
