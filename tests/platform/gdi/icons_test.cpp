// Icons from the program's resources, the layer's own icons, and the system cursors.
#include "tests/platform/core/layer_fixture.h"

namespace {

using layer_testing::LayerTest;
using layer_testing::RecordingProc;

class IconsTest : public LayerTest {
  protected:
    // How many of a 32 x 32 white memory bitmap's pixels the icon changes.
    static int pixelsDrawn(HICON icon) {
        const HDC hdc = CreateCompatibleDC(nullptr);
        SelectObject(hdc, CreateCompatibleBitmap(hdc, 32, 32));
        // On a known white ground a differing pixel is the icon's doing. An icon pixel that is
        // itself white goes uncounted, so the total, at most 1024, can fall short of the opaque
        // area.
        PatBlt(hdc, 0, 0, 32, 32, WHITENESS);
        EXPECT_TRUE(DrawIcon(hdc, 0, 0, icon));
        int changed = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                changed += GetPixel(hdc, x, y) != RGB(255, 255, 255);
        DeleteDC(hdc);
        return changed;
    }
};

TEST_F(IconsTest, TheProgramsIconComesFromItsResourcesOnce) {
    const HICON icon = LoadIcon(kProgramInstance, "TAVU");
    ASSERT_TRUE(icon);
    // The same handle for another letter case: names match without regard to case, and no second
    // icon is made.
    EXPECT_EQ(LoadIcon(kProgramInstance, "tavu"), icon);
    EXPECT_NE(icon, LoadIcon(nullptr, IDI_APPLICATION)) << "the resource, not the stand-in";
    EXPECT_GT(pixelsDrawn(icon), 0);
}

TEST_F(IconsTest, AMissingIconIsTheLayersOwn) {
    const HICON standIn = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(LoadIcon(kProgramInstance, "nosuchicon"), standIn);
    const int drawn = pixelsDrawn(standIn);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 32 * 32) << "its corners let the background show";
    EXPECT_FALSE(LoadIcon(kProgramInstance, nullptr));
}

// IDI_EXCLAMATION is the layer's exclamation mark, with or without an instance, and no other.
TEST_F(IconsTest, TheExclamationIconIsTheLayersOwn) {
    const HICON exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
    ASSERT_TRUE(exclamation);
    EXPECT_EQ(LoadIcon(kProgramInstance, IDI_EXCLAMATION), exclamation);
    EXPECT_NE(exclamation, LoadIcon(nullptr, IDI_APPLICATION));
    const int drawn = pixelsDrawn(exclamation);
    // A disc 32 pixels wide covers about 804 of the 1024 pixels, between the bounds of 512 and
    // 1024.
    EXPECT_GT(drawn, 32 * 32 / 2) << "a disc as wide as the icon";
    EXPECT_LT(drawn, 32 * 32) << "its corners let the background show";
}

TEST_F(IconsTest, TheClassIconBecomesTheNativeWindowsIcon) {
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kProgramInstance;
    wc.hIcon = LoadIcon(kProgramInstance, "tavu");
    wc.lpszClassName = "WithIcon";
    RegisterClass(&wc);
    const HWND hwnd = CreateWindow("WithIcon", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                   nullptr, kProgramInstance, nullptr);
    const auto* record = backend().record(platform::NativeWindowOf(hwnd));
    ASSERT_TRUE(record->hasIcon);
    int opaque = 0;
    // The top byte is the alpha: 0xFF000000 counts, 0x00000000 does not.
    for (const std::uint32_t pixel : record->icon)
        opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 0);
}

TEST_F(IconsTest, DrawIconRefusesWhatIsNoIcon) {
    const HDC hdc = CreateCompatibleDC(nullptr);
    // The bad handle is the icon here and the device context in the next call, so each is refused
    // by itself.
    EXPECT_FALSE(DrawIcon(hdc, 0, 0, HICON(static_cast<WORD>(999))));
    EXPECT_FALSE(DrawIcon(HDC(static_cast<WORD>(999)), 0, 0, LoadIcon(nullptr, IDI_APPLICATION)));
}

TEST_F(IconsTest, TheSystemCursorsAreThere) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    EXPECT_TRUE(arrow);
    EXPECT_TRUE(LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_NE(LoadCursor(nullptr, IDC_IBEAM), arrow);
    EXPECT_FALSE(LoadCursor(nullptr, MAKEINTRESOURCE(1)));
    EXPECT_FALSE(LoadCursor(kProgramInstance, "pointer")) << "the program has no cursors";
}

// SetCursor gives the pointer the shape at once and hands back the one before; what is no
// cursor changes nothing.
TEST_F(IconsTest, SetCursorShowsTheShapeAndGivesTheOneBefore) {
    using Shape = platform::Backend::Cursor;
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    EXPECT_EQ(backend().cursor(), Shape::Arrow);
    EXPECT_EQ(SetCursor(wait), arrow) << "the arrow at first";
    EXPECT_EQ(backend().cursor(), Shape::Wait);
    // An empty handle and a made-up number both answer with the current cursor; that ibeam later
    // gets wait back shows neither was remembered.
    EXPECT_EQ(SetCursor(HCURSOR{}), wait);
    EXPECT_EQ(SetCursor(HCURSOR(static_cast<WORD>(99))), wait);
    EXPECT_EQ(backend().cursor(), Shape::Wait) << "no cursor: nothing changed";
    EXPECT_EQ(SetCursor(ibeam), wait);
    EXPECT_EQ(backend().cursor(), Shape::IBeam);
    EXPECT_EQ(SetCursor(arrow), ibeam);
    EXPECT_EQ(backend().cursor(), Shape::Arrow);
}

} // namespace
