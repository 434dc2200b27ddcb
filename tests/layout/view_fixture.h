// The program's main window on the headless backend, its messages handled by its own window
// procedure, for the tests of the view: a document opened as the Open dialog does, the pass
// waited for, Close and the scroll commands as the window gets them; the descriptors the
// process holds; and a gate that holds every read of the index pass until the test opens it.
#pragma once

#include "document/indexpass.h"
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "layout/view.h"
#include "platform/core/layer_context.h"
#include "shell/resource.h"
#include "shell/winmain.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/read_gate.h"
#include "tests/support/temp_file.h"
#include "tests/support/white_window_class.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace view_testing {

inline int gPaints = 0;

// The main window's procedure, its paints counted on the way.
inline LRESULT CountingPaints(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT)
        ++gPaints;
    return WNDPROC(hwnd, message, wParam, lParam);
}

inline std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "AB\r\n";
    return text;
}

class View : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        testing_support::ResetProgramState();
        gPaints = 0;
        testing_support::RegisterWhiteWindowClass("view", CountingPaints);
        // Its creation shows the startup box, which Continue closes.
        backend().addStep([](platform::HeadlessBackend& startup) { startup.key(VK_RETURN); });
        hwnd = CreateWindow("view", "view", WS_OVERLAPPEDWINDOW, 0, 0, 400, yPixelPerChar * 10,
                            nullptr, nullptr, kProgramInstance, nullptr);
        ASSERT_EQ(backend().stepsLeft(), 0u) << "the startup box never waited for Continue";
        ASSERT_NE(lpBaseFont0, nullptr) << "the window's creation loaded no glyph store";
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
    }

    // Opens a document as the Open dialog does, then resets the view; the pass over it goes on
    // beside the loop.
    void startOpen(const std::string& bytes) {
        std::strcpy(FileName, dir.write("doc.gb", bytes).c_str());
        FileOpen = 1;
        ResetView(hwnd);
    }

    // The loop, waiting, until the pass has ended and its message has been handled.
    static void finishPass() {
        MSG msg;
        while (DocumentIndexPending() && GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
        pump();
    }

    void open(const std::string& bytes) {
        startOpen(bytes);
        finishPass();
    }

    // File, Close, as the menu sends it.
    void close() const { SendMessage(hwnd, WM_COMMAND, IDM_CLOSE, 0); }

    std::vector<std::int32_t> entries() const {
        std::vector<std::int32_t> table;
        for (int k = 0; k < nTotalLine; ++k)
            table.push_back(fpLine[k]);
        return table;
    }

    void scroll(WPARAM code, LONG thumb = 0) {
        SendMessage(hwnd, WM_VSCROLL, code, thumb);
        pump();
    }

    int thumb() const { return GetScrollPos(hwnd, SB_VERT); }
    std::pair<int, int> range() const {
        int low = 99, high = 99;
        GetScrollRange(hwnd, SB_VERT, &low, &high);
        return {low, high};
    }
    int clientWidth() const {
        RECT client;
        GetClientRect(hwnd, &client);
        return client.right;
    }

    HWND hwnd;
    testing_support::TempDir dir;
};

// Open descriptors of the process.
inline int OpenDescriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

// The descriptors of this process open on the file at `path`, or on the one that stood there
// before a rename or a delete ("path (deleted)").
inline int DescriptorsOn(const std::string& path) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(path))
            ++count;
    }
    return count;
}

// The gate that holds the pass, shared with the whole program's tests.
using testing_support::ReadGate;
using testing_support::ScopedGate;

} // namespace view_testing
