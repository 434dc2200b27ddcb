// The SDL backend on a HiDPI desktop: each pixel of the layer is a block of screen pixels, and
// what the screen reports comes back in the layer's pixels.
#include "platform/sdl/sdl_scale.h"

#include "platform/base/rect_math.h"
#include "platform/dialogs/dialog_build.h"
#include "platform/resources/resource_table.h"
#include "platform/resources/resources.h"
#include "platform/resources/templates.h"
#include "tests/platform/sdl/sdl_backend_fixture.h"

#include <cstring>
#include <optional>

namespace {

using namespace sdl_testing;
using platform::FittingScale;
using platform::kLeastScreenHeight;
using platform::kLeastScreenWidth;
using platform::sdl::DesktopScale;
using platform::sdl::ToLayer;
using x_display::run;

// One setting of the two variables and the scale it should give. A null pointer means unset, which
// is a different case from an empty string.
struct ScaleCase {
    const char* vantrel; // VANTREL_SCALE, or nullptr for unset
    const char* gdk;     // GDK_SCALE
    int scale;
};

void setOrUnset(const char* variable, const char* value) {
    if (value)
        ::setenv(variable, value, 1);
    else
        ::unsetenv(variable);
}

TEST(DesktopScaleTest, IsAWholeNumberTheUserOrElseTheDesktopAsksFor) {
    // A value counts if it is a plain whole number from 1 to 8; otherwise the next source is
    // asked, and 1 is the last resort. So "1.5" with GDK_SCALE "2" gives 2, while a valid "1" wins
    // over "2". 9 and 16 give 1, not a clamped 8, and " 2" and "+2" are refused although strtol
    // would read them.
    const ScaleCase cases[] = {
        {nullptr, nullptr, 1}, {nullptr, "2", 2},  {"3", "2", 3},       {"1", "2", 1},
        {"8", nullptr, 8},     {"", "2", 2},       {"1.5", "2", 2},     {"1.5", nullptr, 1},
        {"0", nullptr, 1},     {"9", nullptr, 1},  {"-2", nullptr, 1},  {"2x", nullptr, 1},
        {" 2", nullptr, 1},    {"+2", nullptr, 1}, {nullptr, "two", 1}, {nullptr, "16", 1},
    };
    const char* vantrel = std::getenv("VANTREL_SCALE");
    const char* gdk = std::getenv("GDK_SCALE");
    // Copied before the loop, since setenv may invalidate the pointers that getenv returned. The
    // optional keeps an unset variable apart from an empty one.
    const std::optional<std::string> savedVantrel =
        vantrel ? std::optional<std::string>(vantrel) : std::nullopt;
    const std::optional<std::string> savedGdk =
        gdk ? std::optional<std::string>(gdk) : std::nullopt;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("VANTREL_SCALE=") + (c.vantrel ? c.vantrel : "(unset)") +
                     " GDK_SCALE=" + (c.gdk ? c.gdk : "(unset)"));
        setOrUnset("VANTREL_SCALE", c.vantrel);
        setOrUnset("GDK_SCALE", c.gdk);
        EXPECT_EQ(DesktopScale(), c.scale);
    }
    // The environment belongs to the whole process, so later tests would inherit the last case.
    // The loop uses EXPECT, which lets a failed case still reach these lines.
    setOrUnset("VANTREL_SCALE", savedVantrel ? savedVantrel->c_str() : nullptr);
    setOrUnset("GDK_SCALE", savedGdk ? savedGdk->c_str() : nullptr);
}

TEST(DesktopScaleTest, ScreenPixelsMapToTheLayerPixelTheyShow) {
    struct Mapped {
        int screen, scale, layer;
    };
    // The division rounds down, where C++ rounds toward zero: -1 at scale 2 is layer pixel -1, not
    // 0, and -7 at scale 3 is -3, not -2. Exact multiples such as -6 at 3 stay exact.
    const Mapped cases[] = {
        {0, 2, 0},   {1, 2, 0}, {2, 2, 1},   {7, 2, 3},   {-1, 2, -1}, {-2, 2, -1},
        {-3, 2, -2}, {8, 3, 2}, {-7, 3, -3}, {-6, 3, -2}, {5, 1, 5},   {-5, 1, -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToLayer(c.screen, c.scale), c.layer) << c.screen << " at scale " << c.scale;
}

// The least screen a scale leaves is the one that the dialogs need: each fits on it whole, with
// its frame, wherever the layer puts it.
TEST(DesktopScaleTest, TheLeastScreenHoldsEveryDialogOfTheResources) {
    int dialogs = 0;
    for (std::size_t i = 0; i < platform::kResourceTableSize; ++i) {
        const platform::ResourceEntry& entry = platform::kResourceTable[i];
        if (std::strcmp(entry.type, "DIALOG") != 0)
            continue;
        ++dialogs;
        const auto dialog = platform::LoadDialogTemplate(kProgramInstance, entry.name);
        ASSERT_TRUE(dialog) << entry.name;
        // Built without an owner window. Just the width and height are compared below, so the
        // position this gives has no part in the result.
        const RECT window = platform::DialogWindowRect(*dialog, HWND{});
        EXPECT_LE(platform::WidthOf(window), kLeastScreenWidth) << entry.name;
        EXPECT_LE(platform::HeightOf(window), kLeastScreenHeight) << entry.name;
    }
    // Without this the test would pass on a table in which no entry has the type DIALOG.
    EXPECT_GT(dialogs, 0);
}

TEST(DesktopScaleTest, IsLoweredUntilTheScreenHoldsTheLeastScreen) {
    struct Fit {
        int asked, screenWidth, screenHeight, scale;
    };
    // The last cases pin the limit at 320 x 240 layer pixels: 960 x 720 holds it at scale 3, while
    // one pixel less either way drops to 2. On 2560 x 1440 the height decides: 1440 / 8 is 180,
    // too low, and 1440 / 6 is 240. A screen too small even at 1, such as 200 x 150, stays at 1.
    const Fit cases[] = {
        {8, 3840, 2160, 8}, {8, 2560, 1440, 6}, {8, 1920, 1080, 4}, {2, 1920, 1080, 2},
        {8, 1280, 1024, 4}, {3, 1366, 768, 3},  {4, 1366, 768, 3},  {2, 640, 479, 1},
        {1, 200, 150, 1},   {3, 960, 720, 3},   {3, 959, 720, 2},   {3, 960, 719, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittingScale(c.asked, c.screenWidth, c.screenHeight), c.scale)
            << "scale " << c.asked << " on " << c.screenWidth << " x " << c.screenHeight;
}

// Runs the backend at scale 2 and converts what a test expects from layer pixels to screen pixels.
// The 2 given to the base class and the factors in both helpers have to change together.
class SdlBackendAtScale2Test : public SdlBackendTest {
  protected:
    SdlBackendAtScale2Test() : SdlBackendTest(2) {}

    // Where a window placed by the layer stands on the screen.
    static Placement onScreen(Placement layer) {
        return {layer.x * 2, layer.y * 2, layer.width * 2, layer.height * 2};
    }
    // A layer picture as the screen should show it: each pixel twice across and down.
    static std::function<std::uint32_t(int, int)>
    doubled(const std::function<std::uint32_t(int, int)>& colour) {
        // Captures by value, because the returned function outlives the argument, often a
        // temporary made from a plain function. Positions count from the window's corner and are
        // not negative, so plain division is enough here: screen columns 0 and 1 both show layer
        // column 0.
        return [colour](int x, int y) { return colour(x / 2, y / 2); };
    }
};

TEST_F(SdlBackendAtScale2Test, PresentedPixelsAppearDoubledWhereTheWindowsStand) {
    // The main window ends at x = 200 and the dialog starts at 260, so neither covers pixels of
    // the other in the screenshot.
    const Placement mainPlace{40, 30, 160, 100}, dialogPlace{260, 60, 60, 45};
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel doubled", mainPlace);
    const NativeWindow dialog =
        create(NativeWindowKind::Dialog, "Vantrel doubled dialog", dialogPlace, main);
    const Picture mainPicture(mainPlace.width, mainPlace.height, mainColour);
    const Picture dialogPicture(dialogPlace.width, dialogPlace.height, dialogColour);
    // Presented while the windows are still hidden. Nothing presents again after the exposure, so
    // the backend has to keep these pixels until they can be seen.
    backend_->present(main, mainPicture.view(), mainPicture.all());
    backend_->present(dialog, dialogPicture.view(), dialogPicture.all());
    showAndWaitForExposure(main);
    showAndWaitForExposure(dialog);
    pumpFor(100);
    Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, onScreen(mainPlace), doubled(mainColour)), "");
    EXPECT_EQ(firstDifference(shot, onScreen(dialogPlace), doubled(dialogColour)), "");

    // A part at odd coordinates of another picture: its blocks land exactly over those pixels,
    // and the pixels around keep their blocks.
    const Picture other(mainPlace.width, mainPlace.height, popupColour);
    // Right and bottom are exclusive. On the screen the part covers columns 22 to 83 and rows 14
    // to 53 of the window.
    const platform::PixelRect part{11, 7, 42, 27};
    backend_->present(main, other.view(), part);
    pumpFor(100);
    shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    // The choice is made in layer pixels and doubled afterwards, so a block drawn one screen pixel
    // off shows up as a difference along the edge of the part.
    EXPECT_EQ(firstDifference(shot, onScreen(mainPlace), doubled([&](int x, int y) {
                                  const bool inPart = x >= part.left && x < part.right &&
                                                      y >= part.top && y < part.bottom;
                                  return inPart ? popupColour(x, y) : mainColour(x, y);
                              })),
              "");
}

TEST_F(SdlBackendAtScale2Test, OwnMovesAndResizesAreDoneAtTwiceTheSizeAndNotReportedBack) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel own", {50, 40, 100, 60});
    showAndWaitForExposure(main);
    const Placement moved{150, 100, 120, 75};
    backend_->moveWindow(main, moved.x, moved.y, moved.width, moved.height);
    const Picture picture(moved.width, moved.height, mainColour);
    backend_->present(main, picture.view(), picture.all());
    // The X server reports the backend's own move and resize like anyone else's. The layer already
    // knows of them, so they must not come back as events during this time.
    for (const auto& event : pumpFor(300)) {
        EXPECT_NE(event.kind, InputKind::Resized) << event.width << " x " << event.height;
        EXPECT_NE(event.kind, InputKind::Moved) << event.x << ", " << event.y;
        // An exposure asks for the content again, so the test answers it as the layer would; the
        // screenshot would otherwise depend on what the server kept.
        if (event.kind == InputKind::Exposed)
            backend_->present(main, picture.view(), picture.all());
    }
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, onScreen(moved), doubled(mainColour)), "");
}

// A host size of an odd number of screen pixels holds half a layer pixel more than the layer is
// told of; the last column and row of the layer's pixels fill it.
TEST_F(SdlBackendAtScale2Test, HostResizesAndMovesAreReportedHalved) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel halved", {50, 40, 100, 60});
    showAndWaitForExposure(main);
    // Expanded by the shell that runs each xdotool command. The anchors match the whole title, and
    // head keeps one id if several windows match.
    const std::string id = "$(xdotool search --name '^Vantrel halved$' | head -n 1)";
    struct Resize {
        int screenWidth, screenHeight, width, height;
    };
    // 413 x 233 halves to 206 x 116, rounded down. It comes last because the picture check after
    // the loop relies on the window being left at that size.
    for (const Resize r : {Resize{410, 230, 205, 115}, Resize{413, 233, 206, 116}}) {
        SCOPED_TRACE(std::to_string(r.screenWidth) + " x " + std::to_string(r.screenHeight));
        ASSERT_EQ(run("xdotool windowsize " + id + " " + std::to_string(r.screenWidth) + " " +
                      std::to_string(r.screenHeight)),
                  0);
        const auto events =
            pumpUntil([](const InputEvent& e) { return e.kind == InputKind::Resized; });
        ASSERT_FALSE(events.empty());
        // pumpUntil also returns when its five seconds run out, with whatever came in. A list that
        // is not empty proves little; the last event's kind tells whether the wait succeeded.
        EXPECT_EQ(events.back().kind, InputKind::Resized);
        EXPECT_EQ(events.back().window, main);
        EXPECT_EQ(events.back().width, r.width);
        EXPECT_EQ(events.back().height, r.height);
    }
    const Picture picture(206, 116, mainColour);
    backend_->present(main, picture.view(), picture.all());
    pumpFor(100);
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, {100, 80, 413, 233},
                              [](int x, int y) {
                                  // The picture doubled covers 412 x 232 pixels. Column 412 would
                                  // ask for layer column 206, one past the end, so the limit
                                  // repeats column 205; row 232 repeats row 115 the same way.
                                  return mainColour(std::min(x / 2, 205), std::min(y / 2, 115));
                              }),
              "");

    ASSERT_EQ(run("xdotool windowmove " + id + " 51 61"), 0);
    const auto events = pumpUntil([](const InputEvent& e) { return e.kind == InputKind::Moved; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, InputKind::Moved);
    // 51 and 61 halve to 25 and 30, rounded down.
    EXPECT_EQ(events.back().x, 25);
    EXPECT_EQ(events.back().y, 30);
}

TEST_F(SdlBackendAtScale2Test, TheMouseReachesTheLayerAtHalfEvenOutsideTheWindow) {
    // On the screen at 100, 80, 400 x 300.
    const NativeWindow main =
        create(NativeWindowKind::Main, "Vantrel mouse at 2", {50, 40, 200, 150});
    showAndWaitForExposure(main);
    backend_->raiseWindow(main);
    pumpFor(100);
    struct Point {
        const char* xdotool; // after "xdotool mousemove X Y"
        int screenX, screenY;
        InputKind kind;
        int x, y, wheel;
    };
    // The window's corner is at 100, 80, so 102, 83 is 2, 3 inside and gives 1, 1. The point 499,
    // 379 is the last screen pixel and gives the last layer pixel, 199, 149. Button 4 is how X
    // reports one wheel step up.
    const Point cases[] = {
        {"click 1", 100, 80, InputKind::MouseDown, 0, 0, 0},
        {"click 1", 101, 81, InputKind::MouseDown, 0, 0, 0},
        {"click 1", 102, 83, InputKind::MouseDown, 1, 1, 0},
        {"click 3", 499, 379, InputKind::MouseDown, 199, 149, 0},
        {"click 4", 151, 101, InputKind::MouseWheel, 25, 10, 1},
    };
    for (const auto& c : cases) {
        // The parentheses make a std::string first; adding two C strings would not compile.
        SCOPED_TRACE(c.xdotool + (" at " + std::to_string(c.screenX)) + ", " +
                     std::to_string(c.screenY));
        ASSERT_EQ(run("xdotool mousemove " + std::to_string(c.screenX) + " " +
                      std::to_string(c.screenY) + " " + c.xdotool),
                  0);
        const auto events = pumpUntil([&](const InputEvent& e) { return e.kind == c.kind; });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, c.kind);
        EXPECT_EQ(events.back().window, main);
        EXPECT_EQ(events.back().x, c.x);
        EXPECT_EQ(events.back().y, c.y);
        EXPECT_EQ(events.back().wheel, c.wheel);
        // Takes the release out of the queue as well; left there, the last one would end the wait
        // for the drag's MouseUp too early.
        pumpFor(50); // the rest of the click
    }
    pumpFor(700); // past the double-click time

    // Dragged out past the top-left corner: one screen pixel outside is the layer pixel -1, not
    // 0, and three are -2.
    ASSERT_EQ(run("xdotool mousemove 300 230 mousedown 1 mousemove 99 79 mousemove 97 78 "
                  "mouseup 1"),
              0);
    // Holding the button keeps the pointer's events coming to this window beyond its edge. The
    // release at 97, 78 is -3, -2 from the corner, which rounds down to -2, -1. The list keeps the
    // events before it, so the press and the moves are looked up in it below.
    const auto events = pumpUntil([](const InputEvent& e) { return e.kind == InputKind::MouseUp; });
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.back().kind, InputKind::MouseUp);
    EXPECT_EQ(events.back().x, -2);
    EXPECT_EQ(events.back().y, -1);
    const auto outside = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
        return e.kind == InputKind::MouseMove && e.x == -1 && e.y == -1;
    });
    EXPECT_NE(outside, events.end()) << "the move one screen pixel outside";
    const auto pressed = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
        return e.kind == InputKind::MouseDown;
    });
    // Stops the test here because the iterator is dereferenced next; the one for the outside move
    // is just compared.
    ASSERT_NE(pressed, events.end());
    EXPECT_EQ(pressed->x, 100);
    EXPECT_EQ(pressed->y, 75);
}

// The next dialog gets the native window of the one before it (the startup box's, the Open
// dialog's): it too goes to twice its own place and size, not the last one's.
TEST_F(SdlBackendAtScale2Test, AWindowUsedAgainStandsAtTwiceItsNewPlace) {
    const NativeWindow main = create(NativeWindowKind::Main, "Vantrel owner", {20, 20, 100, 80});
    // The two places differ in all four numbers, so a position or size kept from the first dialog
    // would show. The second lies below the owner, which ends at y = 100.
    const Placement first{200, 50, 70, 40}, second{90, 140, 110, 60};
    const NativeWindow before = create(NativeWindowKind::Dialog, "", first, main);
    backend_->destroyWindow(before);
    const NativeWindow again = create(NativeWindowKind::Dialog, "Vantrel again", second, main);
    // The rest has a point only if the native window really is used again, so a different handle
    // ends the test.
    ASSERT_EQ(again, before) << "a new native window, not the one put aside";
    showAndWaitForExposure(main);
    showAndWaitForExposure(again);
    // Presented once shown, as the layer does on the window's exposure.
    const Picture picture(second.width, second.height, dialogColour);
    backend_->present(again, picture.view(), picture.all());
    pumpFor(100);
    const Screenshot shot = Screenshot::take();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(firstDifference(shot, onScreen(second), doubled(dialogColour)), "");
}

TEST_F(SdlBackendAtScale2Test, ScreenSizeIsTheDisplaysHalved) {
    // The expected numbers belong to the 1024 x 768 screen of the server the suite starts itself;
    // a display that was already there may have another size.
    if (!display_.ownServer())
        GTEST_SKIP() << "the size of a display this test did not start is unknown";
    EXPECT_EQ(backend_->screenWidth(), 512);
    EXPECT_EQ(backend_->screenHeight(), 384);
}

} // namespace
