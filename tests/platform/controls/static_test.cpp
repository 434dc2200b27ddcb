// The STATIC control: a label in the UI font with its mnemonic underlined, names drawn through
// the glyph store, a long text shortened from the left, the icon, and SS_USERITEM drawing
// nothing at all.
#include "platform/controls/static_control.h"
#include "platform/gdi/icon_image.h"
#include "platform/gdi/uifont.h"
#include "platform/resources/hanzi_glyphs.h"
#include "tests/platform/core/layer_fixture.h"

#include <string>
#include <vector>

namespace {

using layer_testing::kBlue;
using layer_testing::kWhite;

constexpr std::uint32_t kBlack = 0x000000;
constexpr int kLabelHeight = 20; // 10 dialog units

const platform::UiFont& font() {
    return platform::UiFont::fromResources();
}

// The text as the UI font draws it by itself, black on white from the top-left corner: what a
// left-aligned label must look like.
platform::Image reference(int width, int height, const std::string& text, int underline = -1,
                          int x = 0) {
    // Starting all white makes untouched pixels match the background a label is erased with, so a
    // whole-image comparison also catches stray ink.
    platform::Image image{
        width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, kWhite)};
    font().drawText({image.pixels.data(), width, height, width}, x, 0, text, kBlack,
                    {0, 0, width, height}, underline);
    return image;
}

// Where two images of one size differ, or empty.
std::string difference(const platform::Image& got, const platform::Image& want) {
    if (got.width != want.width || got.height != want.height)
        return "sizes differ";
    // The loops use the bounds of one image to read both, hence the size check first. They go row
    // by row, so the reported point is the leftmost difference in the topmost differing row.
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (got.at(x, y) != want.at(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

class StaticTest : public layer_testing::LayerTest {
  protected:
    // The base set-up has to come first, since it starts the layer in which the class is
    // registered and the parent created. The parent is shown before any static is made, because
    // children of a hidden window would not be painted.
    void SetUp() override {
        LayerTest::SetUp();
        ASSERT_TRUE(platform::RegisterStaticClass());
        parent_ = makeWindow(400, 200);
        ShowWindow(parent_, SW_SHOWNORMAL);
        pump();
    }

    HWND makeStatic(const char* text, DWORD style, int width, int height = kLabelHeight,
                    int id = 5) {
        const HWND hwnd =
            CreateWindow("static", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                         parent_, HMENU(static_cast<WORD>(id)), kProgramInstance, nullptr);
        // The first paint comes through the message loop, so the control is already drawn when the
        // caller reads its pixels.
        pump();
        return hwnd;
    }

    HWND parent() const { return parent_; }

  private:
    HWND parent_;
};

TEST_F(StaticTest, ALabelShowsItsTextWithTheMarkedCharacterUnderlined) {
    // The underline is an index into the shown text, not into the label with its marks: in "File
    // Name:" the N is character 5, and -1 means no underline. A doubled ampersand shows as one and
    // marks nothing, while SS_NOPREFIX leaves a single one standing as text.
    const struct {
        const char* label;
        std::string shown;
        int underline;
        DWORD style;
    } cases[] = {
        {"File &Name:", "File Name:", 5, SS_LEFT},
        {"&Directory:", "Directory:", 0, SS_LEFT},
        {"Tom && Jerry", "Tom & Jerry", -1, SS_LEFT},
        {"R&D &Lab", "RD Lab", 1, SS_LEFT}, // only the first mark underlines
        {"R&D", "R&D", -1, SS_LEFT | SS_NOPREFIX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const HWND label = makeStatic(c.label, c.style, 133);
        EXPECT_EQ(difference(platform::ClientImage(label),
                             reference(133, kLabelHeight, c.shown, c.underline)),
                  "");
        // Each label takes the same place in the parent, so the old one goes before the next is
        // made.
        DestroyWindow(label);
    }
}

TEST_F(StaticTest, ALabelWhoseLastCharacterJustFitsIsNotShortened) {
    // "Directory:" is 70 pixels of cells in a 67-pixel label; the colon's ink ends in time.
    const HWND label = makeStatic("&Directory:", SS_LEFT, 67);
    EXPECT_EQ(
        difference(platform::ClientImage(label), reference(67, kLabelHeight, "Directory:", 0)), "");
}

TEST_F(StaticTest, ATooLongTextShowsItsEndBehindAnEllipsis) {
    const std::string path = "/home/reader/books/classics/water-margin/chapter-one.gb";
    constexpr int kWidth = 172; // the directory display: 98 dialog units
    const HWND display = makeStatic(path.c_str(), SS_LEFT, kWidth, 24, 17);
    const platform::Image image = platform::ClientImage(display);

    // Three 2 x 2 dots on the baseline, like the font's full stop, then a blank column.
    const int dotTop = font().ascent() - 2;
    for (int x = 0; x < 10; ++x) {
        // Columns 0, 1, 3, 4, 6 and 7 carry ink; 2, 5 and 8 are gaps by the remainder, and 9 is
        // kept blank by the limit of 8.
        const bool ink = x % 3 != 2 && x < 8;
        for (int y = dotTop; y < dotTop + 2; ++y)
            EXPECT_EQ(image.at(x, y), ink ? kBlack : kWhite) << x << ", " << y;
    }
    // As many characters from the end as fit into the 162 pixels after the ellipsis: 7 pixels
    // each, the last one's blank columns allowed to fall outside.
    const platform::Image lastAlone = reference(7, font().charHeight(), "b");
    // Becomes the number of columns up to and including the last inked one of "b", the character
    // the path ends with.
    int lastInk = 0;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < font().charHeight(); ++y)
            if (lastAlone.at(x, y) == kBlack)
                lastInk = x + 1;
    // Of n characters all but the last need their full 7 pixels, so 7 * (n - 1) + lastInk must not
    // exceed 162. If lastInk were 6, then 156 / 7 gives 22 and n is 23, using 160 pixels; a 24th
    // would need 167.
    const std::size_t fitting = static_cast<std::size_t>((162 - lastInk) / 7 + 1);
    const std::string tail = path.substr(path.size() - fitting);
    // The tail is drawn from column 10, right behind the ellipsis, and compared from there on,
    // because this reference has no dots.
    const platform::Image want = reference(kWidth, 24, tail, -1, 10);
    for (int y = 0; y < 24; ++y)
        for (int x = 10; x < kWidth; ++x)
            ASSERT_EQ(image.at(x, y), want.at(x, y)) << "\"" << tail << "\" at " << x << ", " << y;
}

TEST_F(StaticTest, ANameIsDrawnWithTheGlyphStoreAndOddBytesReadably) {
    // "中" is GB2312 D6D0; the byte FF begins no UTF-8 character.
    const HWND name = makeStatic("\xE4\xB8\xAD\xFF", SS_LEFT | SS_NOPREFIX, 120);
    const platform::Image image = platform::ClientImage(name);
    const auto glyph = platform::glyphNumberOfCodePair(0xD6, 0xD0);
    ASSERT_TRUE(glyph);
    const auto bits = platform::hanziGlyph(*glyph);
    // Sixteen rows of two bytes; the loop below reads up to index 31.
    ASSERT_EQ(bits.size(), 32u);
    // The 16-pixel glyph is centred in the height of the font's characters.
    const int glyphTop = (font().charHeight() - 16) / 2;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            // The first byte of a row holds its left half and the highest bit is the leftmost
            // pixel: column 0 tests 0x8000, column 15 tests 1.
            const unsigned rowBits = (unsigned{bits[2 * row]} << 8) | bits[2 * row + 1];
            const bool ink = (rowBits & (0x8000u >> column)) != 0;
            ASSERT_EQ(image.at(column, glyphTop + row), ink ? kBlack : kWhite)
                << column << ", " << row;
        }
    // The stray byte is expected as four visible characters, a backslash and "xFF", in the UI font
    // just after the 16-pixel glyph.
    const platform::Image escaped = reference(120, kLabelHeight, "\\xFF", -1, 16);
    for (int y = 0; y < kLabelHeight; ++y)
        for (int x = 16; x < 120; ++x)
            ASSERT_EQ(image.at(x, y), escaped.at(x, y)) << x << ", " << y;
}

TEST_F(StaticTest, NewTextReplacesTheOld) {
    const HWND display = makeStatic("/old/place", SS_LEFT, 172, 24, 17);
    // The new text is shorter than the old, so the comparison fails if the rest of the old one is
    // not erased.
    SetWindowText(display, "/new");
    pump();
    EXPECT_EQ(difference(platform::ClientImage(display), reference(172, 24, "/new")), "");
}

TEST_F(StaticTest, ADisabledLabelIsGrey) {
    const HWND label = makeStatic("Name", SS_LEFT, 60);
    EnableWindow(label, FALSE);
    pump();
    const platform::Image want = reference(60, kLabelHeight, "Name");
    const platform::Image image = platform::ClientImage(label);
    // Every black pixel of the enabled look must be grey and every other one white, so the shape
    // of the text is checked along with its colour.
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
        ASSERT_EQ(image.pixels[i], want.pixels[i] == kBlack ? 0x808080u : kWhite) << i;
}

TEST_F(StaticTest, AnIconStaticDrawsTheIconItsTextNamesAtIconSize) {
    // The width asked for is 28, yet the client area must come out as 32 x 32: the icon decides
    // the size.
    const HWND icon = makeStatic("tavu", SS_ICON, 28, 32);
    RECT client;
    GetClientRect(icon, &client);
    EXPECT_EQ(client.right, 32);
    EXPECT_EQ(client.bottom, 32);

    const HICON loaded = LoadIcon(kProgramInstance, "tavu");
    ASSERT_NE(loaded, LoadIcon(nullptr, IDI_APPLICATION))
        << "the program's own icon, not the stand-in";
    const auto* image = platform::IconOf(loaded);
    ASSERT_NE(image, nullptr);
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t argb = image->pixels[static_cast<std::size_t>(y) * 32 + x];
            // Only fully opaque and fully transparent pixels have a colour known beforehand; those
            // in between are passed over.
            if ((argb >> 24) == 0xFF) {
                ++opaque;
                ASSERT_EQ(pixel(icon, x, y), argb & 0xFFFFFF) << x << ", " << y;
            } else if ((argb >> 24) == 0) {
                ASSERT_EQ(pixel(icon, x, y), kWhite) << x << ", " << y;
            }
        }
    // Without this an icon with no opaque pixel would pass with nothing of it compared.
    EXPECT_GT(opaque, 0);
}

TEST_F(StaticTest, AUserItemNeitherErasesNorPaints) {
    const HWND box = makeStatic("", SS_USERITEM, 100, 60);
    fillClient(box, RGB(0, 0, 255)); // what its owner drew
    layer_testing::Log().clear();
    // TRUE asks for the background to be erased as well, so blue that survives at both opposite
    // corners shows that neither step drew there.
    InvalidateRect(box, nullptr, TRUE);
    pump();
    EXPECT_EQ(pixel(box, 0, 0), kBlue);
    EXPECT_EQ(pixel(box, 99, 59), kBlue);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(box, &update, FALSE)) << "its paint validated it";
}

TEST_F(StaticTest, StaticsTellTheDialogManagerWhatTheyAre) {
    const HWND label = makeStatic("&Name", SS_LEFT, 60);
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

} // namespace
