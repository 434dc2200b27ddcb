// A shown window of a class whose menu is "menudef", with a procedure that grays and enables
// Open, Close and Read As as the viewer does, and what a menu test wants to look at.
#pragma once

#include "platform/backend/virtualkeys.h"
#include "platform/headless/headless_backend.h"
#include "platform/nonclient/menu.h"
#include "tests/platform/core/layer_fixture.h"

#include <set>
#include <vector>

namespace menu_testing {

using layer_testing::Log;
using layer_testing::OnMessage;
using platform::NativeWindow;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kGray = 0x808080;

constexpr int kOpen = 1, kClose = 2, kAbout = 3, kReadAs = 4;
// Open, Close and Read As.
constexpr int kFileItems = 3;

// Where the window stands on the 1024 x 768 screen of the headless backend.
constexpr int kLeft = 100, kTop = 50, kWidth = 400, kHeight = 300;

class MenuTest : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = layer_testing::RecordingProc;
        wc.hInstance = kProgramInstance;
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        wc.lpszMenuName = "menudef";
        wc.lpszClassName = "tavu";
        RegisterClass(&wc);
        OnMessage() = [this](HWND, UINT message, WPARAM wParam,
                             LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_INITMENUPOPUP)
                return std::nullopt;
            popupShownAtInit = popupWindow() != 0;
            if (lParam != 0)
                return std::nullopt;
            EnableMenuItem(HMENU(wParam), kOpen, fileOpen ? MF_GRAYED : MF_ENABLED);
            EnableMenuItem(HMENU(wParam), kClose, fileOpen ? MF_ENABLED : MF_GRAYED);
            EnableMenuItem(HMENU(wParam), kReadAs, fileOpen ? MF_ENABLED : MF_GRAYED);
            return 0;
        };
        hwnd = showWindow(kLeft, kTop);
    }

    HWND showWindow(int x, int y, HMENU menu = nullptr, const char* className = "tavu") {
        const HWND made = CreateWindow(className, "Vantrel", WS_OVERLAPPEDWINDOW, x, y, kWidth,
                                       kHeight, nullptr, menu, kProgramInstance, nullptr);
        ShowWindow(made, SW_SHOWNORMAL);
        UpdateWindow(made);
        pump();
        Log().clear();
        return made;
    }

    NativeWindow native() const { return platform::NativeWindowOf(hwnd); }

    // Every native window the menu made, shown or not.
    std::vector<NativeWindow> popupWindows() {
        std::vector<NativeWindow> found;
        for (const NativeWindow id : backend().windowsBottomToTop())
            if (backend().record(id)->request.kind == platform::NativeWindowKind::Popup)
                found.push_back(id);
        return found;
    }

    // The popup on show, or 0.
    NativeWindow popupWindow() {
        for (const NativeWindow id : popupWindows())
            if (backend().record(id)->shown)
                return id;
        return 0;
    }

    const platform::HeadlessBackend::WindowRecord& popup() {
        const auto* record = backend().record(popupWindow());
        EXPECT_NE(record, nullptr) << "no popup is open";
        static const platform::HeadlessBackend::WindowRecord none;
        return record ? *record : none;
    }

    // The rows of the popup's item `index` inside its frame, for a popup of `count` items.
    RECT popupItem(int index, int count) {
        const auto& shown = popup();
        const int itemHeight = (shown.height - 2) / count;
        return {1, 1 + index * itemHeight, shown.width - 1, 1 + (index + 1) * itemHeight};
    }

    POINT popupItemCentre(int index, int count) {
        const RECT item = popupItem(index, count);
        return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    }

    std::set<std::uint32_t> coloursIn(NativeWindow window, const RECT& area) {
        std::set<std::uint32_t> colours;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                colours.insert(backend().windowPixel(window, x, y).value_or(0xDEADBEEF));
        return colours;
    }

    void clickFile() { click({15, 10}); }
    void clickAbout() { click({kWidth - 15, 10}); }
    // In the main window's content, whose top 20 rows are the bar.
    void click(POINT at) {
        backend().click(native(), at.x, at.y);
        settle();
    }
    void clickPopupItem(int index, int count) {
        const POINT at = popupItemCentre(index, count);
        backend().click(popupWindow(), at.x, at.y);
        settle();
    }

    // Alt by itself: pressed and released with nothing between.
    static constexpr int kAltAlone = -1;
    void press(int key) {
        if (key == kAltAlone) {
            backend().keyDown(VK_MENU, platform::ModAlt);
            backend().keyUp(VK_MENU);
        } else {
            backend().key(key);
        }
        settle();
    }

    // Handles what there is, but keeps back the WM_COMMANDs for `posted`: a command turns up
    // there only when it was posted, never when it was sent.
    void settle() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_COMMAND) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
                continue;
            }
            EXPECT_EQ(msg.hwnd, hwnd);
            EXPECT_EQ(msg.lParam, 0);
            posted.push_back(msg.wParam);
        }
        EXPECT_EQ(countOf(hwnd, WM_COMMAND), 0u) << "a command was sent, not posted";
    }

    HWND hwnd;
    std::vector<int> posted; // the ids of the commands posted to the window, in order
    bool fileOpen = false;
    bool popupShownAtInit = false;
};

} // namespace menu_testing
