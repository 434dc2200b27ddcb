// The push button: Windows 3.1's look, pushed in while the mouse or the space bar holds it, and
// BN_CLICKED to its parent for a click that ends inside it, never while it is disabled.
#include "platform/backend/virtualkeys.h"
#include "platform/controls/button.h"
#include "platform/controls/button_paint.h"
#include "platform/gdi/uifont.h"
#include "platform/inspection/script_actions.h"
#include "tests/platform/core/layer_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using layer_testing::kWhite;

// Drives a button control by injecting native mouse and key events or sending button messages,
// then judges it by sampled pixels, its state bits and the commands its parent received. The
// fixture gives each test a shown parent and one push button, which becomeCheckBox can swap for a
// check box with the same id. The input helpers pump the queue before they return, so a test may
// check the result on its next line. The shared message log is cumulative: clicks reads it without
// emptying it, so a count covers everything since the last clear.
constexpr int kId = 7;
// The last column is x = 87 and the last row y = 27; edges, centres and points outside the button
// are worked out from these two constants.
constexpr int kWidth = 88; // 50 x 14 dialog units, as the Open button
constexpr int kHeight = 28;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kShadow = 0x808080;

class ButtonTest : public layer_testing::LayerTest {
  protected:
    // The class must be registered before CreateWindow can find it by name, and the parent must
    // exist before its child.
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(platform::RegisterButtonClass());
        parent_ = makeWindow(300, 200);
        ShowWindow(parent_, SW_SHOWNORMAL);
        button_ = makeButton(BS_PUSHBUTTON);
        pump();
        // Cleared last, so that nothing recorded while the windows were made and shown can count
        // as a click.
        layer_testing::Log().clear();
    }

    // The place and the id are fixed, so a second button lies exactly over the first and sends the
    // same id. The ampersand in the default text marks the underlined letter and is not drawn,
    // which is why the tests measure "Open".
    HWND makeButton(DWORD kind, const char* text = "&Open") {
        // For a child window the menu argument carries the control's id, which comes back as the
        // wParam of WM_COMMAND.
        return CreateWindow("button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 20, 20,
                            kWidth, kHeight, parent_, HMENU(static_cast<WORD>(kId)),
                            kProgramInstance, nullptr);
    }

    // The button under test becomes an automatic check box.
    void becomeCheckBox() {
        // The old button goes first, since the new one takes the same rectangle and id. button_
        // then holds a new handle, so a value taken from button() earlier no longer names a
        // window.
        DestroyWindow(button_);
        button_ = makeButton(BS_AUTOCHECKBOX, "Match case");
        pump();
        layer_testing::Log().clear();
    }
    bool checked() const { return SendMessage(button_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    HWND parent() const { return parent_; }
    HWND button() const { return button_; }

    // Counts the parent's WM_COMMAND records and checks the contents of each on the way. A command
    // with another id, sender or code fails the test but is still counted.
    std::size_t clicks() const {
        std::size_t count = 0;
        for (const auto& entry : recordsOf(parent_, WM_COMMAND)) {
            EXPECT_EQ(entry.wParam, kId);
            // The 16-bit packing: the control's handle in the low word of lParam, the notification
            // code in the high word.
            EXPECT_EQ(entry.lParam, MAKELONG(button_.value, BN_CLICKED));
            ++count;
        }
        return count;
    }

    // Mouse events at points of the button's client area, handled at once.
    void mouse(platform::InputKind kind, POINT point) {
        // The point may lie outside the button, as {kWidth + 30, 14} does; a drag that leaves the
        // control depends on that.
        const auto at = platform::ClientToNative(button_, point);
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // event not sent.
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

    // The event names the native window and no control, so the focus decides who gets the key.
    // Tests call SetFocus before the key goes down.
    void key(platform::InputKind kind, int key) {
        platform::InputEvent event;
        event.kind = kind;
        event.window = platform::NativeWindowOf(button_);
        event.key = key;
        backend().inject(event);
        pump();
    }

    // BM_GETSTATE also reports the check state and the focus, so the pushed bit is masked out of
    // the result.
    bool pushed() const { return (SendMessage(button_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

  private:
    HWND parent_;
    HWND button_;
};

// Where the UI font inks "Open", centred in the button as it is drawn raised.
std::vector<POINT> labelInk(int shift) {
    // The label is drawn into a buffer of its own and its inked pixels are moved to where the
    // button should have them. A shift of 0 gives the raised position, 1 the pushed one, a pixel
    // right and down.
    const auto& font = platform::UiFont::fromResources();
    const int width = font.textWidth("Open");
    const int height = font.charHeight();
    // Zero is the background and the text is drawn with the value 1, so any non-zero pixel is ink.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
    font.drawText({pixels.data(), width, height, width}, 0, 0, "Open", 1, {0, 0, width, height});
    // Integer division rounds down: a label 31 pixels wide would start at (88 - 31) / 2 = 28. The
    // expected positions in the tests use the same rounding.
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
    // The underline lies on the first row below the font's ascent. Columns 2 and 9 from the start
    // of the text fall under the O and the p, so one is black and the other still shows the face.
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
    // ASSERT stops at the first wrong pixel of the label, while the table above reports every
    // mismatch it has.
    for (const POINT p : labelInk(0))
        ASSERT_EQ(pixel(button(), p.x, p.y), kBlack) << p.x << ", " << p.y;
}

// The extra black line takes row 1 and column 1, where a plain button has its highlight, and
// pushes the highlight one pixel inwards.
TEST_F(ButtonTest, TheDefaultButtonHasASecondBlackLine) {
    const HWND byDefault = makeButton(BS_DEFPUSHBUTTON);
    pump();
    EXPECT_EQ(pixel(byDefault, 5, 1), kBlack);
    EXPECT_EQ(pixel(byDefault, 1, 5), kBlack);
    EXPECT_EQ(pixel(byDefault, 5, 2), 0xFFFFFFu) << "the highlight inside it";
    // These codes tell a dialog manager which button is the default and which could become it, so
    // they must follow the style.
    EXPECT_EQ(SendMessage(byDefault, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(button(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // TRUE in lParam asks for a redraw, without which the old look could stay on the screen.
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
    // x = 118 is past the last column, 87. The button lets go visually but goes on tracking the
    // mouse, as the second half shows when the pointer comes back.
    mouse(platform::InputKind::MouseMove, {kWidth + 30, 14});
    EXPECT_FALSE(pushed()) << "out while the mouse is out";
    mouse(platform::InputKind::MouseUp, {kWidth + 30, 14});
    EXPECT_EQ(clicks(), 0u);

    // The log is not cleared in between; the first round added nothing, so the total after this
    // one must be exactly 1.
    mouse(platform::InputKind::MouseDown, {40, 14});
    mouse(platform::InputKind::MouseMove, {-5, 14});
    mouse(platform::InputKind::MouseMove, {10, 10});
    EXPECT_TRUE(pushed()) << "in again";
    mouse(platform::InputKind::MouseUp, {10, 10});
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, PushedInTheFaceSinksAndTheTextMovesOnePixel) {
    mouse(platform::InputKind::MouseDown, {40, 14});
    // Row 2 and not row 1: the press gave the button the focus, and a focused button has the
    // default button's black line on row 1.
    EXPECT_EQ(pixel(button(), 5, 2), kShadow) << "a shadow at the top";
    EXPECT_EQ(pixel(button(), 2, 5), kShadow) << "and at the left";
    EXPECT_EQ(pixel(button(), 10, kHeight - 3), kFace) << "none at the bottom";
    for (const POINT p : labelInk(1))
        ASSERT_EQ(pixel(button(), p.x, p.y), kBlack) << p.x << ", " << p.y;
    mouse(platform::InputKind::MouseUp, {40, 14});
    // The focus stays after the release, but the bottom shadow is in the same place with the
    // default look, so this row shows the face raised again.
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

// Nothing is pumped between SetFocus(parent()) and the check, so the pushed state must be gone by
// the time SetFocus returns. The later key up then finds no press to complete.
TEST_F(ButtonTest, LosingTheFocusWhilePushedIsNoClick) {
    SetFocus(button());
    key(platform::InputKind::KeyDown, VK_SPACE);
    SetFocus(parent());
    EXPECT_FALSE(pushed());
    key(platform::InputKind::KeyUp, VK_SPACE);
    EXPECT_EQ(clicks(), 0u);
}

// Disabling blocks the focus as well as the click. The label keeps its raised position, so
// labelInk(0) still finds its pixels, now grey.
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
    // The corner of the dotted frame: two pixels left of the text and one below the top of its
    // line.
    const int left = (kWidth - font.textWidth("Open")) / 2 - 2;
    const int top = (kHeight - font.charHeight()) / 2 + 1;
    // The plain face is checked first because the frame inverts it: 0xC0C0C0 with its bits flipped
    // is 0x3F3F3F.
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
    // "Cancel" is wider than "Open" and so starts further left. The first seven columns of its
    // line are searched, and each black pixel adds one.
    int ink = 0;
    for (int y = top; y < top + font.charHeight(); ++y)
        for (int x = left; x < left + 7; ++x)
            ink += pixel(button(), x, y) == kBlack;
    EXPECT_GT(ink, 10) << "a C where the O stood further right";
    // This pixel was black under the O. It is the face colour again only if the face is repainted
    // before the new text is drawn.
    EXPECT_EQ(pixel(button(), (kWidth - font.textWidth("Open")) / 2 + 2, top + font.ascent()),
              kFace)
        << "the old underline gone";
}

// A check box: each way of clicking it checks or clears it before the parent hears of it; a push
// that ends outside, or on a disabled box, changes nothing.
TEST_F(ButtonTest, ACheckBoxTogglesOnEveryClick) {
    becomeCheckBox();
    const POINT in{5, kHeight / 2};
    // One way of using the box: act performs it, and toggles says whether it should both flip the
    // check and send one BN_CLICKED.
    struct Way {
        const char* what;
        std::function<void()> act;
        bool toggles;
    };
    const std::vector<Way> ways = {
        {"a click on the box",
         [&] {
             mouse(platform::InputKind::MouseDown, in);
             mouse(platform::InputKind::MouseUp, in);
         },
         true},
        {"a click on the text",
         [&] {
             // x = 78 is far from the square, so the whole control has to answer to the mouse.
             mouse(platform::InputKind::MouseDown, {kWidth - 10, kHeight / 2});
             mouse(platform::InputKind::MouseUp, {kWidth - 10, kHeight / 2});
         },
         true},
        {"the space bar",
         [&] {
             SetFocus(button());
             key(platform::InputKind::KeyDown, VK_SPACE);
             key(platform::InputKind::KeyUp, VK_SPACE);
         },
         true},
        {"a release outside",
         [&] {
             mouse(platform::InputKind::MouseDown, in);
             mouse(platform::InputKind::MouseUp, {kWidth + 30, 4});
         },
         false},
        {"a click while disabled",
         [&] {
             EnableWindow(button(), FALSE);
             mouse(platform::InputKind::MouseDown, in);
             mouse(platform::InputKind::MouseUp, in);
             // Enabled again at once, since the same control serves the next round of the loop.
             EnableWindow(button(), TRUE);
         },
         false},
    };
    for (const bool from : {false, true}) {
        for (const Way& way : ways) {
            // The starting state is set by message, not by clicking. The log is cleared after it,
            // so that clicks covers this one way alone.
            SendMessage(button(), BM_SETCHECK, from ? BST_CHECKED : BST_UNCHECKED, 0);
            pump();
            layer_testing::Log().clear();
            way.act();
            // The comparison is an exclusive or: from checked, a way that toggles gives true !=
            // true, so unchecked; one that does not leaves it checked.
            EXPECT_EQ(checked(), from != way.toggles) << way.what << " from " << from;
            EXPECT_EQ(clicks(), way.toggles ? 1u : 0u) << way.what;
        }
    }
}

TEST_F(ButtonTest, ACheckBoxIsNoPushButton) {
    becomeCheckBox();
    EXPECT_EQ(SendMessage(button(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON)
        << "the dialog manager gives it no default look, nor Enter";
    // A push button style sent to a check box must not turn it into one, so the dialog code stays
    // the same.
    SendMessage(button(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button(), WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    EXPECT_FALSE(checked()) << "unchecked when made";
    const HWND push = makeButton(BS_PUSHBUTTON);
    SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "a push button has none";
}

// A square in a black frame at the left, crossed when checked, the text to its right on white.
TEST_F(ButtonTest, ACheckBoxLooksAsInWindows31) {
    becomeCheckBox();
    const int top = (kHeight - platform::kCheckBoxSize) / 2;
    const int mid = top + platform::kCheckBoxSize / 2;
    const auto& font = platform::UiFont::fromResources();
    // The text starts four pixels right of the square; black beyond textRight would mean that it
    // is drawn too far over.
    const int textRight = platform::kCheckBoxSize + 4 + font.textWidth("Match case");
    // Searches the full height of the columns from left up to but not including right, and stops
    // at the first black pixel.
    const auto inkBetween = [&](int left, int right) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = left; x < right; ++x)
                if (pixel(button(), x, y) == kBlack)
                    return true;
        return false;
    };
    for (const bool on : {false, true}) {
        SendMessage(button(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        pump();
        EXPECT_EQ(pixel(button(), 0, mid), kBlack) << "the frame";
        EXPECT_EQ(pixel(button(), platform::kCheckBoxSize - 1, mid), kBlack) << "the frame";
        // The square starts at x = 0, so mid - top is half its size: the centre, where the two
        // strokes of the cross meet.
        EXPECT_EQ(pixel(button(), mid - top, mid), on ? kBlack : kWhite) << "the cross";
        // Just below the top edge and off both diagonals, so it stays white whether the box is
        // checked or not.
        EXPECT_EQ(pixel(button(), 3, top + 1), kWhite) << "inside the frame";
        EXPECT_EQ(pixel(button(), 5, 1), kWhite) << "above the box, the dialog's white";
        EXPECT_TRUE(inkBetween(platform::kCheckBoxSize + 1, textRight)) << "the text";
        EXPECT_FALSE(inkBetween(textRight + 1, kWidth)) << "nothing past it";
    }
}

} // namespace
