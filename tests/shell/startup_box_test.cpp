// The startup box in the whole program: what closes it, and its picture to the pixel.
#include "tests/shell/program_fixture.h"

#include "platform/gdi/bmp_file.h"
#include "platform/resources/resources.h"
#include "tests/support/case_names.h"

#include <cstring>

namespace {

// Decodes the picture from the program's own "initmsg" resource, so the expected pixels come from
// the same bytes the program carries. A resource that cannot be locked or parsed gives an empty
// image instead of a crash, and the size check in pictureDifference then reports it.
platform::BmpImage StartupPicture() {
    const HRSRC resource = FindResource(kProgramInstance, "initmsg", "BITMAP");
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(kProgramInstance, resource)));
    if (bytes == nullptr)
        return {};
    return platform::ParseBmpFile({bytes, SizeofResource(kProgramInstance, resource)})
        .value_or(platform::BmpImage{});
}

class StartupBox : public program_testing::ProgramTest {
  protected:
    // Whichever window is active, so this is the startup box only while it is open; once it has
    // closed, the main window is what comes back.
    HWND box() const { return activeWindow(); }
    // Goes by the Continue button and not by the handle, because box() still returns a window
    // after the startup box has gone.
    bool boxOpen() const { return GetDlgItem(box(), IDD_CONTINUE) != HWND{}; }

    // Where the picture box stands in the box's client area, and its size.
    RECT pictureBoxInBox() const {
        // Both client origins are taken to screen coordinates and subtracted. With the picture box
        // at screen (130, 90), the box's client at (100, 50) and a size of 60 x 40, the result is
        // left 30, top 40, right 90, bottom 80; right and bottom lie just outside.
        const HWND hPicture = GetDlgItem(box(), IDD_PICTURE);
        RECT size;
        GetClientRect(hPicture, &size);
        POINT at{0, 0}, origin{0, 0};
        ClientToScreen(hPicture, &at);
        ClientToScreen(box(), &origin);
        return {at.x - origin.x, at.y - origin.y, at.x - origin.x + size.right,
                at.y - origin.y + size.bottom};
    }

    // Empty when the box's client shows the picture with its top-left corner at the picture
    // box's, cut at the picture box's edges, and the box's background everywhere else the
    // picture would reach; otherwise the first pixel that is wrong.
    std::string pictureDifference() const {
        const platform::BmpImage picture = StartupPicture();
        // An empty or wrongly sized picture has to end here: with no rows or columns the first
        // loop would compare nothing and could not fail.
        if (picture.width != 156 || picture.height != 113)
            return "the picture resource is not 156 x 113";
        const platform::Image shown = platform::ClientImage(box());
        const RECT frame = pictureBoxInBox();
        // The dialog's own background, between its frame and the picture box.
        const std::uint32_t background = shown.at(1, 1);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const POINT at{frame.left + x, frame.top + y};
                // The picture may reach past the box's client area, where the captured image has
                // no pixel to compare.
                if (at.x >= shown.width || at.y >= shown.height)
                    continue;
                // In a picture box of 60 x 40, picture pixel (59, 39) is inside and must match the
                // picture, while (60, 39) is outside and must be background.
                const bool inside = at.x < frame.right && at.y < frame.bottom;
                const std::uint32_t expected = inside ? picture.at(x, y) : background;
                if (shown.at(at.x, at.y) != expected)
                    return "at picture (" + std::to_string(x) + ", " + std::to_string(y) +
                           (inside ? ") inside" : ") outside") + " the picture box";
            }
        // The rest of the picture box, past the picture, holds nothing of the program's.
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x)
                if ((x - frame.left >= picture.width || y - frame.top >= picture.height) &&
                    shown.at(x, y) != background)
                    return "past the picture at (" + std::to_string(x) + ", " + std::to_string(y) +
                           ")";
        return "";
    }
};

// ---- What closes the box -----------------------------------------------------------------

struct BoxInput {
    const char* what;
    // Takes the base fixture, which is all that is declared at this point; a row that needs key or
    // click casts to the fixture that runs it.
    std::function<void(StartupBox&, HWND box)> act;
};

// gtest finds this by the argument's type and names a failing row with it, instead of dumping the
// struct's bytes.
void PrintTo(const BoxInput& row, std::ostream* os) {
    *os << row.what;
}

// The using declarations make click and key public here, since the lambdas in the table are not
// members and could not call them otherwise.
class NotContinue : public StartupBox, public ::testing::WithParamInterface<BoxInput> {
  public:
    using StartupBox::click;
    using StartupBox::key;
};

// The steps are only queued here and take place inside run(). The input and its check are separate
// steps, so the program has handled the input before the box is looked at.
TEST_P(NotContinue, LeavesTheBoxOpen) {
    then([this] {
        ASSERT_TRUE(boxOpen());
        GetParam().act(*this, box());
    });
    then([this] {
        EXPECT_TRUE(boxOpen()) << GetParam().what;
        EXPECT_FALSE(IsWindowVisible(mainWindow()));
        EXPECT_EQ(lpBaseFont0, nullptr) << "the glyph store waits for the box";
        // Shows that the box still answers after the ignored input, and lets the program go on to
        // its main window so that it can be closed.
        clickItem(box(), IDD_CONTINUE);
    });
    then([this] {
        EXPECT_TRUE(IsWindowVisible(mainWindow())) << "Continue still closes it";
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

// The cast in these rows holds only because NotContinue alone is instantiated with them. The
// SendMessage rows hand the box a command id directly, with no control handle.
const BoxInput kOtherInputs[] = {
    BoxInput{"Escape", [](StartupBox& t, HWND) { static_cast<NotContinue&>(t).key(VK_ESCAPE); }},
    BoxInput{"IDCANCEL", [](StartupBox&, HWND box) { SendMessage(box, WM_COMMAND, IDCANCEL, 0); }},
    BoxInput{"IDOK", [](StartupBox&, HWND box) { SendMessage(box, WM_COMMAND, IDOK, 0); }},
    BoxInput{"the picture's id",
             [](StartupBox&, HWND box) { SendMessage(box, WM_COMMAND, IDD_PICTURE, 0); }},
    BoxInput{"a command from no control",
             [](StartupBox&, HWND box) { SendMessage(box, WM_COMMAND, 100, 0); }},
    BoxInput{"a click on the picture",
             [](StartupBox& t, HWND box) {
                 static_cast<NotContinue&>(t).click(GetDlgItem(box, IDD_PICTURE), {20, 20});
             }},
    BoxInput{"a letter", [](StartupBox& t, HWND) { static_cast<NotContinue&>(t).key('C'); }}};

INSTANTIATE_TEST_SUITE_P(Rows, NotContinue, ::testing::ValuesIn(kOtherInputs),
                         testing_support::CaseNames(kOtherInputs, &BoxInput::what));

struct ContinueBy {
    const char* what;
    std::function<void(StartupBox&, HWND box)> act;
    // Left false by the rows that do not name it.
    bool focusFirst = false; // Tab to the button, its one tab stop, in a step before
};

void PrintTo(const ContinueBy& row, std::ostream* os) {
    *os << row.what << (row.focusFirst ? " (Tab first)" : "");
}

class ContinueCloses : public StartupBox, public ::testing::WithParamInterface<ContinueBy> {
  public:
    using StartupBox::click;
    using StartupBox::key;
};

// Tab goes in a step of its own so that the focus has settled before the row's key is sent. With a
// single tab stop, Tab must come round to the same button.
TEST_P(ContinueCloses, TheBoxAndTheProgramGoesOn) {
    if (GetParam().focusFirst)
        then([this] { key(VK_TAB); });
    then([this] {
        ASSERT_TRUE(boxOpen());
        if (GetParam().focusFirst) {
            ASSERT_EQ(GetFocus(), GetDlgItem(box(), IDD_CONTINUE));
        }
        GetParam().act(*this, box());
    });
    then([this] {
        EXPECT_EQ(activeWindow(), mainWindow()) << GetParam().what;
        EXPECT_TRUE(IsWindowVisible(mainWindow()));
        // The box disables the main window while it is up, so closing it has to enable that window
        // again.
        EXPECT_TRUE(IsWindowEnabled(mainWindow()));
        // The counterpart of the null glyph store in NotContinue: once the box has closed, the
        // fonts are loaded.
        EXPECT_NE(lpBaseFont3, nullptr);
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

// The last two rows send the same key and differ only in focusFirst.
const ContinueBy kContinueInputs[] = {
    ContinueBy{"the mouse",
               [](StartupBox& t, HWND box) {
                   static_cast<ContinueCloses&>(t).click(GetDlgItem(box, IDD_CONTINUE));
               }},
    ContinueBy{"Enter",
               [](StartupBox& t, HWND) { static_cast<ContinueCloses&>(t).key(VK_RETURN); }},
    ContinueBy{"Space, the button having the focus as the box opens",
               [](StartupBox& t, HWND) { static_cast<ContinueCloses&>(t).key(VK_SPACE); }},
    ContinueBy{"Tab, then Space",
               [](StartupBox& t, HWND) { static_cast<ContinueCloses&>(t).key(VK_SPACE); }, true}};

INSTANTIATE_TEST_SUITE_P(Rows, ContinueCloses, ::testing::ValuesIn(kContinueInputs),
                         testing_support::CaseNames(kContinueInputs, &ContinueBy::what));

// ---- The picture -------------------------------------------------------------------------

TEST_F(StartupBox, ShowsThePictureAtThePictureBoxCornerAndNothingElseThere) {
    then([this] {
        ASSERT_TRUE(boxOpen());
        const RECT frame = pictureBoxInBox();
        // With the corner away from the client's origin on both axes, a picture drawn at (0, 0) of
        // the box cannot pass for one drawn at the picture box.
        EXPECT_GT(frame.left, 0);
        EXPECT_GT(frame.top, 0);
        EXPECT_EQ(pictureDifference(), "");
        key(VK_RETURN);
    });
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

TEST_F(StartupBox, ThePictureIsCutAtTheEdgesOfASmallerPictureBox) {
    then([this] {
        ASSERT_TRUE(boxOpen());
        const RECT frame = pictureBoxInBox();
        // Smaller than the picture both ways: the picture must stop at its edges.
        MoveWindow(GetDlgItem(box(), IDD_PICTURE), frame.left, frame.top, 60, 40, TRUE);
        // Erasing matters: columns 60 to 155 and rows 40 to 112 of the picture are already on the
        // box from its first paint, and must turn back to background.
        InvalidateRect(box(), nullptr, TRUE);
    });
    then([this] {
        const RECT frame = pictureBoxInBox();
        // Measured again after the move, since pictureDifference takes the cut from the client
        // size the picture box really has.
        ASSERT_EQ(frame.right - frame.left, 60);
        ASSERT_EQ(frame.bottom - frame.top, 40);
        EXPECT_EQ(pictureDifference(), "");
        key(VK_RETURN);
    });
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

TEST_F(StartupBox, EveryPaintDrawsThePictureAgain) {
    then([this] {
        ASSERT_TRUE(boxOpen());
        // Something covers the picture box, then uncovers it.
        const HWND hPicture = GetDlgItem(box(), IDD_PICTURE);
        // Drawn straight onto the picture box, outside any paint, so the black stays until
        // something invalidates it.
        const HDC hdc = GetDC(hPicture);
        // Only where the picture goes: what the picture box shows past it is the controls'.
        PatBlt(hdc, 0, 0, 156, 113, BLACKNESS);
        ReleaseDC(hPicture, hdc);
        // Proves that the comparison notices the damage; without it, the empty difference in the
        // next step could come from a check that sees nothing.
        EXPECT_NE(pictureDifference(), "") << "the picture is covered";
        // Uncovering invalidates the box and the picture box alike.
        InvalidateRect(box(), nullptr, TRUE);
        InvalidateRect(hPicture, nullptr, TRUE);
    });
    then([this] {
        EXPECT_EQ(pictureDifference(), "");
        backend().expose(platform::NativeWindowOf(box()));
    });
    then([this] {
        // What reaches the screen after an expose: the picture where the picture box is.
        const platform::BmpImage picture = StartupPicture();
        POINT at{0, 0};
        ClientToScreen(GetDlgItem(box(), IDD_PICTURE), &at);
        const platform::Image screen = backend().screen();
        int wrong = 0;
        // Every picture pixel is expected on the screen, so this relies on the picture box having
        // its full size. An empty picture would count no wrong pixels, but pictureDifference has
        // ruled that out in the step before.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                wrong += screen.at(at.x + x, at.y + y) != picture.at(x, y);
        EXPECT_EQ(wrong, 0);
        key(VK_RETURN);
    });
    then([this] { platform::RequestClose(backend(), mainWindow()); });
    EXPECT_EQ(run(), 0);
}

// The later steps capture the text and path by reference, which holds because run() carries them
// out before this function returns.
TEST_F(StartupBox, AboutShowsTheSameBoxOverAnOpenDocumentAndLeavesIt) {
    program_testing::KnownText text;
    for (int n = 0; n < 60; ++n)
        text.line(program_testing::Joined({{"\xB5\xDA"},
                                           program_testing::Letters(std::to_string(n)),
                                           {"\xD5\xC2", " ", "\xC4\xE3", "\xBA\xC3"}}));
    const std::string path = dir.write("novel.gb", text.bytes());
    startAndOpenTheDialog();
    then([this] {
        // Typed without the extension; the last step checks that novel.gb is the file that was
        // opened.
        retype("novel");
        key(VK_RETURN);
    });
    then([this] { WheelClient(backend(), mainWindow(), {50, 50}, -1); });
    then([&] {
        ASSERT_EQ(FileOpen, 1);
        // One notch of the wheel moves three lines. A top line other than 0 lets the later checks
        // tell a view left alone from one that was reset.
        ASSERT_EQ(nTopLine, 3);
        chooseAbout();
    });
    then([&] {
        ASSERT_TRUE(boxOpen());
        EXPECT_TRUE(GetDlgItem(box(), -1)) << "the icon";
        EXPECT_EQ(pictureDifference(), "");
        EXPECT_FALSE(IsWindowEnabled(mainWindow()));
        EXPECT_EQ(differenceFromText(text, 3), "") << "the document still shows under the box";
        key(VK_ESCAPE);
    });
    then([&] {
        ASSERT_TRUE(boxOpen()) << "Escape does not close it here either";
        key(VK_RETURN);
    });
    then([&] {
        EXPECT_EQ(activeWindow(), mainWindow());
        EXPECT_EQ(FileOpen, 1);
        // Compared with the canonical path, so a link in the temporary folder's path does not
        // count as a difference.
        EXPECT_EQ(std::string(FileName), std::filesystem::canonical(path).string());
        EXPECT_EQ(nTopLine, 3);
        EXPECT_EQ(differenceFromText(text, 3), "");
        platform::RequestClose(backend(), mainWindow());
    });
    EXPECT_EQ(run(), 0);
}

} // namespace
