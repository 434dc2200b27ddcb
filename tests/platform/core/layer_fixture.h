// A fresh windowing layer over the headless backend for every test, and a window class whose
// procedure records every message it gets.
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace layer_testing {

struct Recorded {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    // Kept as it came: where a message passes a pointer here, what it points to may be gone when
    // the test reads the log.
    LPARAM lParam = 0;
};

// What a recording procedure got, and the test's own handling of a message, which answers it
// with a Result; nothing leaves the message to the procedure's default. A procedure is a plain
// function, so what it records lives in a static recorder.
template <class Result> struct MessageRecorder {
    using Reaction = std::function<std::optional<Result>(HWND, UINT, WPARAM, LPARAM)>;

    // The message is logged before the reaction runs, so a reaction that counts entries finds its
    // own message among them. An empty result, from the reaction or for want of one, tells the
    // calling procedure to go on with its default.
    std::optional<Result> record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        log.push_back({hwnd, message, wParam, lParam});
        return reaction ? reaction(hwnd, message, wParam, lParam) : std::nullopt;
    }
    // Drops the reaction too, since it may hold references to locals of a test that has ended. Not
    // to be called from within a reaction, which would destroy the function that is running.
    void clear() {
        log.clear();
        reaction = nullptr;
    }

    std::vector<Recorded> log;
    Reaction reaction;
};

using Reaction = MessageRecorder<LRESULT>::Reaction;

inline MessageRecorder<LRESULT>& WindowRecorder() {
    static MessageRecorder<LRESULT> recorder;
    return recorder;
}
inline std::vector<Recorded>& Log() {
    return WindowRecorder().log;
}
inline Reaction& OnMessage() {
    return WindowRecorder().reaction;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tests whether there is an answer, not its value: a reaction that returns 0 has answered, and
    // DefWindowProc is not called.
    if (const auto result = WindowRecorder().record(hwnd, message, wParam, lParam))
        return *result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Pixels are 0xRRGGBB, while a COLORREF holds red in its lowest byte: RGB(0, 0, 255) is 0xFF0000
// as a COLORREF and reads back as kBlue.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        // Taken before the move, which leaves the local pointer empty.
        backend_ = backend.get();
        platform::StartLayer(std::move(backend));
        WindowRecorder().clear();
    }

    void TearDown() override {
        platform::StopLayer();
        WindowRecorder().clear();
    }

    // A fixture whose SetUp does not call this one leaves the pointer null and must not use this.
    platform::HeadlessBackend& backend() { return *backend_; }

    static ATOM registerClass(const char* name, UINT style = 0,
                              HBRUSH background = (HBRUSH)GetStockObject(WHITE_BRUSH)) {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = kProgramInstance;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        return RegisterClass(&wc);
    }

    // A top-level window of the class "Recorder" (registered when needed), hidden.
    static HWND makeWindow(int width = 200, int height = 100, UINT classStyle = 0,
                           const char* className = "Recorder") {
        // The result is ignored, as the class may be there already. By the Windows rule the first
        // registration of a name stands, so another classStyle needs another className.
        registerClass(className, classStyle);
        return CreateWindow(className, "test", WS_OVERLAPPEDWINDOW, 10, 20, width, height, nullptr,
                            nullptr, kProgramInstance, nullptr);
    }

    // The place is given by its edges: {10, 20, 50, 60} makes a child of 40 x 40. The id travels
    // in the menu parameter, cut to 16 bits.
    static HWND makeChild(HWND parent, int id, RECT place, const char* className = "Recorder") {
        registerClass(className);
        return CreateWindow(className, "child", WS_CHILD | WS_VISIBLE, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, parent,
                            HMENU(static_cast<WORD>(id)), kProgramInstance, nullptr);
    }

    // Handles everything there is without waiting for the script.
    static void pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The program's loop, to its end.
    static int runLoop() {
        MSG msg;
        // Ends at WM_QUIT, so a step or a reaction has to call PostQuitMessage; its argument comes
        // back as wParam.
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return msg.wParam;
    }

    static std::vector<UINT> messagesOf(HWND hwnd) {
        std::vector<UINT> messages;
        for (const auto& entry : Log())
            if (entry.hwnd == hwnd)
                messages.push_back(entry.message);
        return messages;
    }

    // Returns copies in order of arrival, which stay good while further messages make the log
    // grow.
    static std::vector<Recorded> recordsOf(HWND hwnd, UINT message) {
        std::vector<Recorded> found;
        std::copy_if(Log().begin(), Log().end(), std::back_inserter(found),
                     [&](const Recorded& r) { return r.hwnd == hwnd && r.message == message; });
        return found;
    }

    static std::size_t countOf(HWND hwnd, UINT message) { return recordsOf(hwnd, message).size(); }

    static void fillClient(HWND hwnd, COLORREF colour) {
        const HDC hdc = GetDC(hwnd);
        const HBRUSH brush = CreateSolidBrush(colour);
        // Larger than the test windows; the DC clips the rest. Painting through GetDC leaves the
        // window's update region as it was.
        const RECT all{0, 0, 4000, 4000};
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
    }

    static std::uint32_t pixel(HWND hwnd, int x, int y) {
        return platform::ClientPixel(hwnd, x, y).value_or(0xDEADBEEF);
    }

  private:
    platform::HeadlessBackend* backend_ = nullptr;
};

} // namespace layer_testing
