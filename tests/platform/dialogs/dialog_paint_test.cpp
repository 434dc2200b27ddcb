// What a dialog paints: its frame, a white background that leaves its controls alone, and the
// startup box's picture, which its procedure draws into the picture box through GetDC before
// the dialog manager's own paint runs, and which must stay on the screen.
#include "platform/resources/templates.h"
#include "tests/platform/dialogs/dialog_fixture.h"
#include "tests/support/case_names.h"

#include <vector>

namespace {

using dialog_testing::DialogTest;
using dialog_testing::kContinueId;
using dialog_testing::kPictureBoxId;

constexpr int kPictureWidth = 156;
constexpr int kPictureHeight = 113;

// As the startup box's procedure does it: the picture loaded, drawn through the picture box's
// own DC and freed at every WM_PAINT of the box, which it then leaves to the dialog manager.
HWND hBlock;
int picturesDrawn = 0;

BOOL PictureBoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        hBlock = GetDlgItem(hDlg, kPictureBoxId);
        return FALSE;
    case WM_PAINT: {
        const HDC hdc = GetDC(hBlock);
        const HBITMAP hBitmap = LoadBitmap(kProgramInstance, "initmsg");
        const HDC hdcMem = CreateCompatibleDC(hdc);
        const HGDIOBJ old = SelectObject(hdcMem, hBitmap);
        BitBlt(hdc, 0, 0, kPictureWidth, kPictureHeight, hdcMem, 0, 0, SRCCOPY);
        SelectObject(hdcMem, old);
        DeleteDC(hdcMem);
        ReleaseDC(hBlock, hdc);
        DeleteObject(hBitmap);
        ++picturesDrawn;
        return FALSE;
    }
    case WM_COMMAND:
        if (wParam == kContinueId) {
            EndDialog(hDlg, TRUE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The picture's own pixels, read back from a memory DC.
std::vector<std::uint32_t> picturePixels() {
    const HBITMAP hBitmap = LoadBitmap(kProgramInstance, "initmsg");
    const HDC hdcMem = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(hdcMem, hBitmap);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const COLORREF c = GetPixel(hdcMem, x, y);
            pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    SelectObject(hdcMem, old);
    DeleteDC(hdcMem);
    DeleteObject(hBitmap);
    return pixels;
}

// How many of the picture box's pixels differ from the picture.
int picturePixelsWrong(HWND box, const std::vector<std::uint32_t>& picture) {
    int wrong = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            wrong += platform::ClientPixel(box, x, y) !=
                     picture[static_cast<std::size_t>(y) * kPictureWidth + x];
    return wrong;
}

class DialogPaintTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        hBlock = nullptr;
        picturesDrawn = 0;
    }

    int runStartupBox() {
        return DialogBox(kProgramInstance, "InitMsgBox", owner(),
                         MakeProcInstance(PictureBoxProc, kProgramInstance));
    }
};

TEST_F(DialogPaintTest, ThePictureDrawnBeforeTheDefaultPaintStaysOnTheScreen) {
    const auto picture = picturePixels();
    int wrongAtFirst = -1, wrongAfterRepaint = -1, drawnAtFirst = 0;
    std::uint32_t screenPixel = 0, expectedScreenPixel = 1;
    step([&](platform::HeadlessBackend& b) {
        drawnAtFirst = picturesDrawn;
        wrongAtFirst = picturePixelsWrong(hBlock, picture);
        // And what the user sees: the presented screen, not just the layer's pixels.
        POINT at{40, 30};
        ClientToScreen(hBlock, &at);
        screenPixel = b.screenPixel(at.x, at.y);
        expectedScreenPixel = picture[30 * kPictureWidth + 40];
        // As when the box has been covered: all of it painted again.
        InvalidateRect(GetParent(hBlock), nullptr, TRUE);
    });
    step([&](platform::HeadlessBackend& b) {
        wrongAfterRepaint = picturePixelsWrong(hBlock, picture);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(runStartupBox(), TRUE);
    EXPECT_EQ(drawnAtFirst, 1);
    EXPECT_EQ(wrongAtFirst, 0);
    EXPECT_EQ(screenPixel, expectedScreenPixel);
    EXPECT_EQ(picturesDrawn, 2) << "loaded and drawn again for the second paint";
    EXPECT_EQ(wrongAfterRepaint, 0);
}

TEST_F(DialogPaintTest, ThePictureIsCutOffAtThePictureBoxsEdges) {
    // A picture box of 40 x 30 units, 70 x 60 pixels: smaller than the picture.
    const auto parsed =
        platform::ParseDialogTemplate("DIALOG 10 10 144 70 0x80400000 \"\"\n"
                                      "CONTROL BUTTON 101 \"Continue\" 104 47 35 14 0x50010001\n"
                                      "CONTROL STATIC 102 \"\" 5 6 40 30 0x5000000A\n");
    ASSERT_TRUE(parsed);
    const auto picture = picturePixels();
    std::uint32_t besideBox = 0, belowBox = 0, boxCorner = 0;
    step([&](platform::HeadlessBackend& b) {
        const RECT place = placeInDialog(hBlock);
        const HWND dialog = GetParent(hBlock);
        besideBox = pixel(dialog, place.right, place.top + 5);
        belowBox = pixel(dialog, place.left + 5, place.bottom);
        boxCorner = pixel(hBlock, 69, 59);
        b.key(VK_RETURN);
    });
    EXPECT_EQ(platform::RunModalDialog(kProgramInstance, *parsed, owner(), PictureBoxProc), TRUE);
    EXPECT_EQ(besideBox, layer_testing::kWhite);
    EXPECT_EQ(belowBox, layer_testing::kWhite);
    EXPECT_EQ(boxCorner, picture[59 * kPictureWidth + 69]);
}

struct Frame {
    const char* name;
    std::vector<std::uint32_t> bands; // from the outside in
};

void PrintTo(const Frame& c, std::ostream* os) {
    *os << c.name << ": bands from the outside in" << std::hex;
    for (const std::uint32_t band : c.bands)
        *os << " 0x" << band;
    *os << std::dec;
}

class DialogFrameTest : public DialogTest, public ::testing::WithParamInterface<Frame> {};

TEST_P(DialogFrameTest, TheFrameIsDrawnInsideTheNativeWindowAroundAWhiteClientArea) {
    const Frame& frame = GetParam();
    std::vector<std::uint32_t> left, top, bottomRight;
    std::uint32_t background = 0;
    step([&](platform::HeadlessBackend& b) {
        const auto native = platform::NativeWindowOf(dialog());
        const auto* record = b.record(native);
        const int width = record->width, height = record->height;
        for (int i = 0; i <= static_cast<int>(frame.bands.size()); ++i) {
            left.push_back(*b.windowPixel(native, i, height / 2));
            top.push_back(*b.windowPixel(native, width / 2, i));
            bottomRight.push_back(*b.windowPixel(native, width - 1 - i, height - 1 - i));
        }
        background = pixel(dialog(), 1, 1);
        b.key(VK_ESCAPE);
        b.key(VK_RETURN);
    });
    run(frame.name);
    auto expected = frame.bands;
    expected.push_back(layer_testing::kWhite); // the client area begins
    EXPECT_EQ(left, expected);
    EXPECT_EQ(top, expected);
    EXPECT_EQ(bottomRight, expected);
    EXPECT_EQ(background, layer_testing::kWhite);
}

const Frame kFrames[] = {Frame{"OPEN", {0x000000}}, // WS_BORDER
                         Frame{"INITMSGBOX",        // WS_DLGFRAME
                               {0x000000, 0x000080, 0x000080, 0x000080, 0x000000}}};

INSTANTIATE_TEST_SUITE_P(Styles, DialogFrameTest, ::testing::ValuesIn(kFrames),
                         testing_support::CaseNames(kFrames, &Frame::name));

TEST_F(DialogPaintTest, TheBackgroundIsErasedAroundTheControlsNotOverThem) {
    std::uint32_t underButton = 0, besideButton = 0;
    step([&](platform::HeadlessBackend&) {
        fillClient(item(IDCANCEL), RGB(0, 0, 255)); // stands for what a control drew
        ValidateRect(item(IDCANCEL), nullptr);
        InvalidateRect(dialog(), nullptr, TRUE);
        ValidateRect(item(IDCANCEL), nullptr); // the dialog erases, the button does not paint
    });
    step([&](platform::HeadlessBackend& b) {
        underButton = pixel(item(IDCANCEL), 10, 10);
        const RECT place = placeInDialog(item(IDCANCEL));
        besideButton = pixel(dialog(), place.left - 2, place.top + 10);
        b.key(VK_ESCAPE);
    });
    run("OPEN");
    EXPECT_EQ(underButton, layer_testing::kBlue);
    EXPECT_EQ(besideButton, layer_testing::kWhite);
}

} // namespace
