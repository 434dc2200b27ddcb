// MessageBox: a modal box over its owner that any of OK, Enter, Escape or a close ends with IDOK,
// its caption bar, and its text (Chinese too) broken into lines that fit the box and the screen.
#include "platform/core/window.h"
#include "platform/dialogs/message_lines.h"
#include "platform/gdi/uifont.h"
#include "platform/resources/hanzi_glyphs.h"
#include "tests/platform/dialogs/dialog_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using dialog_testing::DialogTest;

// The UI font's cell, written out: every character of it is 7 pixels wide, a line 16 high.
constexpr int kCharWidth = 7;
// The picture holds its colours as 0xRRGGBB with blue in the low byte, not as the 0x00BBGGRR of a
// Win32 COLORREF.
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// The box as it stood while it ran.
struct SeenBox {
    // Names no window any more once seen() returns, which is why the rest is copied out while the
    // box runs.
    HWND box;
    RECT place{}; // on the screen, frame and caption included
    std::vector<std::string> lines;
    std::vector<RECT> linePlaces; // in the box's client area
    RECT okPlace{};
    std::optional<RECT> iconPlace; // the one child that is neither text nor OK
    RECT client{};
    // Added to a client coordinate, this gives the pixel in image, which takes in the frame and
    // caption.
    POINT clientInImage{}; // where the client area's origin is in the picture
    // Starts at the value the test rejects, so a step that never ran cannot pass for a default OK.
    bool okIsDefault = false;
    bool ownerEnabled = true;
    platform::Image image; // the box's native window
};

// MessageBox does not return until the box has ended, so a test hands step() its work first and
// makes the call after it. The work runs while that call is still waiting, so locals it captured
// by reference are alive.
class MessageBoxTest : public DialogTest {
  protected:
    // The last window of the bottom-to-top list is the topmost, which is the box while it is up.
    // The list must not be empty.
    static HWND topWindow(platform::HeadlessBackend& b) {
        return platform::WindowOfNative(b.windowsBottomToTop().back());
    }

    // Runs the box, looks at it, then presses Enter.
    SeenBox seen(const std::string& text, const char* caption = "Vantrel", UINT type = MB_OK) {
        SeenBox box;
        step([&](platform::HeadlessBackend& b) {
            box.box = topWindow(b);
            GetWindowRect(box.box, &box.place);
            GetClientRect(box.box, &box.client);
            box.clientInImage = platform::ClientToNative(box.box, {0, 0}).value_or(POINT{});
            box.ownerEnabled = IsWindowEnabled(owner()) != FALSE;
            const HWND ok = GetDlgItem(box.box, IDOK);
            // Texts are taken in child order, and the tests read them as the lines from top to
            // bottom. OK is skipped by its handle, a STATIC counts as a line, and whatever else
            // turns up must be the single icon.
            for (const HWND control : platform::WindowOf(box.box)->children) {
                if (control == ok)
                    continue;
                if (platform::WindowOf(control)->windowClass->name != "STATIC") {
                    EXPECT_FALSE(box.iconPlace) << "one icon";
                    box.iconPlace = placeInDialog(control);
                    continue;
                }
                box.lines.push_back(platform::WindowOf(control)->text);
                box.linePlaces.push_back(placeInDialog(control));
            }
            box.okPlace = placeInDialog(ok);
            // DM_GETDEFID gives the default button's id in the low word and DC_HASDEFID in the
            // high one, so the whole result would not equal IDOK.
            box.okIsDefault = LOWORD(SendMessage(box.box, DM_GETDEFID, 0, 0)) == IDOK;
            const platform::NativeWindow native = platform::NativeWindowOf(box.box);
            const auto* record = b.record(native);
            box.image = {record->width, record->height, {}};
            // Copied row by row from the top, since the window is gone once the box ends. A pixel
            // the backend cannot give gets a value equal to none of the colours the tests look
            // for.
            for (int y = 0; y < record->height; ++y)
                for (int x = 0; x < record->width; ++x)
                    box.image.pixels.push_back(b.windowPixel(native, x, y).value_or(0xDEADBEEF));
            // Enter comes last because it ends the box, and everything above needs it alive.
            b.key(VK_RETURN);
        });
        EXPECT_EQ(MessageBox(owner(), text.c_str(), caption, type), IDOK);
        return box;
    }
};

TEST_F(MessageBoxTest, OkEnterEscapeAndACloseEachEndTheBoxWithIdok) {
    const struct {
        const char* how;
        std::function<void(platform::HeadlessBackend&, HWND box)> close;
    } cases[] = {
        {"Enter", [](platform::HeadlessBackend& b, HWND) { b.key(VK_RETURN); }},
        {"Escape", [](platform::HeadlessBackend& b, HWND) { b.key(VK_ESCAPE); }},
        {"a click on OK",
         [](platform::HeadlessBackend& b, HWND box) {
             const HWND ok = GetDlgItem(box, IDOK);
             RECT rect;
             GetClientRect(ok, &rect);
             // The middle of the button is turned from its own client coordinates into those of
             // the box's native window, because the click is sent to that window and not to the
             // button.
             const auto at = platform::ClientToNative(ok, {rect.right / 2, rect.bottom / 2});
             b.click(platform::NativeWindowOf(box), at->x, at->y);
         }},
        {"the window closed", [](platform::HeadlessBackend& b,
                                 HWND box) { b.requestClose(platform::NativeWindowOf(box)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const int beepsBefore = backend().beeps();
        HWND box;
        bool ownerEnabledDuring = true, shown = false;
        int beepsWhileShown = 0;
        step([&](platform::HeadlessBackend& b) {
            box = topWindow(b);
            shown = box != owner() && IsWindowVisible(box);
            ownerEnabledDuring = IsWindowEnabled(owner()) != FALSE;
            // Taken before the box is closed: one beep here and still one after the return mean
            // that it came with the box and none with its end.
            beepsWhileShown = b.beeps() - beepsBefore;
            c.close(b, box);
        });
        EXPECT_EQ(MessageBox(owner(), "Done.", "Vantrel", MB_ICONEXCLAMATION), IDOK);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(ownerEnabledDuring);
        EXPECT_EQ(beepsWhileShown, 1);
        EXPECT_EQ(backend().beeps() - beepsBefore, 1) << "one beep, as it showed";
        EXPECT_FALSE(IsWindow(box));
        EXPECT_TRUE(IsWindowEnabled(owner()));
        EXPECT_EQ(GetFocus(), owner());
        EXPECT_EQ(backend().stepsLeft(), 0u);
        EXPECT_EQ(backend().closeRequests(), 0) << "ended by the step, not by the script's end";
    }
}

TEST_F(MessageBoxTest, TheCaptionBarShowsTheCaptionInWhiteOnNavyCentredOverTheBox) {
    const SeenBox box = seen("Done.", "Vantrel");
    const int width = box.image.width;
    // The frame's outer black line, then the caption bar below the thick frame's band.
    EXPECT_EQ(box.image.at(0, 0), kBlack);
    int barTop = 0;
    while (barTop < 20 && box.image.at(width / 2, barTop) != kNavy)
        ++barTop;
    // The frame's navy band and the bar are parted by black lines: find the bar's own rows.
    int y = barTop;
    // Passes through the band to the black line below it; the row after that line is the bar's
    // first. With navy in rows 1 to 3 and black in row 4, the bar would begin at row 5.
    while (y < box.image.height && box.image.at(width / 2, y) != kBlack)
        ++y;
    barTop = y + 1; // the line inside the frame
    int barBottom = barTop;
    // Column 8 is the first one clear of the side strips that the colour check below lets off.
    // Only black stops the scan, so a white letter there would not cut the bar short.
    while (barBottom < box.image.height && box.image.at(8, barBottom) != kBlack)
        ++barBottom;
    ASSERT_GT(barBottom - barTop, 16) << "a bar of at least one line of the UI font";

    // Its white pixels are the caption as the UI font draws it.
    int left = width, right = -1, top = barBottom, bottom = -1;
    // Finds the smallest rectangle round the white pixels. The bounds start crossed, so with no
    // white at all right stays -1 and the check after the loop ends the test before they are used.
    // What is not white must be navy, except in the outer 8 columns on either side.
    for (int yy = barTop; yy < barBottom; ++yy)
        for (int x = 0; x < width; ++x)
            if (box.image.at(x, yy) == kWhite) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, yy), bottom = std::max(bottom, yy);
            } else {
                EXPECT_TRUE(box.image.at(x, yy) == kNavy || x < 8 || x >= width - 8)
                    << x << ", " << yy;
            }
    ASSERT_GE(right, 0) << "no caption drawn";
    // Compares the columns left free on each side: ink from 75 to 122 in a width of 200 leaves 75
    // and 77. A difference of one character is allowed, as letters need not fill their cells.
    EXPECT_LE(std::abs(left - (width - 1 - right)), kCharWidth) << "centred";
    const platform::UiFont& font = platform::UiFont::fromResources();
    const int textWidth = font.textWidth("Vantrel");
    // The same caption drawn alone on zeros, with 1 as its ink: 7 characters of 7 pixels make it
    // 49 wide, so 784 pixels in all.
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(textWidth) * 16, 0);
    font.drawText({drawn.data(), textWidth, 16, textWidth}, 0, 0, "Vantrel", 1,
                  {0, 0, textWidth, 16});
    int inkLeft = textWidth, inkTop = 16;
    for (int yy = 0; yy < 16; ++yy)
        for (int x = 0; x < textWidth; ++x)
            if (drawn[yy * textWidth + x])
                inkLeft = std::min(inkLeft, x), inkTop = std::min(inkTop, yy);
    int wrong = 0;
    for (int yy = 0; yy < 16; ++yy)
        for (int x = 0; x < textWidth; ++x) {
            // Lays the drawing's leftmost and topmost ink on that of the picture, so the place of
            // the text's cell in the bar need not be known. With ink first at column 1 of the
            // drawing and 75 of the picture, column x is compared with 74 + x.
            const int sx = left - inkLeft + x, sy = top - inkTop + yy;
            if (sx < width && sy < barBottom)
                wrong += (box.image.at(sx, sy) == kWhite) != (drawn[yy * textWidth + x] != 0);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MessageBoxTest, AShortTextIsOneLineAboveTheDefaultOkAndTheBoxIsCentredOverItsOwner) {
    const SeenBox box = seen("The selection is too long to copy.");
    ASSERT_EQ(box.lines, std::vector<std::string>{"The selection is too long to copy."});
    EXPECT_TRUE(box.okIsDefault);
    EXPECT_GE(box.okPlace.top, box.linePlaces[0].bottom) << "OK below the text";
    const RECT client = box.client;
    // The gap left of OK against the gap right of it; halving an odd remainder can make them
    // unequal, hence the 2 pixels.
    EXPECT_LE(std::abs(box.okPlace.left - (client.right - box.okPlace.right)), 2)
        << "in the middle";
    EXPECT_GE(box.linePlaces[0].right - box.linePlaces[0].left, 34 * kCharWidth)
        << "the whole line has room";
    RECT owned;
    GetWindowRect(owner(), &owned);
    POINT origin{0, 0};
    ClientToScreen(owner(), &origin);
    RECT ownerClient;
    GetClientRect(owner(), &ownerClient);
    const int ownerMiddleX = origin.x + ownerClient.right / 2;
    const int ownerMiddleY = origin.y + ownerClient.bottom / 2;
    EXPECT_LE(std::abs((box.place.left + box.place.right) / 2 - ownerMiddleX), 2);
    EXPECT_LE(std::abs((box.place.top + box.place.bottom) / 2 - ownerMiddleY), 2);
}

// MB_ICONEXCLAMATION puts the exclamation mark, yellow with black ink, left of the text and
// level with it; MB_OK shows the text alone.
TEST_F(MessageBoxTest, TheExclamationIconStandsLeftOfTheTextAndNoIconWithoutIt) {
    const SeenBox plain = seen("Done.", "Vantrel", MB_OK);
    EXPECT_FALSE(plain.iconPlace);
    const SeenBox warned = seen("Done.", "Vantrel", MB_ICONEXCLAMATION);
    ASSERT_TRUE(warned.iconPlace);
    const RECT icon = *warned.iconPlace;
    EXPECT_GE(icon.right - icon.left, 32);
    EXPECT_GE(icon.bottom - icon.top, 32);
    ASSERT_EQ(warned.linePlaces.size(), 1u);
    EXPECT_GT(warned.linePlaces[0].left, icon.right) << "the text beside the icon";
    // Level means that the two overlap in height: the text starts above the icon's bottom and ends
    // below its top.
    EXPECT_LT(warned.linePlaces[0].top, icon.bottom);
    EXPECT_GT(warned.linePlaces[0].bottom, icon.top);
    EXPECT_GE(warned.okPlace.top, icon.bottom) << "OK below the icon";
    int yellow = 0, ink = 0;
    for (int y = icon.top; y < icon.top + 32; ++y)
        for (int x = icon.left; x < icon.left + 32; ++x) {
            const std::uint32_t pixel =
                warned.image.at(warned.clientInImage.x + x, warned.clientInImage.y + y);
            yellow += pixel == 0xFFFF00;
            ink += pixel == kBlack;
        }
    EXPECT_GT(yellow, 300);
    EXPECT_GT(ink, 50);
    EXPECT_GT(warned.place.right - warned.place.left, plain.place.right - plain.place.left);
}

TEST_F(MessageBoxTest, ALongTextIsWrappedAtSpacesIntoLinesThatFitTheBox) {
    std::string text;
    // word0 to word39 with single spaces make 269 characters. Four lines of 60 and the three
    // spaces lost between them account for only 243, so a right wrapping has at least five lines.
    for (int i = 0; i < 40; ++i)
        text += (i ? " word" : "word") + std::to_string(i);
    const SeenBox box = seen(text);
    ASSERT_GT(box.lines.size(), 2u);
    std::string joined;
    const RECT client = box.client;
    for (std::size_t i = 0; i < box.lines.size(); ++i) {
        SCOPED_TRACE(box.lines[i]);
        // Puts one space back for each break, so the result equals the text only if no word was
        // cut and each break took exactly one space away.
        joined += (i ? " " : "") + box.lines[i];
        EXPECT_LE(static_cast<int>(box.lines[i].size()) * kCharWidth,
                  box.linePlaces[i].right - box.linePlaces[i].left);
        EXPECT_LE(box.linePlaces[i].right, client.right);
        EXPECT_LE(static_cast<int>(box.lines[i].size()), 60) << "no wider than reads well";
        if (i > 0) {
            EXPECT_EQ(box.linePlaces[i].top, box.linePlaces[i - 1].bottom) << "one under another";
        }
    }
    EXPECT_EQ(joined, text) << "nothing lost, broken only at spaces";
    EXPECT_GE(box.okPlace.top, box.linePlaces.back().bottom);
    EXPECT_LE(box.okPlace.bottom, client.bottom);
}

TEST_F(MessageBoxTest, ATextTallerThanTheScreenStopsInDotsAndTheBoxStaysOnTheScreen) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    const SeenBox box = seen(text);
    EXPECT_GE(box.place.top, 0);
    EXPECT_LE(box.place.bottom, backend().screenHeight());
    // The fixed index and back() below rely on there being this many lines.
    ASSERT_GT(box.lines.size(), 10u);
    EXPECT_LT(box.lines.size(), 200u);
    EXPECT_EQ(box.lines[3], "line 3");
    const std::string& last = box.lines.back();
    EXPECT_EQ(last.substr(last.size() - 3), "...") << last;
    const RECT client = box.client;
    EXPECT_LE(box.okPlace.bottom, client.bottom) << "OK still in the box";
}

TEST_F(MessageBoxTest, ChineseTextIsDrawnFromTheGlyphStore) {
    const std::string text = "\xE6\x89\xBE\xE4\xB8\x8D\xE5\x88\xB0"; // 找不到
    const SeenBox box = seen(text);
    ASSERT_EQ(box.lines, std::vector<std::string>{text});
    for (int i = 0; i < 3; ++i) {
        // Each of these characters takes three bytes in UTF-8, so character i starts at byte 3 *
        // i, while in the picture it starts 16 * i pixels from the line's left.
        const auto glyph = platform::glyphNumberOfCharacter(text.substr(3 * i, 3));
        ASSERT_TRUE(glyph);
        const auto bits = platform::hanziGlyph(*glyph);
        ASSERT_EQ(bits.size(), 32u);
        const POINT at{box.clientInImage.x + box.linePlaces[0].left + 16 * i,
                       box.clientInImage.y + box.linePlaces[0].top};
        int wrong = 0, ink = 0;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) {
                // Two bytes make a row, the first for its left half, and the highest bit is the
                // leftmost pixel. Column 9 is thus bit 6 of the second byte, shifted up to 0x8000.
                const bool set = ((bits[2 * row] << 8 | bits[2 * row + 1]) << column) & 0x8000;
                ink += set;
                wrong += set != (box.image.at(at.x + column, at.y + row) == kBlack);
            }
        // Without this, an empty glyph would match a blank area and pass.
        EXPECT_GT(ink, 20);
        EXPECT_EQ(wrong, 0) << "character " << i;
    }
}

struct LinesCase {
    const char* what;
    std::string text;
    int widthInCharacters;
    int mostLines;
    std::vector<std::string> lines;
};

// Calls MessageLines directly, without a window. "alpha beta" takes exactly 70 pixels and still
// fits 70; a second Chinese character after "ab" would need 46 of 42 and so opens the next line.
// For the dots "bbbb" is cut to two letters, since 2 + 3 characters fill the 5 allowed.
TEST(MessageLines, BreakTheTextWhereAReaderExpects) {
    const std::string zhao = "\xE6\x89\xBE", bu = "\xE4\xB8\x8D", dao = "\xE5\x88\xB0";
    const LinesCase cases[] = {
        {"a line that fits stays whole", "alpha beta", 10, 9, {"alpha beta"}},
        {"a break at the last space that fits", "alpha beta gamma", 10, 9, {"alpha beta", "gamma"}},
        {"the spaces at a break go", "aaaa    bbbb", 5, 9, {"aaaa", "bbbb"}},
        {"a word wider than a line is cut", "abcdefghijklmnop", 10, 9, {"abcdefghij", "klmnop"}},
        {"a word after a short one is cut only past its own line",
         "ab abcdefghijkl",
         10,
         9,
         {"ab", "abcdefghij", "kl"}},
        {"LF, CR LF and CR end lines",
         "one\ntwo\r\nthree\rfour",
         10,
         9,
         {"one", "two", "three", "four"}},
        {"an empty line stays", "one\n\ntwo", 10, 9, {"one", "", "two"}},
        // Each Chinese character is 16 pixels: "ab" and one of them take 30 of 42.
        {"Chinese breaks between any two characters",
         "ab" + zhao + bu + dao,
         6,
         9,
         {"ab" + zhao, bu + dao}},
        {"past the most lines the last ends in dots", "aaaa bbbb cccc", 5, 2, {"aaaa", "bb..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::MessageLines(c.text, c.widthInCharacters * kCharWidth, c.mostLines),
                  c.lines);
    }
}

} // namespace
