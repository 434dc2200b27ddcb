// The native windows of the SDL backend, each known by its SDL window id, which is also the
// layer's NativeWindow. Beside each window it keeps the size and position the layer last knew,
// so that SDL's echo of the layer's own moves and resizes is not reported back as news.
#pragma once

#include "platform/backend.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

namespace platform::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

struct WindowRecord {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    NativeWindowKind kind = NativeWindowKind::Main;
    int x = 0, y = 0, width = 0, height = 0; // the content, as the layer knows it
};

class WindowTable {
  public:
    NativeWindow create(const NativeWindowRequest& request);
    void destroy(NativeWindow window);
    void show(NativeWindow window, bool shown);
    void move(NativeWindow window, int x, int y, int width, int height);
    void raise(NativeWindow window);
    void setIcon(NativeWindow window, const std::uint32_t* pixels);

    // Nothing for a window this table did not make (or has destroyed).
    WindowRecord* find(NativeWindow window);
    SDL_Window* sdlWindow(NativeWindow window);

  private:
    std::map<NativeWindow, WindowRecord> windows_;
};

} // namespace platform::sdl
