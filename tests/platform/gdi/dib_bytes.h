// Hand-made BMP and ICO bytes for the tests of their readers: headers written field by field,
// pixel rows given by the test exactly as they are stored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dib_bytes {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
inline void set32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// A 40-byte BITMAPINFOHEADER; `storedHeight` is the biHeight field as it is written.
inline Bytes infoHeader(std::int32_t width, std::int32_t storedHeight, int bitCount,
                        std::uint32_t coloursUsed = 0) {
    Bytes out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(storedHeight));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bitCount));
    put32(out, 0); // uncompressed
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, coloursUsed);
    put32(out, 0);
    return out;
}

// Colours given as 0xRRGGBB, stored blue, green, red, reserved.
inline Bytes colourTable(std::initializer_list<std::uint32_t> colours) {
    Bytes out;
    for (const std::uint32_t colour : colours)
        put32(out, colour & 0x00FFFFFF);
    return out;
}

// The 16 standard colours in their usual order.
inline Bytes standardColours() {
    return colourTable({0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                        0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF,
                        0x00FFFF, 0xFFFFFF});
}

// A BMP file: file header, `info` (header and colour table) and then `pixels`, `gap` bytes
// after the table.
inline Bytes bmpFile(const Bytes& info, const Bytes& pixels, std::uint32_t gap = 0) {
    Bytes out{'B', 'M'};
    const auto pixelsAt = static_cast<std::uint32_t>(14 + info.size() + gap);
    put32(out, pixelsAt + static_cast<std::uint32_t>(pixels.size()));
    put32(out, 0);
    put32(out, pixelsAt);
    append(out, info);
    out.resize(pixelsAt, 0xAB);
    append(out, pixels);
    return out;
}

struct IconEntry {
    int width, height, bitCount;
    Bytes image; // header, colour table, colour rows and mask rows
};

// An ICO file of the given images, laid out one after the other behind the directory.
inline Bytes icoFile(const std::vector<IconEntry>& entries) {
    Bytes out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    auto imageAt = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const auto& entry : entries) {
        out.push_back(static_cast<std::uint8_t>(entry.width));
        out.push_back(static_cast<std::uint8_t>(entry.height));
        out.push_back(entry.bitCount <= 4 ? static_cast<std::uint8_t>(1 << entry.bitCount) : 0);
        out.push_back(0);
        put16(out, 1);
        put16(out, static_cast<std::uint32_t>(entry.bitCount));
        put32(out, static_cast<std::uint32_t>(entry.image.size()));
        put32(out, imageAt);
        imageAt += static_cast<std::uint32_t>(entry.image.size());
    }
    for (const auto& entry : entries)
        append(out, entry.image);
    return out;
}

} // namespace dib_bytes
