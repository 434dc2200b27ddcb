/*
 * Carries out the layer's window calls on SDL windows, through a map from SDL window id to record
 * and a list of hidden spares. Creating fills a record from a spare or a new window, destroying
 * moves it to the spares, and the calls between look it up by id and do nothing for an unknown
 * one. Places and sizes are multiplied by the shared scale on their way to SDL and divided again
 * when a rescale reads them back; only full screen without a window manager works in screen pixels
 * throughout.
 */
#include "sdl/sdl_windows.h"

#include "backend/input_events.h"
#include "sdl/sdl_scale.h"
#include "sdl/sdl_window_manager.h"

#include "sdl/sdl_x_errors.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace platform::sdl {

namespace {

constexpr int kIconSize = 32;

// Every window starts hidden: the layer shows it when the program does.
Uint32 creationFlags(NativeWindowKind kind) {
    // The popup and taskbar flags can be given only at creation, so a spare can serve only its own
    // kind again.
    switch (kind) {
    case NativeWindowKind::Main:
        return SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    case NativeWindowKind::Dialog:
        return SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    case NativeWindowKind::Popup:
        return SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU |
               SDL_WINDOW_SKIP_TASKBAR;
    }
    return SDL_WINDOW_HIDDEN;
}

} // namespace

// Returns 0, no window's id, when SDL cannot make one. A spare keeps its SDL id, so an id the
// layer has destroyed can come back as a new window's.
NativeWindow WindowTable::create(const NativeWindowRequest& request) {
    auto window = spareOfKind(request.kind);
    if (window) {
        SDL_SetWindowTitle(window.get(), request.title.c_str());
        placeOnScreen(window.get(), request.x, request.y, request.width, request.height);
    } else {
        const SDL_Rect place = screenRect(request.x, request.y, request.width, request.height);
        window.reset(SDL_CreateWindow(request.title.c_str(), place.x, place.y, place.w, place.h,
                                      creationFlags(request.kind)));
        if (!window) {
            std::fprintf(stderr, "vantrel: SDL cannot make a window: %s\n", SDL_GetError());
            return 0;
        }
        CountAsOurs(window.get());
    }
    // A dialog stays above its owner, and a window manager keeps it there and out of the way.
    if (request.kind == NativeWindowKind::Dialog)
        if (SDL_Window* owner = sdlWindow(request.owner))
            SDL_SetWindowModalFor(window.get(), owner);
    // Read before the move below empties `window`.
    const NativeWindow id = SDL_GetWindowID(window.get());
    windows_[id] = {std::move(window), request.kind,   request.x,   request.y,
                    request.width,     request.height, std::nullopt};
    return id;
}

void WindowTable::destroy(NativeWindow window) {
    const auto found = windows_.find(window);
    if (found == windows_.end())
        return;
    SDL_HideWindow(found->second.window.get());
    // Moved out before the entry is erased, which would otherwise destroy the window with its
    // record.
    spare_.push_back(std::move(found->second));
    windows_.erase(found);
}

// Hands over the spare put aside longest, or null. Its old record is dropped, so the caller must
// set title and place anew.
std::unique_ptr<SDL_Window, WindowDeleter> WindowTable::spareOfKind(NativeWindowKind kind) {
    const auto found =
        std::find_if(spare_.begin(), spare_.end(),
                     [kind](const WindowRecord& spare) { return spare.kind == kind; });
    if (found == spare_.end())
        return nullptr;
    auto window = std::move(found->window);
    spare_.erase(found);
    return window;
}

void WindowTable::show(NativeWindow window, bool shown) {
    SDL_Window* native = sdlWindow(window);
    if (!native)
        return;
    if (shown)
        SDL_ShowWindow(native);
    else
        SDL_HideWindow(native);
}

void WindowTable::move(NativeWindow window, int x, int y, int width, int height) {
    WindowRecord* record = find(window);
    if (!record)
        return;
    // The record keeps what was asked, even a width of 0, where the window itself gets at least
    // one layer pixel.
    record->x = x;
    record->y = y;
    record->width = width;
    record->height = height;
    placeOnScreen(record->window.get(), x, y, width, height);
}

std::vector<InputEvent> WindowTable::rescale(int scale) {
    // Set first, because placeOnScreen reads it. From scale 1 to 2, a main window 1200 wide on the
    // screen stays so and becomes 600 to the layer, while a dialog of 300 grows to 600 on the
    // screen. Spares are left alone: create places them at the scale of that moment.
    scale_ = scale;
    std::vector<InputEvent> changes;
    for (auto& [id, record] : windows_) {
        SDL_Window* native = record.window.get();
        if (record.kind != NativeWindowKind::Main) {
            placeOnScreen(native, record.x, record.y, record.width, record.height);
            continue;
        }
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(native, &x, &y);
        SDL_GetWindowSize(native, &width, &height);
        record.x = ToLayer(x, scale);
        record.y = ToLayer(y, scale);
        record.width = ToLayer(width, scale);
        record.height = ToLayer(height, scale);
        changes.push_back(MovedInput(id, record.x, record.y));
        changes.push_back(ResizedInput(id, record.width, record.height));
    }
    return changes;
}

// The change comes back as SDL's events, which report the new size to the layer. With no window
// manager the window takes the screen itself, and gives it back.
void WindowTable::setFullScreen(NativeWindow window, bool full) {
    WindowRecord* record = find(window);
    if (!record)
        return;
    SDL_Window* native = record->window.get();
    if (HasWindowManager(native)) {
        SDL_SetWindowFullscreen(native, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    SDL_Rect place{};
    if (full) {
        // A second request must not save the screen's own bounds as the place to go back to.
        if (record->beforeFullScreen)
            return;
        SDL_Rect before{};
        SDL_GetWindowPosition(native, &before.x, &before.y);
        SDL_GetWindowSize(native, &before.w, &before.h);
        record->beforeFullScreen = before;
        // SDL answers a negative index when it cannot tell the display; the first one is taken
        // then.
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(native), 0), &place);
    } else {
        if (!record->beforeFullScreen)
            return;
        place = *record->beforeFullScreen;
        record->beforeFullScreen.reset();
    }
    SDL_SetWindowPosition(native, place.x, place.y);
    SDL_SetWindowSize(native, place.w, place.h);
}

// SDL has no window of no size; the layer may ask for one while it lays a window out.
SDL_Rect WindowTable::screenRect(int x, int y, int width, int height) const {
    // The minimum comes before the scale: at scale 2, a size of 0 by 30 at (10, 20) becomes 2 by
    // 60 at (20, 40).
    return {x * scale_, y * scale_, std::max(width, 1) * scale_, std::max(height, 1) * scale_};
}

void WindowTable::placeOnScreen(SDL_Window* window, int x, int y, int width, int height) const {
    const SDL_Rect place = screenRect(x, y, width, height);
    SDL_SetWindowPosition(window, place.x, place.y);
    SDL_SetWindowSize(window, place.w, place.h);
}

// With a window manager, raising is a request that it may grant; on a bare X server nobody else
// would ever move the focus, so the window takes it itself.
void WindowTable::raise(NativeWindow window) {
    SDL_Window* native = sdlWindow(window);
    if (!native)
        return;
    SDL_RaiseWindow(native);
    // X refuses the focus to an unmapped window with BadMatch, which the X error handler does not
    // count as harmless.
    if (SDL_GetWindowFlags(native) & SDL_WINDOW_SHOWN)
        SDL_SetWindowInputFocus(native);
}

// `pixels` must hold 32 rows of 32 values, each 0xAARRGGBB.
void WindowTable::setIcon(NativeWindow window, const std::uint32_t* pixels) {
    SDL_Window* native = sdlWindow(window);
    if (!native || !pixels)
        return;
    // SDL wants a writable buffer, although it only copies from it.
    std::array<std::uint32_t, kIconSize * kIconSize> copy;
    std::copy(pixels, pixels + copy.size(), copy.begin());
    // The surface borrows `copy` rather than owning it, so the array must outlive it; a row is 128
    // bytes.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceFrom(copy.data(), kIconSize, kIconSize, 32, kIconSize * 4, 0x00FF0000,
                                 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!icon)
        return;
    SDL_SetWindowIcon(native, icon);
    SDL_FreeSurface(icon);
}

// The pointer stays good until the window is destroyed, since a map does not move its entries.
WindowRecord* WindowTable::find(NativeWindow window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

SDL_Window* WindowTable::sdlWindow(NativeWindow window) {
    WindowRecord* record = find(window);
    return record ? record->window.get() : nullptr;
}

} // namespace platform::sdl
