// The seam for the menu bar and the scroll bar: parts of a window outside its client area.
#include "platform/backend/virtualkeys.h"
#include "platform/nonclient/nonclient.h"
#include "tests/platform/core/layer_fixture.h"

#include <string>

namespace {

using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;
using platform::PartEdge;

// A strip that paints itself in one colour and writes down what reaches it.
class StripPart : public platform::NonClientPart {
  public:
    StripPart(PartEdge edge, int size, COLORREF colour) : edge_(edge), size_(size) {
        brush_ = CreateSolidBrush(colour);
    }

    // A hidden strip stays attached but reports a thickness of 0. The client area follows at the
    // next RecalculateClientArea.
    bool shown = true;
    bool takesSystemKeys = false;
    HWND destroyOnRelease; // the part's own window, destroyed from inside the part
    int paints = 0;
    std::vector<std::string> events;

    PartEdge edge() const override { return edge_; }
    int thickness(int) const override { return shown ? size_ : 0; }
    void paint(HDC hdc, int width, int height) override {
        ++paints;
        const RECT all{0, 0, width, height};
        FillRect(hdc, &all, brush_);
    }
    // Points count from the part's own top left corner and may be negative while the part keeps
    // the mouse during a drag.
    void mouseDown(POINT p, int button) override { note("down", p.x, p.y, button); }
    void mouseMove(POINT p) override { note("move", p.x, p.y); }
    void mouseUp(POINT p, int button) override {
        if (destroyOnRelease)
            DestroyWindow(destroyOnRelease);
        note("up", p.x, p.y, button); // the part lives on until its call has returned
    }
    bool wheel(int notches) override {
        note("wheel", notches);
        return true;
    }
    bool keyDown(int key, unsigned) override {
        note("key", key);
        return true;
    }
    // Answering false leaves the key unclaimed and unrecorded, which is what a strip does unless
    // the test sets takesSystemKeys.
    bool systemKey(bool down, int key, unsigned) override {
        if (!takesSystemKeys)
            return false;
        note(down ? "sysdown" : "sysup", key);
        return true;
    }

  private:
    // Joins the word and the numbers with spaces, from left to right: note("down", 7, 10, 1)
    // records "down 7 10 1".
    template <class... Values> void note(const char* what, Values... values) {
        std::string entry = what;
        ((entry += ' ', entry += std::to_string(values)), ...);
        events.push_back(entry);
    }

    PartEdge edge_;
    int size_;
    HBRUSH brush_;
};

// A COLORREF keeps red in its lowest byte, while the pixels read back have blue there: RGB(0, 0,
// 128) is 0x800000 as a COLORREF and shows as 0x000080.
constexpr COLORREF kBarColour = RGB(0, 0, 128);
constexpr COLORREF kColumnColour = RGB(192, 192, 192);

class NonClientPartsTest : public LayerTest {
  protected:
    // A 200 x 100 window with a bar of 20 at the top and a column of 17 at the right.
    void SetUp() override {
        LayerTest::SetUp();
        hwnd = makeWindow(200, 100, CS_HREDRAW | CS_VREDRAW, "Redraw");
        bar = attach(hwnd, PartEdge::Top, 20, kBarColour);
        column = attach(hwnd, PartEdge::Right, 17, kColumnColour);
        platform::RecalculateClientArea(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        pump();
        // The messages of creating and showing the window are dropped, so the tests count what
        // they cause themselves. The paints counters are not reset.
        Log().clear();
    }

    // The unique_ptr hands the part over; the raw pointer that comes back owns nothing and must
    // not be used once the part is gone. The cast relies on AttachPart returning the part it was
    // given.
    static StripPart* attach(HWND window, PartEdge edge, int size, COLORREF colour) {
        return static_cast<StripPart*>(
            platform::AttachPart(window, std::make_unique<StripPart>(edge, size, colour)));
    }

    // Takes coordinates of the whole window, parts included. Where there is no pixel it gives
    // 0xDEADBEEF, whose top byte no 0xRRGGBB colour has, so a comparison fails instead of matching
    // by chance.
    std::uint32_t shownPixel(int x, int y) {
        return backend().windowPixel(platform::NativeWindowOf(hwnd), x, y).value_or(0xDEADBEEF);
    }

    HWND hwnd;
    StripPart* bar = nullptr;
    StripPart* column = nullptr;
};

TEST_F(NonClientPartsTest, TopPartsSpanTheWidthAndSidePartsTheHeightLeft) {
    // The bar takes the full width first and the column gets the height below it: 200 - 17 = 183
    // leaves the client 183 by 80. On the screen the column's left edge is 10 + 183 = 193 and its
    // top 20 + 20 = 40.
    EXPECT_EQ(platform::PartRect(hwnd, bar), (RECT{0, 0, 200, 20}));
    EXPECT_EQ(platform::PartRect(hwnd, column), (RECT{183, 20, 200, 100}));
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, 183, 80}));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin, (POINT{10, 40})) << "the window stands at 10, 20";
    EXPECT_EQ(platform::PartScreenRect(hwnd, column), (RECT{193, 40, 210, 120}));
    // Both parts are StripParts, so this shows that the one attached first is found.
    EXPECT_EQ(platform::FindPart<StripPart>(hwnd), bar);
}

TEST_F(NonClientPartsTest, PartsArePaintedIntoTheWindowAndTheClientCannotDrawOverThem) {
    EXPECT_GT(bar->paints, 0);
    fillClient(hwnd, RGB(255, 0, 0));
    pump();
    EXPECT_EQ(shownPixel(5, 5), 0x000080u);
    EXPECT_EQ(shownPixel(190, 50), 0xC0C0C0u);
    // Column 182 is the last of the client and row 20 its first, so both borders are tested to the
    // pixel.
    EXPECT_EQ(shownPixel(182, 50), 0xFF0000u);
    EXPECT_EQ(shownPixel(5, 20), 0xFF0000u);
    const int before = column->paints;
    platform::RedrawPart(hwnd, column);
    EXPECT_EQ(column->paints, before + 1);
}

TEST_F(NonClientPartsTest, APartAppearingChangesTheClientAreaAndSendsSizeAtOnce) {
    column->shown = false;
    platform::RecalculateClientArea(hwnd);
    auto sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u) << "before RecalculateClientArea returned";
    EXPECT_EQ(sizes[0].wParam, SIZENORMAL);
    EXPECT_EQ(sizes[0].lParam, MAKELONG(200, 80));
    RECT bounds;
    GetUpdateRect(hwnd, &bounds, FALSE);
    EXPECT_EQ(bounds, (RECT{0, 0, 200, 80})) << "the class redraws on every change of width";

    platform::RecalculateClientArea(hwnd);
    EXPECT_EQ(recordsOf(hwnd, WM_SIZE).size(), 1u) << "nothing changed, nothing sent";

    column->shown = true;
    platform::RecalculateClientArea(hwnd);
    sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[1].lParam, MAKELONG(183, 80));
}

// Showing the scroll bar from inside a size change, as the view does, nests a second size
// change inside the first.
TEST_F(NonClientPartsTest, APartChangingInsideWmSizeNestsAnotherWmSize) {
    // The test for a width of 200 ends the nesting: the inner WM_SIZE carries 183, so it does not
    // call RecalculateClientArea again. The log holds the outer message first and the inner one
    // second.
    OnMessage() = [&](HWND h, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE && LOWORD(lParam) == 200) {
            column->shown = true;
            platform::RecalculateClientArea(h);
        }
        return std::nullopt;
    };
    column->shown = false;
    platform::RecalculateClientArea(hwnd);
    const auto sizes = recordsOf(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 200);
    EXPECT_EQ(LOWORD(sizes[1].lParam), 183);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 183);
}

TEST_F(NonClientPartsTest, APressInAPartKeepsTheMouseForItUntilTheRelease) {
    const auto native = platform::NativeWindowOf(hwnd);
    // The column begins at 183, 20, so 190, 30 becomes 7, 10 and the move to 100, 60 becomes -83,
    // 40. After the release, 101, 61 belongs to the client area, which begins at row 20, and
    // arrives as 101, 41.
    backend().mouseDown(native, 190, 30);
    backend().mouseMove(native, 100, 60); // over the client area
    backend().mouseUp(native, 100, 60);
    backend().mouseMove(native, 101, 61);
    pump();
    EXPECT_EQ(column->events,
              (std::vector<std::string>{"down 7 10 1", "move -83 40", "up -83 40 1"}));
    EXPECT_EQ(countOf(hwnd, WM_LBUTTONDOWN) + countOf(hwnd, WM_LBUTTONUP), 0u);
    ASSERT_EQ(countOf(hwnd, WM_MOUSEMOVE), 1u) << "after the release the program has it again";
    EXPECT_EQ(recordsOf(hwnd, WM_MOUSEMOVE)[0].lParam, MAKELONG(101, 41));
}

TEST_F(NonClientPartsTest, AChildsPartsTakeTheMouseInTheirArea) {
    // The rectangle's edges are 20 and 80, so the child is 60 wide, and the parent's bar puts its
    // top at row 30 of the window. Its column of 10 starts at 70, so 75, 35 is 5, 5 in the column,
    // and 25, 35 is 5, 5 in the child's client area.
    const HWND child = makeChild(hwnd, 1, {20, 10, 80, 50});
    StripPart* childColumn = attach(child, PartEdge::Right, 10, kColumnColour);
    platform::RecalculateClientArea(child);
    pump();
    Log().clear();
    backend().click(platform::NativeWindowOf(hwnd), 75, 35); // the child's column
    backend().click(platform::NativeWindowOf(hwnd), 25, 35); // the child's client area
    pump();
    EXPECT_EQ(childColumn->events, (std::vector<std::string>{"down 5 5 1", "up 5 5 1"}));
    ASSERT_EQ(countOf(child, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(recordsOf(child, WM_LBUTTONDOWN)[0].lParam, MAKELONG(5, 5));
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 50);
}

TEST_F(NonClientPartsTest, TheWheelGoesToAPartNotToTheProgram) {
    const HWND child = makeChild(hwnd, 1, {20, 10, 80, 50});
    pump();
    Log().clear();
    backend().wheel(platform::NativeWindowOf(hwnd), 50, 50, 2);
    // The child has no parts, so the search goes on to its parent. There the bar was attached
    // first and takes the wheel, and the column gets nothing.
    backend().wheel(platform::NativeWindowOf(hwnd), 30, 40, -1); // over the child
    pump();
    EXPECT_EQ(bar->events, (std::vector<std::string>{"wheel 2", "wheel -1"}))
        << "the first part of the window or its parents that takes it";
    EXPECT_TRUE(column->events.empty());
    EXPECT_TRUE(messagesOf(hwnd).empty());
    EXPECT_TRUE(messagesOf(child).empty());
}

TEST_F(NonClientPartsTest, APartHoldingTheKeyboardGetsEveryKey) {
    platform::HoldKeyboard(hwnd, column);
    EXPECT_EQ(platform::KeyboardHolder(), column);
    backend().key(VK_DOWN);
    backend().text("x");
    // The pump has to come before the hold ends, or the queued Down and text could go to the
    // program instead.
    pump();
    platform::HoldKeyboard(hwnd, nullptr);
    backend().key(VK_UP);
    pump();
    EXPECT_EQ(column->events, (std::vector<std::string>{"key 40"}));
    const auto keys = recordsOf(hwnd, WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, VK_UP);
    EXPECT_EQ(countOf(hwnd, WM_CHAR), 0u);
}

TEST_F(NonClientPartsTest, SystemKeysLeftToTheDefaultHandlingReachTheParts) {
    bar->takesSystemKeys = true;
    backend().key(VK_F10);
    pump();
    EXPECT_EQ(bar->events, (std::vector<std::string>{"sysdown 121", "sysup 121"}));
    bar->events.clear();
    // An answer of 0 ends the handling of WM_SYSKEYDOWN before the default procedure sees it, and
    // the parts are offered system keys only from there.
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_SYSKEYDOWN ? std::optional<LRESULT>(0) : std::nullopt;
    };
    backend().keyDown(VK_MENU, platform::ModAlt);
    pump();
    EXPECT_TRUE(bar->events.empty()) << "the program kept the key to itself";
}

TEST_F(NonClientPartsTest, AMinimisedWindowIsToldNothingUntilRestored) {
    backend().minimise(platform::NativeWindowOf(hwnd));
    pump();
    Log().clear();
    // The change is made while the window is minimised, so the program hears nothing now and gets
    // one WM_SIZE with the new size on restoring.
    column->shown = false;
    platform::RecalculateClientArea(hwnd);
    EXPECT_EQ(countOf(hwnd, WM_SIZE), 0u);
    backend().restore(platform::NativeWindowOf(hwnd));
    pump();
    ASSERT_EQ(countOf(hwnd, WM_SIZE), 1u);
    EXPECT_EQ(recordsOf(hwnd, WM_SIZE)[0].lParam, MAKELONG(200, 80));
}

TEST_F(NonClientPartsTest, APartMayDestroyItsWindowFromInsideItsOwnCall) {
    column->destroyOnRelease = hwnd;
    backend().click(platform::NativeWindowOf(hwnd), 190, 30);
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(countOf(hwnd, WM_DESTROY), 1u);
}

TEST_F(NonClientPartsTest, DetachedPartsTakeNoRoom) {
    EXPECT_TRUE(platform::DetachPart(hwnd, bar));
    EXPECT_FALSE(platform::DetachPart(hwnd, bar));
    platform::RecalculateClientArea(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // The width stays 183 because of the column, and the bar's 20 rows go back to the client, so
    // its height is the full 100.
    EXPECT_EQ(client, (RECT{0, 0, 183, 100}));
    EXPECT_EQ(platform::PartsOf(hwnd).size(), 1u);
}

} // namespace
