/*
 * Turns a UTF-8 character into its GB2312 code pair, the pair into a glyph number, and the number
 * into 32 bytes of bitmap. The number counts glyphs across four resources laid end to end, so the
 * row arithmetic and the resource sizes must agree on the total. The converter and the glyph store
 * are set up on first use and kept; without them the lookups come back empty.
 */
#include "resources/hanzi_glyphs.h"

#include "resources/resources.h"

#include <array>
#include <iconv.h>
#include <string>

namespace platform {

namespace {

constexpr int kCellsPerRow = 94;
// Rows 0xA8 to 0xAF have no glyphs, so the hanzi rows follow the symbol rows directly.
constexpr int kSkippedRowsGlyphs = 8 * kCellsPerRow;

class Gb2312Converter {
  public:
    Gb2312Converter() : descriptor_(::iconv_open("GB2312", "UTF-8")) {}
    ~Gb2312Converter() {
        if (usable())
            ::iconv_close(descriptor_);
    }
    // A copy would hold the same descriptor and close it a second time.
    Gb2312Converter(const Gb2312Converter&) = delete;
    Gb2312Converter& operator=(const Gb2312Converter&) = delete;

    // The GB2312 bytes of the character, or an empty string when it has none.
    std::string convert(std::string_view character) {
        if (!usable())
            return {};
        ::iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        std::string in(character);
        // A GB2312 character takes at most two bytes. Input that needs more than eight makes iconv
        // fail, and the result is then empty.
        std::array<char, 8> out{};
        char* inNext = in.data();
        char* outNext = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        if (::iconv(descriptor_, &inNext, &inLeft, &outNext, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0)
            return {};
        return std::string(out.data(), outNext);
    }

  private:
    bool usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t descriptor_;
};

// The four resources, each holding exactly its glyphs, as one store. A resource of another size
// is not trusted at all.
class GlyphBlobs {
  public:
    GlyphBlobs() {
        static constexpr const char* kNames[] = {"fontfile0", "fontfile1", "fontfile2",
                                                 "fontfile3"};
        static constexpr int kGlyphs[] = {1857, 1856, 1857, 1856};
        for (std::size_t i = 0; i < blobs_.size(); ++i) {
            // A missing resource needs no test of its own: its null handle passes through
            // LoadResource and LockResource and comes out as null bytes.
            const HRSRC info = FindResource(kProgramInstance, kNames[i], "CHINESEFONT");
            const auto* bytes = static_cast<const std::uint8_t*>(
                LockResource(LoadResource(kProgramInstance, info)));
            const std::size_t size = static_cast<std::size_t>(kGlyphs[i]) * kHanziGlyphBytes;
            if (bytes == nullptr || SizeofResource(kProgramInstance, info) != size)
                return;
            blobs_[i] = {bytes, size};
        }
        complete_ = true;
    }

    std::span<const std::uint8_t> glyph(int number) const {
        if (!complete_ || number < 0 || number >= kHanziGlyphCount)
            return {};
        auto offset = static_cast<std::size_t>(number) * kHanziGlyphBytes;
        // Glyph 1857 starts at byte 59424, which is the size of the first resource, so it becomes
        // offset 0 in the second. The sizes are whole numbers of glyphs, so none straddles two
        // resources.
        for (const auto& blob : blobs_) {
            if (offset < blob.size())
                return blob.subspan(offset, kHanziGlyphBytes);
            offset -= blob.size();
        }
        return {};
    }

  private:
    std::array<std::span<const std::uint8_t>, 4> blobs_;
    bool complete_ = false;
};

} // namespace

std::optional<int> glyphNumberOfCodePair(unsigned char row, unsigned char cell) {
    if (cell < 0xA1 || cell > 0xFE)
        return std::nullopt;
    // The first hanzi pair, 0xB0 0xA1, has index 15 * 94 = 1410; less the 752 skipped it is 658,
    // right after 657, the last of row 0xA7.
    const int index = (row - 0xA1) * kCellsPerRow + (cell - 0xA1);
    if (row >= 0xA1 && row <= 0xA7)
        return index;
    if (row >= 0xB0 && row <= 0xF7)
        return index - kSkippedRowsGlyphs;
    return std::nullopt;
}

std::optional<int> glyphNumberOfCharacter(std::string_view character) {
    static Gb2312Converter converter;
    const std::string code = converter.convert(character);
    // An ASCII character converts to a single byte and stops here.
    if (code.size() != 2)
        return std::nullopt;
    return glyphNumberOfCodePair(static_cast<unsigned char>(code[0]),
                                 static_cast<unsigned char>(code[1]));
}

std::span<const std::uint8_t> hanziGlyph(int glyphNumber) {
    static const GlyphBlobs blobs;
    return blobs.glyph(glyphNumber);
}

} // namespace platform
