/*
 * Checks that LoadBitmap gives a bitmap of the right size and colours, by holding pixels read back
 * through a memory DC against the same resource bytes parsed separately, and that it returns null
 * for names and instances it cannot use.
 */
#include "platform/gdi/bmp_file.h"
#include "tests/platform/core/layer_fixture.h"

namespace {

class LoadBitmapTest : public layer_testing::LayerTest {};

TEST_F(LoadBitmapTest, MakesTheStartupPictureWithItsColours) {
    HBITMAP picture = LoadBitmap(kProgramInstance, "INITMSG");
    ASSERT_TRUE(picture);
    BITMAP bm;
    ASSERT_NE(GetObject(picture, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 156);
    EXPECT_EQ(bm.bmHeight, 113);

    const HRSRC resource = FindResource(kProgramInstance, "initmsg", "BITMAP");
    const auto* bytes = static_cast<const std::uint8_t*>(
        LockResource(LoadResource(kProgramInstance, resource)));
    const auto image = platform::ParseBmpFile({bytes, SizeofResource(kProgramInstance, resource)});
    ASSERT_TRUE(image);
    HDC screen = GetDC(makeWindow());
    HDC memory = CreateCompatibleDC(screen);
    SelectObject(memory, picture);
    // The steps land on the last row (16 * 7 = 112) and the last column (31 * 5 = 155), so the
    // edges are compared too.
    for (int y = 0; y < 113; y += 7)
        for (int x = 0; x < 156; x += 5)
            ASSERT_EQ(platform::PixelOf(GetPixel(memory, x, y)), image->at(x, y)) << x << "," << y;
    // The DC goes first, because a bitmap still selected into one cannot be deleted.
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(picture));
}

TEST_F(LoadBitmapTest, RefusesWhatIsNotAPictureOfTheProgram) {
    EXPECT_FALSE(LoadBitmap(kProgramInstance, "nosuch"));
    EXPECT_FALSE(LoadBitmap(kProgramInstance, "fontfile0")) << "not a bitmap resource";
    EXPECT_FALSE(LoadBitmap(HINSTANCE{}, "initmsg"));
    EXPECT_FALSE(LoadBitmap(kProgramInstance, nullptr));
}

} // namespace
