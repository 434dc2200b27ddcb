// An edit control as the Open dialog has it (bordered, scrolling sideways), a child of a plain
// window whose procedure records the WM_COMMANDs it sends, with the focus.
#pragma once

#include "platform/controls/edit.h"
#include "platform/gdi/uifont.h"
#include "tests/platform/core/layer_fixture.h"

#include <string>
#include <vector>

namespace edit_testing {

constexpr int kEditId = 16;
constexpr DWORD kOpenDialogEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// The name edit of the Open dialog: 100 x 12 dialog units.
constexpr int kEditWidth = 175;
constexpr int kEditHeight = 24;
// Where the first character starts: the border and the margin.
constexpr int kTextLeft = 3;

class EditTest : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(platform::RegisterEditClass());
        parent_ = makeWindow(300, 120);
        ShowWindow(parent_, SW_SHOWNORMAL);
        edit_ = makeEdit(kOpenDialogEditStyle);
        ASSERT_TRUE(edit_);
        SetFocus(edit_);
        pump();
        layer_testing::Log().clear();
    }

    HWND makeEdit(DWORD style, const char* text = "", int width = kEditWidth) {
        return CreateWindow("edit", text, style, 10, 10, width, kEditHeight, parent_,
                            HMENU(static_cast<WORD>(kEditId)), kProgramInstance, nullptr);
    }

    HWND parent() const { return parent_; }
    HWND edit() const { return edit_; }

    static int charWidth() { return platform::UiFont::fromResources().averageCharWidth(); }
    static int lineTop() {
        return (kEditHeight - platform::UiFont::fromResources().charHeight()) / 2;
    }

    std::string text() const {
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(edit_)) + 1);
        GetWindowText(edit_, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }

    void setText(const char* text) const { SetWindowText(edit_, text); }

    std::pair<int, int> selection() const {
        const LRESULT sel = SendMessage(edit_, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }

    void select(int start, int end) const {
        SendMessage(edit_, EM_SETSEL, 0,
                    MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }

    void limit(int bytes) const { SendMessage(edit_, EM_LIMITTEXT, static_cast<WPARAM>(bytes), 0); }

    // The notification codes the parent got from the edit, in order.
    std::vector<WORD> notifications() const {
        std::vector<WORD> codes;
        for (const auto& entry : recordsOf(parent_, WM_COMMAND)) {
            EXPECT_EQ(entry.wParam, kEditId);
            EXPECT_EQ(LOWORD(entry.lParam), edit_.value);
            codes.push_back(HIWORD(entry.lParam));
        }
        return codes;
    }

    std::size_t notificationsOf(WORD code) const {
        const auto codes = notifications();
        return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
    }

    // Mouse events at a point of the edit's client area.
    void mouse(platform::InputKind kind, POINT point, int clicks = 1, unsigned modifiers = 0) {
        const auto at = platform::ClientToNative(edit_, point);
        ASSERT_TRUE(at.has_value());
        platform::InputEvent event;
        event.kind = kind;
        event.window = platform::NativeWindowOf(edit_);
        event.x = at->x;
        event.y = at->y;
        event.button = 1;
        event.clicks = clicks;
        event.modifiers = modifiers;
        backend().inject(event);
    }

    // The x, in the edit, of the place before the n-th character of ASCII text unscrolled.
    static int xBefore(int n) { return kTextLeft + n * charWidth(); }

  private:
    HWND parent_;
    HWND edit_;
};

} // namespace edit_testing
