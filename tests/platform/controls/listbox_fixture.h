// A list box as the Open dialog has it (bordered, its own scroll bar, notifying), a child of a
// plain window whose procedure records the WM_COMMANDs it sends.
#pragma once

#include "platform/controls/listbox.h"
#include "platform/core/pointer_param.h"
#include "tests/platform/core/layer_fixture.h"

#include <string>
#include <vector>

namespace listbox_testing {

constexpr int kListId = 18;
constexpr DWORD kOpenDialogListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
// The file list of the Open dialog: 70 x 58 dialog units. Inside its border 114 pixels are
// left: seven whole items of 16 and two pixels of the eighth.
constexpr int kListWidth = 122;
constexpr int kListHeight = 116;
constexpr int kRowsShown = 7;
constexpr int kItemHeight = 16;
constexpr int kBarWidth = 17;

class ListBoxTest : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(platform::RegisterListBoxClass());
        parent_ = makeWindow(300, 200);
        ShowWindow(parent_, SW_SHOWNORMAL);
        list_ = makeList(kOpenDialogListStyle);
        ASSERT_TRUE(list_);
        pump();
        layer_testing::Log().clear();
    }

    HWND makeList(DWORD style, int id = kListId) {
        return CreateWindow("listbox", "", style, 20, 30, kListWidth, kListHeight, parent_,
                            HMENU(static_cast<WORD>(id)), kProgramInstance, nullptr);
    }

    HWND parent() const { return parent_; }
    HWND list() const { return list_; }

    static LRESULT add(HWND list, const std::string& text) {
        const platform::PointerParam param(text.c_str());
        return SendMessage(list, LB_ADDSTRING, 0, param.value());
    }
    LRESULT add(const std::string& text) const { return add(list_, text); }

    // "item 0", "item 1", ...
    void addItems(int count) const {
        for (int i = 0; i < count; ++i)
            add("item " + std::to_string(i));
    }

    static std::string itemText(HWND list, int index) {
        const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length == LB_ERR)
            return "<none>";
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1, 'X');
        const platform::PointerParam param(buffer.data());
        EXPECT_EQ(SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), param.value()), length);
        return buffer.data();
    }

    static std::vector<std::string> items(HWND list) {
        std::vector<std::string> all;
        const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            all.push_back(itemText(list, i));
        return all;
    }

    LRESULT selection() const { return SendMessage(list_, LB_GETCURSEL, 0, 0); }
    LRESULT top() const { return SendMessage(list_, LB_GETTOPINDEX, 0, 0); }

    // The notification codes the parent got from a list box, in order.
    std::vector<WORD> notifications(HWND list = {}) const {
        if (!list)
            list = list_;
        std::vector<WORD> codes;
        for (const auto& entry : recordsOf(parent_, WM_COMMAND))
            if (LOWORD(entry.lParam) == list.value) {
                EXPECT_EQ(entry.wParam, GetDlgCtrlID(list));
                codes.push_back(HIWORD(entry.lParam));
            }
        return codes;
    }

    std::size_t notificationsOf(WORD code) const {
        const auto codes = notifications();
        return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
    }

    // The middle of the n-th row that shows, in the list's client area.
    static POINT row(int n) { return {30, 1 + n * kItemHeight + kItemHeight / 2}; }

    // Mouse events at a point of the list's window, its scroll bar included (window
    // coordinates: the client area starts at its top-left corner).
    void mouse(platform::InputKind kind, POINT point, int clicks = 1) {
        const auto at = platform::ClientToNative(list_, point);
        ASSERT_TRUE(at.has_value());
        platform::InputEvent event;
        event.kind = kind;
        event.window = platform::NativeWindowOf(list_);
        event.x = at->x;
        event.y = at->y;
        event.button = 1;
        event.clicks = clicks;
        backend().inject(event);
    }

    void click(POINT point, int clicks = 1) {
        mouse(platform::InputKind::MouseDown, point, clicks);
        mouse(platform::InputKind::MouseUp, point);
    }

    void wheel(POINT point, int notches) {
        const auto at = platform::ClientToNative(list_, point);
        ASSERT_TRUE(at.has_value());
        backend().wheel(platform::NativeWindowOf(list_), at->x, at->y, notches);
    }

    int clientWidth() const {
        RECT client;
        GetClientRect(list_, &client);
        return client.right;
    }

  private:
    HWND parent_;
    HWND list_;
};

} // namespace listbox_testing
