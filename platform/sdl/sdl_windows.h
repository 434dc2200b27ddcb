// The native windows of the SDL backend, each known by its SDL window id, which is also the
// layer's NativeWindow. Beside each window it keeps the size and position the layer last knew,
// so that SDL's echo of the layer's own moves and resizes is not reported back as news.
//
// At a desktop scale of N every SDL window is N times the layer's size and stands at N times the
// layer's position; the table's records keep the layer's pixels.
//
// A window the layer destroys is only hidden and put aside for the next window of its kind;
// every SDL window is destroyed when the table is. SDL may go on naming a window after the
// program is done with it (SDL 2.26 on X11 wakes its waits by sending an event to the window it
// made last, on a second connection), and an X request to a window that is gone is an error
// that ends the program. A window that is never destroyed while the program runs cannot be gone.
#pragma once

#include "backend/backend.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

struct WindowRecord {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    NativeWindowKind kind = NativeWindowKind::Main;
    int x = 0, y = 0, width = 0, height = 0; // the content, as the layer knows it, in its pixels
    // Where the window stood on the screen, in screen pixels, before it took the whole screen
    // itself (with no window manager to do it); empty while it does not.
    std::optional<SDL_Rect> beforeFullScreen;
};

class WindowTable {
  public:
    explicit WindowTable(int scale) : scale_(scale) {}

    // Screen pixels a layer pixel, across and down.
    int scale() const { return scale_; }
    // Every window at `scale` from now on. The main window keeps its place and size on the
    // screen and so changes in the layer's pixels: what it became is returned, as the events
    // the layer takes in; every other window keeps its size in the layer's pixels.
    std::vector<InputEvent> rescale(int scale);
    // The window over the whole screen, or back where it was; its new size comes as SDL's
    // events, as any change the window manager makes.
    void setFullScreen(NativeWindow window, bool full);

    NativeWindow create(const NativeWindowRequest& request);
    // Hidden and put aside; from now on `find` knows it no more.
    void destroy(NativeWindow window);
    void show(NativeWindow window, bool shown);
    void move(NativeWindow window, int x, int y, int width, int height);
    void raise(NativeWindow window);
    void setIcon(NativeWindow window, const std::uint32_t* pixels);

    // Nothing for a window this table did not make, or that the layer has destroyed.
    WindowRecord* find(NativeWindow window);
    SDL_Window* sdlWindow(NativeWindow window);

  private:
    std::unique_ptr<SDL_Window, WindowDeleter> spareOfKind(NativeWindowKind kind);
    SDL_Rect screenRect(int x, int y, int width, int height) const;
    void placeOnScreen(SDL_Window* window, int x, int y, int width, int height) const;

    int scale_;

    std::map<NativeWindow, WindowRecord> windows_;
    std::vector<WindowRecord> spare_;
};

} // namespace platform::sdl
