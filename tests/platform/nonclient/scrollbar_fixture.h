// A main-style window, 200 x 100 with CS_HREDRAW | CS_VREDRAW, whose procedure records every
// message, for the tests of its vertical scroll bar. With the bar shown the bar covers x 183 to
// 199 of the window; the helpers take points in the bar's own coordinates.
#pragma once

#include "platform/core/window.h"
#include "platform/nonclient/scrollbar_part.h"
#include "tests/platform/core/layer_fixture.h"

#include <ostream>
#include <vector>

namespace scrollbar_testing {

using layer_testing::Log;
using layer_testing::OnMessage;

struct Command {
    WPARAM code = 0;
    LPARAM position = 0;
    friend bool operator==(const Command&, const Command&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Command& c) {
        return out << "{code " << c.code << ", " << c.position << "}";
    }
};

// A command that carries no position.
inline Command Code(WPARAM code) {
    return {code, 0};
}

class ScrollBarWindowTest : public layer_testing::LayerTest {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr int kBarLeft = kWidth - 17;

    void SetUp() override {
        LayerTest::SetUp();
        hwnd = makeWindow(kWidth, kHeight, CS_HREDRAW | CS_VREDRAW, "Viewer");
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        pump();
        Log().clear();
    }

    // Shows the bar and forgets what that sent.
    void showBar(int minimum, int maximum, int position) {
        SetScrollRange(hwnd, SB_VERT, minimum, maximum, FALSE);
        SetScrollPos(hwnd, SB_VERT, position, TRUE);
        pump();
        Log().clear();
    }

    // Answers line and page commands and the thumb's release as the viewer does, by moving
    // the thumb itself.
    void answerLikeTheViewer(int page) {
        OnMessage() = [page](HWND h, UINT message, WPARAM code,
                             LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_VSCROLL)
                return std::nullopt;
            const int now = GetScrollPos(h, SB_VERT);
            const int steps[] = {-1, 1, -page, page};
            if (code <= SB_PAGEDOWN)
                SetScrollPos(h, SB_VERT, now + steps[code], TRUE);
            else if (code == SB_THUMBPOSITION)
                SetScrollPos(h, SB_VERT, lParam, TRUE);
            return 0;
        };
    }

    platform::NativeWindow native() const { return platform::NativeWindowOf(hwnd); }
    void pressBar(int x, int y) { backend().mouseDown(native(), kBarLeft + x, y); }
    void moveOverBar(int x, int y) { backend().mouseMove(native(), kBarLeft + x, y); }
    void releaseOverBar(int x, int y) { backend().mouseUp(native(), kBarLeft + x, y); }
    void clickBar(int x, int y) { backend().click(native(), kBarLeft + x, y); }

    std::vector<Command> commands() const {
        std::vector<Command> found;
        for (const auto& r : recordsOf(hwnd, WM_VSCROLL))
            found.push_back({r.wParam, r.lParam});
        return found;
    }

    int clientWidth() const {
        RECT client;
        GetClientRect(hwnd, &client);
        return client.right;
    }

    // What the layer drew into the window, whether shown yet or not.
    std::uint32_t barPixel(int x, int y) const {
        const platform::Window* window = platform::WindowOf(hwnd);
        return window->surface->pixels.at(kBarLeft + x, y);
    }

    // Runs the program's loop over the steps, then ends it.
    void runSteps(std::vector<platform::HeadlessBackend::Step> steps) {
        for (auto& step : steps)
            backend().addStep(std::move(step));
        backend().addStep([](platform::HeadlessBackend&) { PostQuitMessage(0); });
        runLoop();
    }

    HWND hwnd;
};

} // namespace scrollbar_testing
