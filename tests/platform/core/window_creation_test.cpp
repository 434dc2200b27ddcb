/*
 * Follows windows from creation to destruction and checks each stage from several sides: the
 * messages in the fixture's log, the answers of the window calls, and the headless backend's
 * record of the native windows. A test that needs its own style, placement or owner calls
 * CreateWindow directly, for which the class must already be registered. OnMessage lets a test
 * look at or answer a message while the creating call is still running. Children live inside their
 * parent's native window, while an owned popup has one of its own.
 */
#include "platform/base/metrics.h"
#include "tests/platform/core/layer_fixture.h"
#include "tests/support/case_names.h"

#include <string>

namespace {

using layer_testing::LayerTest;
using layer_testing::Log;
using layer_testing::OnMessage;

class WindowCreationTest : public LayerTest {};

TEST_F(WindowCreationTest, CreateAndFirstSizeComeBeforeCreateWindowReturns) {
    // Holds copies, because the creation data can be read only while WM_CREATE is being handled.
    // The visible flag starts as true, so the test also fails if that message never comes.
    struct Seen {
        std::string name;
        HINSTANCE instance;
        int cx = 0, cy = 0;
        bool visibleDuringCreate = true;
    } seen;
    OnMessage() = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            const CREATESTRUCT* create = CreateStructOf(lParam);
            seen = {create->lpszName, create->hInstance, create->cx, create->cy,
                    IsWindowVisible(hwnd) != FALSE};
        }
        // Having only looked, it leaves the message unanswered, so creation goes on as usual.
        return std::nullopt;
    };
    const HWND hwnd = makeWindow(300, 120);
    ASSERT_TRUE(hwnd);

    // Nothing has been pumped, so both messages must have been sent before the creating call
    // returned.
    const auto messages = messagesOf(hwnd);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], WM_CREATE);
    EXPECT_EQ(messages[1], WM_SIZE);
    const auto size = recordsOf(hwnd, WM_SIZE).front();
    EXPECT_EQ(size.wParam, SIZENORMAL);
    EXPECT_EQ(LOWORD(size.lParam), 300);
    EXPECT_EQ(HIWORD(size.lParam), 120);
    EXPECT_EQ(seen.name, "test");
    EXPECT_EQ(seen.instance, kProgramInstance);
    EXPECT_EQ(seen.cx, 300);
    EXPECT_EQ(seen.cy, 120);
    EXPECT_FALSE(seen.visibleDuringCreate);
    EXPECT_EQ(CreateStructOf(Log().front().lParam), nullptr) << "creation data outlived WM_CREATE";
}

TEST_F(WindowCreationTest, StaysHiddenUntilShown) {
    const HWND hwnd = makeWindow();
    const auto native = platform::NativeWindowOf(hwnd);
    // The native window exists from creation on; showing and hiding only change its state.
    ASSERT_NE(native, 0u);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(backend().record(native)->shown);

    // The result tells whether the window was visible before the call: false on this first
    // showing, true when it is hidden below.
    EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(backend().record(native)->shown);
    EXPECT_EQ(countOf(hwnd, WM_SHOWWINDOW), 1u);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
    EXPECT_FALSE(backend().record(native)->shown);
}

TEST_F(WindowCreationTest, DefaultPlacementIsThreeQuartersOfTheScreen) {
    registerClass("Recorder");
    const HWND hwnd =
        CreateWindow("Recorder", "main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, kProgramInstance, nullptr);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // On a screen of 1024 x 768, three quarters are 768 x 576. Centring leaves (1024 - 768) / 2 =
    // 128 at the left and (768 - 576) / 2 = 96 at the top.
    EXPECT_EQ(rect, (RECT{128, 96, 128 + 768, 96 + 576}));
    const auto size = recordsOf(hwnd, WM_SIZE).front();
    EXPECT_EQ(LOWORD(size.lParam), 768);
    EXPECT_EQ(HIWORD(size.lParam), 576);
    const auto* record = backend().record(platform::NativeWindowOf(hwnd));
    EXPECT_EQ(record->request.kind, platform::NativeWindowKind::Main);
    EXPECT_EQ(record->request.title, "main");
}

TEST_F(WindowCreationTest, AWildSizeIsHeldToTheLargestSide) {
    registerClass("Recorder");
    const HWND hwnd = CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 100000, -5, nullptr,
                                   nullptr, kProgramInstance, nullptr);
    RECT client;
    GetClientRect(hwnd, &client);
    // Each side is held to its range on its own: 100000 comes down to the largest side, while -5
    // comes up to 0.
    EXPECT_EQ(client, (RECT{0, 0, platform::kLargestWindowSide, 0}));
}

TEST_F(WindowCreationTest, RefusingCreationDestroysTheWindow) {
    OnMessage() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    EXPECT_FALSE(makeWindow());
    // Just WM_CREATE and WM_DESTROY: after the refusal no first size is sent. The handle has to be
    // taken from the log, since the caller got none.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(Log()[0].hwnd));
    EXPECT_TRUE(backend().windowsBottomToTop().empty());
}

struct BadCreation {
    const char* name;
    const char* className;
    DWORD style;
    // The parent is created and destroyed before the call, so its handle is not null but no longer
    // names a window.
    bool withStaleParent;
};

// The NullClass case has no class name, and a null char pointer must not be streamed, hence the
// substitute text.
void PrintTo(const BadCreation& c, std::ostream* os) {
    *os << c.name << ": class " << (c.className ? c.className : "(null)") << ", style 0x"
        << std::hex << c.style << std::dec << (c.withStaleParent ? ", a stale parent" : "");
}

class BadCreationTest : public LayerTest, public ::testing::WithParamInterface<BadCreation> {};

TEST_P(BadCreationTest, GivesNoWindow) {
    const BadCreation& c = GetParam();
    // Registered for every case, so those that name this class can fail only over their parent or
    // owner.
    registerClass("Recorder");
    HWND parent;
    if (c.withStaleParent) {
        parent = makeWindow();
        DestroyWindow(parent);
    }
    EXPECT_FALSE(CreateWindow(c.className, "x", c.style, 0, 0, 10, 10, parent, nullptr,
                              kProgramInstance, nullptr));
    EXPECT_TRUE(backend().windowsBottomToTop().empty());
}

// A popup may do without an owner, so the last case fails because its owner is stale, whereas a
// child already fails for having no parent.
const BadCreation kBadCreations[] = {BadCreation{"UnknownClass", "nosuch", 0, false},
                                     BadCreation{"NullClass", nullptr, 0, false},
                                     BadCreation{"ChildWithoutParent", "Recorder", WS_CHILD, false},
                                     BadCreation{"ChildOfStaleParent", "Recorder", WS_CHILD, true},
                                     BadCreation{"PopupOfStaleOwner", "Recorder", WS_POPUP, true}};

INSTANTIATE_TEST_SUITE_P(Cases, BadCreationTest, ::testing::ValuesIn(kBadCreations),
                         testing_support::CaseNames(kBadCreations, &BadCreation::name));

TEST_F(WindowCreationTest, ClassNamesAreTakenOnceWithoutRegardToCase) {
    EXPECT_NE(registerClass("Tavu"), 0);
    // Differs from the first name only in case, so it counts as a duplicate and gives 0. The
    // creation below finds the class by a third spelling.
    EXPECT_EQ(registerClass("TAVU"), 0);
    EXPECT_TRUE(CreateWindow("tavu", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             kProgramInstance, nullptr));
    // The name is a new one, so the refusal cannot come from a duplicate, only from the lack of a
    // window procedure.
    WNDCLASS noProcedure;
    noProcedure.lpszClassName = "other";
    EXPECT_EQ(RegisterClass(&noProcedure), 0);
}

TEST_F(WindowCreationTest, ChildrenKnowTheirParentAndId) {
    const HWND parent = makeWindow(200, 100);
    // The corners are relative to the parent's client area and make a child of 60 - 10 = 50 by 50
    // - 20 = 30.
    const HWND child = makeChild(parent, 42, {10, 20, 60, 50});
    ASSERT_TRUE(child);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetDlgItem(parent, 42), child);
    EXPECT_FALSE(GetDlgItem(parent, 43));
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client, (RECT{0, 0, 50, 30}));
    RECT onScreen;
    GetWindowRect(child, &onScreen);
    EXPECT_EQ(onScreen, (RECT{20, 40, 70, 70})) << "the parent's content starts at 10, 20";
    // Child to screen adds 20, 40 and gives 21, 42; screen to parent takes off 10, 20 and gives
    // 11, 22.
    POINT point{1, 2};
    ClientToScreen(child, &point);
    EXPECT_EQ(point, (POINT{21, 42}));
    ScreenToClient(parent, &point);
    EXPECT_EQ(point, (POINT{11, 22}));
    EXPECT_EQ(platform::NativeWindowOf(child), platform::NativeWindowOf(parent));
}

TEST_F(WindowCreationTest, DestroyingSendsDestroyToTheWindowThenItsChildren) {
    const HWND parent = makeWindow();
    const HWND child = makeChild(parent, 1, {0, 0, 10, 10});
    const HWND grandchild = makeChild(child, 2, {0, 0, 5, 5});
    registerClass("Recorder");
    const HWND owned = CreateWindow("Recorder", "owned", WS_POPUP, 0, 0, 10, 10, parent, nullptr,
                                    kProgramInstance, nullptr);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(parent));

    std::vector<HWND> destroyed;
    for (const auto& entry : Log())
        if (entry.message == WM_DESTROY)
            destroyed.push_back(entry.hwnd);
    // The owned popup goes before its owner gets WM_DESTROY; after that each parent is told before
    // its child.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, parent, child, grandchild}));
    for (const HWND hwnd : {parent, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(backend().windowsBottomToTop().empty());
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowCreationTest, ThePopupOfAnOwnerIsADialogOverIt) {
    const HWND owner = makeWindow();
    // Relies on makeWindow above having registered the class. WS_VISIBLE shows the popup at
    // creation, without a call to ShowWindow.
    const HWND popup = CreateWindow("Recorder", "box", WS_POPUP | WS_VISIBLE, 50, 60, 30, 20, owner,
                                    nullptr, kProgramInstance, nullptr);
    const auto* record = backend().record(platform::NativeWindowOf(popup));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->request.kind, platform::NativeWindowKind::Dialog);
    EXPECT_EQ(record->request.owner, platform::NativeWindowOf(owner));
    EXPECT_EQ(record->x, 50);
    EXPECT_TRUE(record->shown);
    EXPECT_EQ(GetParent(popup), owner);
}

TEST_F(WindowCreationTest, TextGoesThroughTheWindowsMessages) {
    const HWND hwnd = makeWindow();
    SetWindowText(hwnd, "Vantrel");
    EXPECT_EQ(GetWindowTextLength(hwnd), 7);
    // Room for four characters and the terminating null. The seven letters are cut to fit, and the
    // returned count leaves the null out.
    char text[5];
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof(text)), 4);
    EXPECT_STREQ(text, "Vant");
    EXPECT_EQ(countOf(hwnd, WM_SETTEXT), 1u);
    // One, not two: asking for the length does not send WM_GETTEXT.
    EXPECT_EQ(countOf(hwnd, WM_GETTEXT), 1u);
}

// Every call on a window that is gone fails as Windows fails it, and touches nothing.
TEST_F(WindowCreationTest, StaleWindowHandlesAreRefused) {
    const HWND hwnd = makeWindow();
    ASSERT_TRUE(DestroyWindow(hwnd));
    // The first handle was valid once; this one was never given out by the test. Both must be
    // refused alike.
    const HWND foreign(static_cast<WORD>(0x7777));
    for (const HWND stale : {hwnd, foreign}) {
        EXPECT_FALSE(IsWindow(stale));
        EXPECT_FALSE(ShowWindow(stale, SW_SHOW));
        EXPECT_FALSE(IsWindowVisible(stale));
        EXPECT_FALSE(EnableWindow(stale, FALSE));
        EXPECT_FALSE(IsWindowEnabled(stale));
        EXPECT_FALSE(SetFocus(stale));
        EXPECT_FALSE(SetCapture(stale));
        EXPECT_EQ(SendMessage(stale, WM_USER, 1, 2), 0);
        EXPECT_FALSE(PostMessage(stale, WM_USER, 1, 2));
        EXPECT_FALSE(InvalidateRect(stale, nullptr, TRUE));
        EXPECT_FALSE(ValidateRect(stale, nullptr));
        EXPECT_FALSE(GetDC(stale));
        EXPECT_FALSE(MoveWindow(stale, 0, 0, 5, 5, TRUE));
        EXPECT_FALSE(DestroyWindow(stale));
        EXPECT_FALSE(GetParent(stale));
        PAINTSTRUCT ps;
        EXPECT_FALSE(BeginPaint(stale, &ps));
        // Filled with other numbers first, so that the empty rectangle below proves the failed
        // call cleared it.
        RECT rect{1, 2, 3, 4};
        GetClientRect(stale, &rect);
        EXPECT_EQ(rect, RECT{});
        // Has no result to check; the log count after the loop shows that it sent nothing.
        UpdateWindow(stale);
    }
    EXPECT_EQ(Log().size(), 3u) << "only the window's own create, size and destroy";
}

} // namespace
