// The SDL backend on a real X server, for the tests that need one: the backend of each test, the
// windows it makes, the events it reports. Without a DISPLAY the suite starts its own Xvfb, which
// has no window manager: the case of a bare X server.
#pragma once

#include "platform/sdl/sdl_backend.h"

#include "tests/platform/sdl/x_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdl_testing {

using platform::Backend;
using platform::InputEvent;
using platform::InputKind;
using platform::NativeWindow;
using platform::NativeWindowKind;
using platform::NativeWindowRequest;
using x_display::Clock;
using x_display::Screenshot;

// A window's pixels, made by a function of the position.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;

    Picture(int w, int h, const std::function<std::uint32_t(int, int)>& colour)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y * w + x)] = colour(x, y);
    }
    platform::PixelView view() const { return {pixels.data(), width, height}; }
    platform::PixelRect all() const { return {0, 0, width, height}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::uint32_t mainColour(int x, int y) {
    return static_cast<std::uint32_t>((x * 3 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 |
                                      ((x ^ y) & 0xFF));
}
std::uint32_t dialogColour(int x, int y) {
    return static_cast<std::uint32_t>((0xFF - x) << 16 | 0xC0 << 8 | (y * 2 & 0xFF));
}
std::uint32_t popupColour(int x, int y) {
    return static_cast<std::uint32_t>(0x80 << 16 | (x * 7 & 0xFF) << 8 | (0xFF - y));
}

struct Placement {
    int x, y, width, height;
};

// The first pixel of the screen rectangle that differs from `expected`, as a message, or "".
std::string firstDifference(const Screenshot& shot, Placement where,
                            const std::function<std::uint32_t(int, int)>& expected) {
    for (int y = 0; y < where.height; ++y)
        for (int x = 0; x < where.width; ++x)
            if (shot.at(where.x + x, where.y + y) != expected(x, y)) {
                char message[120];
                std::snprintf(message, sizeof message, "at content %d, %d: %06X instead of %06X", x,
                              y, shot.at(where.x + x, where.y + y), expected(x, y));
                return message;
            }
    return "";
}

class SdlBackendTest : public testing::Test {
  protected:
    // The backend shows each of its pixels as scale x scale screen pixels, whatever scale the
    // desktop the tests run on asks for.
    explicit SdlBackendTest(int scale = 1) : scale_(scale) {}

    static void SetUpTestSuite() { display_.acquire(); }
    static void TearDownTestSuite() { display_.release(); }

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "Xvfb did not start";
        const char* desktops = std::getenv("VANTREL_SCALE");
        const std::string saved = desktops ? desktops : "";
        ::setenv("VANTREL_SCALE", std::to_string(scale_).c_str(), 1);
        backend_ = platform::CreateSdlBackend();
        if (desktops)
            ::setenv("VANTREL_SCALE", saved.c_str(), 1);
        else
            ::unsetenv("VANTREL_SCALE");
        ASSERT_NE(backend_, nullptr);
    }

    NativeWindow create(NativeWindowKind kind, const std::string& title, Placement where,
                        NativeWindow owner = 0) {
        NativeWindowRequest request;
        request.kind = kind;
        request.title = title;
        request.x = where.x;
        request.y = where.y;
        request.width = where.width;
        request.height = where.height;
        request.owner = owner;
        const NativeWindow window = backend_->createWindow(request);
        EXPECT_NE(window, 0u);
        return window;
    }

    // Events until `wanted` matches one (which ends the list) or five seconds pass.
    std::vector<InputEvent> pumpUntil(const std::function<bool(const InputEvent&)>& wanted) {
        std::vector<InputEvent> events;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            auto event = backend_->waitEvent(50, false);
            if (!event)
                continue;
            events.push_back(*event);
            if (wanted(*event))
                break;
        }
        return events;
    }

    // Every event that comes within `ms` milliseconds.
    std::vector<InputEvent> pumpFor(int ms) {
        std::vector<InputEvent> events;
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < deadline)
            if (auto event = backend_->waitEvent(20, false))
                events.push_back(*event);
        return events;
    }

    void showAndWaitForExposure(NativeWindow window) {
        backend_->showWindow(window, true);
        const auto events = pumpUntil([&](const InputEvent& e) {
            return e.kind == InputKind::Exposed && e.window == window;
        });
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.back().kind, InputKind::Exposed) << "the window was never exposed";
    }

    inline static x_display::SuiteDisplay display_;
    const int scale_;
    std::unique_ptr<Backend> backend_;
};

} // namespace sdl_testing
