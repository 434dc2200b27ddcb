// The committed startup picture and icon are what the tool draws, in the formats the startup box
// and the window class need.
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares the committed picture and icon with what the tool makes anew, then checks their bytes
// against the BMP and ICO layouts. readFile loads a file whole, field takes a number out of it,
// and expectInfoHeaderAndTable covers the part the two formats share. The tool's output goes to
// temporary folders, so the committed files are only read.
const std::filesystem::path kResources = std::filesystem::path(VANTREL_SOURCE_DIR) / "resources";
const std::string kTool = BUILT_PROGRAM("make_pictures");

// A file that cannot be opened comes back empty rather than as an error, so callers check for
// emptiness or size.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of 1 to 4 bytes, starting from its last byte: 34 12 becomes 0x12,
// then 0x1234. at() throws when the file is too short, which fails the test instead of reading
// past the end.
std::uint32_t field(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    return value;
}

// The 16 standard colours as the table stores them: blue, green, red, 0.
const Bytes kStandardTable = [] {
    // Written as 0xRRGGBB, so the low byte is blue and goes first: 0x800000, dark red, is stored
    // as 00 00 80 00. The 16 entries make 64 bytes.
    const std::uint32_t colours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    Bytes table;
    for (const std::uint32_t colour : colours)
        table.insert(table.end(),
                     {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                      static_cast<std::uint8_t>(colour >> 16), 0});
    return table;
}();

// The icon test also uses this for its directory, where `at` counts from the start of the file.
struct HeaderField {
    const char* name;
    std::size_t at; // from the start of the BITMAPINFOHEADER
    int size;
    std::uint32_t value;
};

// A 40-byte BITMAPINFOHEADER of 4 bits a pixel, uncompressed, every later field 0, followed by
// the standard table.
void expectInfoHeaderAndTable(const Bytes& file, std::size_t header, int width, int storedRows) {
    const HeaderField fields[] = {
        {"biSize", 0, 4, 40},
        {"biWidth", 4, 4, static_cast<std::uint32_t>(width)},
        {"biHeight", 8, 4, static_cast<std::uint32_t>(storedRows)},
        {"biPlanes", 12, 2, 1},
        {"biBitCount", 14, 2, 4},
        {"biCompression", 16, 4, 0},
        {"biSizeImage", 20, 4, 0},
        {"biXPelsPerMeter", 24, 4, 0},
        {"biYPelsPerMeter", 28, 4, 0},
        {"biClrUsed", 32, 4, 0},
        {"biClrImportant", 36, 4, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(field(file, header + f.at, f.size), f.value) << f.name;
    // The loop above has already read up to byte header + 39 through at(), so this position lies
    // within the file or at its end.
    const auto table = file.begin() + static_cast<long>(header + 40);
    ASSERT_GE(file.size(), header + 40 + kStandardTable.size());
    // Compared inside EXPECT_TRUE, so a failure prints the sentence below and not the bytes.
    EXPECT_TRUE(Bytes(table, table + static_cast<long>(kStandardTable.size())) == kStandardTable)
        << "the colour table is not the 16 standard colours in order";
}

TEST(Pictures, CommittedFilesAreWhatTheToolMakes) {
    testing_support::TempDir dir;
    const std::string command = kTool + " " + kResources.string() + " " + dir.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"initmsg.bmp", "tavu.ico"}) {
        const Bytes committed = readFile(kResources / name);
        // Two missing files would both read as empty and compare equal, so the committed one must
        // have content first.
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(readFile(dir.path() / name) == committed)
            << "resources/" << name << " differs from what the tool makes";
    }
}

TEST(Pictures, ToolFailsWithoutTheFontsItDrawsWith) {
    testing_support::TempDir empty, output;
    // The first argument is the folder the tool reads its fonts from; here it is an empty one.
    const std::string command =
        kTool + " " + empty.path().string() + " " + output.path().string() + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(output.path())) << "nothing half made is left";
}

TEST(Pictures, StartupPictureIsA156By113SixteenColourBmp) {
    const Bytes file = readFile(kResources / "initmsg.bmp");
    constexpr std::size_t kPixelsAt = 14 + 40 + 64;
    constexpr std::size_t kRowBytes = 80; // 156 pixels of 4 bits, padded to four bytes
    // 118 bytes of headers and table plus 113 rows of 80 make 9158. The exact size is asserted
    // first because the lines below index into the file.
    ASSERT_EQ(file.size(), kPixelsAt + kRowBytes * 113);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(field(file, 2, 4), file.size()) << "bfSize";
    EXPECT_EQ(field(file, 6, 4), 0u) << "bfReserved";
    EXPECT_EQ(field(file, 10, 4), kPixelsAt) << "bfOffBits";
    expectInfoHeaderAndTable(file, 14, 156, 113);
}

TEST(Pictures, IconIsOne32By32SixteenColourImageWithItsMask) {
    const Bytes file = readFile(kResources / "tavu.ico");
    constexpr std::size_t kImageAt = 6 + 16;
    // A row of 32 pixels takes 16 bytes at 4 bits and 4 bytes at 1 bit. Both are multiples of
    // four, so no padding is added.
    constexpr std::size_t kColourRows = 16 * 32, kMaskRows = 4 * 32;
    constexpr std::size_t kImageSize = 40 + 64 + kColourRows + kMaskRows;
    // 22 + 40 + 64 + 512 + 128 = 766 bytes.
    ASSERT_EQ(file.size(), kImageAt + kImageSize);
    const HeaderField directory[] = {
        {"idReserved", 0, 2, 0},
        {"idType", 2, 2, 1},
        {"idCount", 4, 2, 1},
        {"bWidth", 6, 1, 32},
        {"bHeight", 7, 1, 32},
        {"bColorCount", 8, 1, 16},
        {"bReserved", 9, 1, 0},
        {"wPlanes", 10, 2, 1},
        {"wBitCount", 12, 2, 4},
        {"dwBytesInRes", 14, 4, kImageSize},
        {"dwImageOffset", 18, 4, kImageAt},
    };
    for (const auto& f : directory)
        EXPECT_EQ(field(file, f.at, f.size), f.value) << f.name;
    // The height is 64 for a 32-row icon because an icon's header counts the colour rows and the
    // mask rows together.
    expectInfoHeaderAndTable(file, kImageAt, 32, 64);

    // Where the mask lets the background through, the colour must be black (index 0): the
    // colour rows are combined with the screen by exclusive or.
    const std::size_t colours = kImageAt + 40 + 64, mask = colours + kColourRows;
    int transparent = 0;
    for (std::size_t row = 0; row < 32; ++row)
        for (std::size_t x = 0; x < 32; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's second byte. A
            // clear bit means the icon covers the screen there, and any colour is allowed.
            if (!(file[mask + row * 4 + x / 8] & (0x80 >> (x % 8))))
                continue;
            ++transparent;
            // One byte holds two pixels, the left one in the high half: x = 5 is the low half of
            // byte 2. Colour and mask rows are stored in the same order, so one row number serves
            // both.
            const std::uint8_t pair = file[colours + row * 16 + x / 2];
            EXPECT_EQ(x % 2 == 0 ? pair >> 4 : pair & 0x0F, 0) << "at " << x << ", row " << row;
        }
    EXPECT_GT(transparent, 0) << "the mask is empty";
    EXPECT_LT(transparent, 32 * 32) << "the mask hides everything";
}

} // namespace
