// The push button: Windows 3.1's look, pushed in while the mouse or the space bar holds it, and
// BN_CLICKED to its parent for a click that ends inside it, never while it is disabled.
#include "platform/controls/button.h"
#include "platform/core/virtualkeys.h"
#include "platform/gdi/uifont.h"
#include "platform/headless/script_actions.h"
#include "tests/platform/core/layer_fixture.h"

#include <string>
#include <vector>

namespace {

using layer_testing::kWhite;

constexpr int kId = 7;
constexpr int kWidth = 88; // 50 x 14 dialog units, as the Open button
constexpr int kHeight = 28;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kShadow = 0x808080;

class ButtonTest : public layer_testing::LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(platform::RegisterButtonClass());
        parent_ = makeWindow(300, 200);
        ShowWindow(parent_, SW_SHOWNORMAL);
        button_ = makeButton(BS_PUSHBUTTON);
        pump();
        layer_testing::Log().clear();
    }

    HWND makeButton(DWORD kind, const char* text = "&Open") {
        return CreateWindow("button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 20, 20,
                            kWidth, kHeight, parent_, HMENU(static_cast<WORD>(kId)),
                            kProgramInstance, nullptr);
    }

    HWND parent() const { return parent_; }
    HWND button() const { return button_; }

    std::size_t clicks() const {
        std::size_t count = 0;
        for (const auto& entry : recordsOf(parent_, WM_COMMAND)) {
            EXPECT_EQ(entry.wParam, kId);
            EXPECT_EQ(entry.lParam, MAKELONG(button_.value, BN_CLICKED));
            ++count;
        }
        return count;
    }

    // Mouse events at points of the button's client area, handled at once.
    void mouse(platform::InputKind kind, POINT point) {
        const auto at = platform::ClientToNative(button_, point);
        ASSERT_TRUE(at.has_value());
        platform::InputEvent event;
        event.kind = kind;
        event.window = platform::NativeWindowOf(button_);
        event.x = at->x;
        event.y = at->y;
        event.button = 1;
        backend().inject(event);
        pump();
    }

    void key(platform::InputKind kind, int key) {
        platform::InputEvent event;
        event.kind = kind;
        event.window = platform::NativeWindowOf(button_);
        event.key = key;
        backend().inject(event);
        pump();
    }

    bool pushed() const { return (SendMessage(button_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

  private:
    HWND parent_;
    HWND button_;
};

// Where the UI font inks "Open", centred in the button as it is drawn raised.
std::vector<POINT> labelInk(int shift) {
    const auto& font = platform::UiFont::fromResources();
    const int width = font.textWidth("Open");
    const int height = font.charHeight();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    font.drawText({pixels.data(), width, height, width}, 0, 0, "Open", 1, {0, 0, width, height});
    const int left = (kWidth - width) / 2 + shift;
    const int top = (kHeight - height) / 2 + shift;
    std::vector<POINT> ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x])
                ink.push_back({left + x, top + y});
    return ink;
}

TEST_F(ButtonTest, APushButtonLooksAsInWindows31) {
    const auto& font = platform::UiFont::fromResources();
    const int textLeft = (kWidth - font.textWidth("Open")) / 2;
    const int underlineRow = (kHeight - font.charHeight()) / 2 + font.ascent();
    const struct {
        int x, y;
        std::uint32_t colour;
        const char* what;
    } expected[] = {
        {0, 0, kWhite, "a cut corner"},
        {kWidth - 1, kHeight - 1, kWhite, "a cut corner"},
        {1, 0, kBlack, "the border"},
        {0, 1, kBlack, "the border"},
        {kWidth - 1, 5, kBlack, "the border"},
        {5, 1, 0xFFFFFF, "the highlight, top"},
        {1, 5, 0xFFFFFF, "the highlight, left"},
        {5, 5, kFace, "the face"},
        {10, kHeight - 2, kShadow, "the shadow, bottom"},
        {10, kHeight - 3, kShadow, "the shadow's second row"},
        {kWidth - 2, 10, kShadow, "the shadow, right"},
        {textLeft + 2, underlineRow, kBlack, "the O underlined"},
        {textLeft + 9, underlineRow, kFace, "the p not underlined"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(pixel(button(), e.x, e.y), e.colour) << e.what << " at " << e.x << ", " << e.y;
    for (const POINT p : labelInk(0))
        ASSERT_EQ(pixel(button(), p.x, p.y), kBlack) << p.x << ", " << p.y;
}

TEST_F(ButtonTest, TheDefaultButtonHasASecondBlackLine) {
    const HWND byDefault = makeButton(BS_DEFPUSHBUTTON);
    pump();
    EXPECT_EQ(pixel(byDefault, 5, 1), kBlack);
    EXPECT_EQ(pixel(byDefault, 1, 5), kBlack);
    EXPECT_EQ(pixel(byDefault, 5, 2), 0xFFFFFFu) << "the highlight inside it";
    EXPECT_EQ(SendMessage(byDefault, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(button(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    SendMessage(byDefault, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    pump();
    EXPECT_EQ(pixel(byDefault, 5, 1), 0xFFFFFFu) << "plain again";
}

TEST_F(ButtonTest, AClickSendsBnClickedToTheParent) {
    mouse(platform::InputKind::MouseDown, {40, 14});
    EXPECT_TRUE(pushed());
    EXPECT_EQ(GetFocus(), button()) << "a press takes the focus";
    EXPECT_EQ(clicks(), 0u) << "not before the release";
    mouse(platform::InputKind::MouseUp, {40, 14});
    EXPECT_FALSE(pushed());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, OnlyAReleaseInsideTheButtonIsAClick) {
    mouse(platform::InputKind::MouseDown, {40, 14});
    mouse(platform::InputKind::MouseMove, {kWidth + 30, 14});
    EXPECT_FALSE(pushed()) << "out while the mouse is out";
    mouse(platform::InputKind::MouseUp, {kWidth + 30, 14});
    EXPECT_EQ(clicks(), 0u);

    mouse(platform::InputKind::MouseDown, {40, 14});
    mouse(platform::InputKind::MouseMove, {-5, 14});
    mouse(platform::InputKind::MouseMove, {10, 10});
    EXPECT_TRUE(pushed()) << "in again";
    mouse(platform::InputKind::MouseUp, {10, 10});
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, PushedInTheFaceSinksAndTheTextMovesOnePixel) {
    mouse(platform::InputKind::MouseDown, {40, 14});
    EXPECT_EQ(pixel(button(), 5, 2), kShadow) << "a shadow at the top";
    EXPECT_EQ(pixel(button(), 2, 5), kShadow) << "and at the left";
    EXPECT_EQ(pixel(button(), 10, kHeight - 3), kFace) << "none at the bottom";
    for (const POINT p : labelInk(1))
        ASSERT_EQ(pixel(button(), p.x, p.y), kBlack) << p.x << ", " << p.y;
    mouse(platform::InputKind::MouseUp, {40, 14});
    EXPECT_EQ(pixel(button(), 10, kHeight - 3), kShadow) << "raised again";
}

TEST_F(ButtonTest, TheSpaceBarPressesTheFocusedButton) {
    SetFocus(button());
    pump();
    key(platform::InputKind::KeyDown, VK_SPACE);
    EXPECT_TRUE(pushed());
    EXPECT_EQ(clicks(), 0u);
    key(platform::InputKind::KeyUp, VK_SPACE);
    EXPECT_FALSE(pushed());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, LosingTheFocusWhilePushedIsNoClick) {
    SetFocus(button());
    key(platform::InputKind::KeyDown, VK_SPACE);
    SetFocus(parent());
    EXPECT_FALSE(pushed());
    key(platform::InputKind::KeyUp, VK_SPACE);
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(ButtonTest, ADisabledButtonTakesNoInputAndHasGreyText) {
    EnableWindow(button(), FALSE);
    pump();
    mouse(platform::InputKind::MouseDown, {40, 14});
    mouse(platform::InputKind::MouseUp, {40, 14});
    EXPECT_EQ(clicks(), 0u);
    EXPECT_NE(GetFocus(), button());
    for (const POINT p : labelInk(0))
        ASSERT_EQ(pixel(button(), p.x, p.y), 0x808080u) << p.x << ", " << p.y;
}

TEST_F(ButtonTest, AFocusedButtonShowsADottedFrameAndTheDefaultLook) {
    const auto& font = platform::UiFont::fromResources();
    const int left = (kWidth - font.textWidth("Open")) / 2 - 2;
    const int top = (kHeight - font.charHeight()) / 2 + 1;
    EXPECT_EQ(pixel(button(), left, top), kFace);
    SetFocus(button());
    pump();
    // Every other pixel of the frame's edge is inverted.
    EXPECT_EQ(pixel(button(), left, top), 0x3F3F3Fu);
    EXPECT_EQ(pixel(button(), left + 1, top), kFace);
    EXPECT_EQ(pixel(button(), left + 2, top), 0x3F3F3Fu);
    EXPECT_EQ(pixel(button(), 5, 1), kBlack) << "drawn as the default button";
    SetFocus(parent());
    pump();
    EXPECT_EQ(pixel(button(), left, top), kFace);
    EXPECT_EQ(pixel(button(), 5, 1), 0xFFFFFFu);
}

TEST_F(ButtonTest, NewTextIsDrawn) {
    SetWindowText(button(), "Cancel");
    pump();
    const auto& font = platform::UiFont::fromResources();
    const int left = (kWidth - font.textWidth("Cancel")) / 2;
    const int top = (kHeight - font.charHeight()) / 2;
    int ink = 0;
    for (int y = top; y < top + font.charHeight(); ++y)
        for (int x = left; x < left + 7; ++x)
            ink += pixel(button(), x, y) == kBlack;
    EXPECT_GT(ink, 10) << "a C where the O stood further right";
    EXPECT_EQ(pixel(button(), (kWidth - font.textWidth("Open")) / 2 + 2, top + font.ascent()),
              kFace)
        << "the old underline gone";
}

} // namespace
