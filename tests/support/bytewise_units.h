// The units of a text read a byte at a time, in each reading of a file, written apart from the
// layout: what the layout's tests and its fuzzer hold the line table to.
//
// GB2312: a byte of 0xA1 or more, or a CR, takes the byte after it (a CR into a line end), and
// with LF line ends an LF is a line end too, and a CR takes only an LF; a unit cut off by the
// end counts for nothing.
// UTF-8: a valid character is one unit (decoded, then held to the shortest form, the surrogates
// and U+10FFFF), CR LF, LF and CR are line ends, and every other byte is a unit of its own.
// GBK: 81-FE takes 40-FE but 7F, or digit, 81-FE, digit; Big5: 81-FE takes 40-7E or A1-FE;
// UTF-16: two bytes a code unit, a high and a low surrogate one unit, CR LF as code units one
// line end, a last odd byte a unit. In these, as in UTF-8, CR LF, LF and CR end lines and
// anything else is a unit of its own.
#pragma once

#include "text/textreading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ByteWiseUnit {
    std::size_t length; // 0 when the text ends before it
    bool lineEnd;
};

inline bool ByteWiseUtf8(TEXTREADING reading) {
    return reading == READ_UTF8 || reading == READ_UTF8_MARKED;
}

inline bool ByteWiseUtf16(TEXTREADING reading) {
    return reading == READ_UTF16LE || reading == READ_UTF16LE_MARKED || reading == READ_UTF16BE ||
           reading == READ_UTF16BE_MARKED;
}

// The bytes at the start of the file that are no part of the text.
inline std::size_t ByteWiseTextStart(TEXTREADING reading) {
    switch (reading) {
    case READ_UTF8_MARKED:
        return 3;
    case READ_GBK_MARKED:
        return 4;
    case READ_UTF16LE_MARKED:
    case READ_UTF16BE_MARKED:
        return 2;
    default:
        return 0;
    }
}

// The code unit of UTF-16 at p.
inline unsigned ByteWiseCodeUnit(TEXTREADING reading, const unsigned char* p) {
    const bool bigEnd = reading == READ_UTF16BE || reading == READ_UTF16BE_MARKED;
    return bigEnd ? p[0] * 256u + p[1] : p[1] * 256u + p[0];
}

inline ByteWiseUnit ByteWiseUtf16UnitAt(TEXTREADING reading, const unsigned char* text,
                                        std::size_t size, std::size_t at) {
    if (at + 2 > size)
        return {1, false};
    const unsigned unit = ByteWiseCodeUnit(reading, text + at);
    const bool another = at + 4 <= size;
    const unsigned next = another ? ByteWiseCodeUnit(reading, text + at + 2) : 0;
    if (unit == 0x0D)
        return {next == 0x0A ? 4u : 2u, true};
    if (unit == 0x0A)
        return {2, true};
    if (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000)
        return {4, false};
    return {2, false};
}

// GBK / GB18030 and Big5.
inline std::size_t ByteWiseLeadLength(TEXTREADING reading, const unsigned char* text,
                                      std::size_t size, std::size_t at) {
    auto in = [&](std::size_t i, unsigned low, unsigned high) {
        return i < size && text[i] >= low && text[i] <= high;
    };
    if (!in(at, 0x81, 0xFE))
        return 1;
    if (reading == READ_BIG5)
        return in(at + 1, 0x40, 0x7E) || in(at + 1, 0xA1, 0xFE) ? 2 : 1;
    if (in(at + 1, 0x40, 0xFE) && text[at + 1] != 0x7F)
        return 2;
    return in(at + 1, '0', '9') && in(at + 2, 0x81, 0xFE) && in(at + 3, '0', '9') ? 4 : 1;
}

// The length of the valid UTF-8 character at p, with `left` bytes there, and the character in
// *decoded; 0 for none.
inline std::size_t ByteWiseUtf8Length(const unsigned char* p, std::size_t left,
                                      char32_t* decoded = nullptr) {
    const unsigned lead = p[0];
    std::size_t length;
    char32_t ch;
    if (decoded != nullptr)
        *decoded = lead;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2, ch = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, ch = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, ch = lead & 0x07;
    else
        return 0;
    if (left < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        ch = ch << 6 | (p[i] & 0x3F);
    }
    static const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < shortest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    if (decoded != nullptr)
        *decoded = ch;
    return length;
}

// The characters on either side of the narrow second bytes the shortest form, the surrogates and
// U+10FFFF leave after E0, ED, F0 and F4: valid, then not, for each lead in turn.
inline const std::vector<std::string> kByteWiseUtf8Edges = {
    "\xE0\xA0\x80",     "\xE0\x9F\xBF",     "\xED\x9F\xBF",     "\xED\xA0\x80",
    "\xF0\x90\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x90\x80\x80"};

inline ByteWiseUnit ByteWiseUnitAt(TEXTREADING reading, const unsigned char* text, std::size_t size,
                                   std::size_t at) {
    const unsigned byte = text[at];
    if (ByteWiseUtf16(reading))
        return ByteWiseUtf16UnitAt(reading, text, size, at);
    const bool wide = reading == READ_GBK || reading == READ_GBK_MARKED || reading == READ_BIG5;
    if (ByteWiseUtf8(reading) || wide || (reading == READ_GB2312_LF && byte == 0x0D)) {
        if (byte == 0x0D)
            return {at + 1 < size && text[at + 1] == 0x0A ? 2u : 1u, true};
        if (byte == 0x0A)
            return {1, true};
        if (wide)
            return {ByteWiseLeadLength(reading, text, size, at), false};
        const std::size_t length = ByteWiseUtf8Length(text + at, size - at);
        return {length > 0 ? length : 1, false};
    }
    const std::size_t length = byte >= 0xA1 || byte == 0x0D ? 2 : 1;
    if (at + length > size)
        return {0, false};
    return {length, byte == 0x0D || (reading == READ_GB2312_LF && byte == 0x0A)};
}

// The layout read byte by byte, as the rules of the text format say it: in GB2312 a lead byte
// takes the byte after it into one character, a CR takes it into a line end; in the other
// readings as their own rules say (bytewise_units.h); and a screen line breaks after its W-th
// character and after each line end. A unit cut off by the end counts for nothing.
inline std::vector<std::int32_t> ByteWiseTable(const std::string& text, int charsPerLine,
                                               TEXTREADING reading = READ_GB2312) {
    const int width = charsPerLine > 1 ? charsPerLine : 1;
    std::vector<std::int32_t> table{0};
    const std::size_t size = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int chars = 0;
    for (std::size_t at = ByteWiseTextStart(reading); at < size;) {
        const ByteWiseUnit unit = ByteWiseUnitAt(reading, bytes, size, at);
        if (unit.length == 0)
            break;
        at += unit.length;
        if (unit.lineEnd || ++chars == width) {
            table.push_back(static_cast<std::int32_t>(at));
            chars = 0;
        }
    }
    return table;
}

} // namespace testing_support
