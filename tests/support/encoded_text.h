// UTF-8 text in another encoding, converted by the system's iconv: the texts of the readings'
// tests, written as any other program would write them.
#pragma once

#include <iconv.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace testing_support {

// The UTF-8 text in the encoding (as iconv names it), or nothing when the encoding cannot hold
// all of it.
inline std::optional<std::string> EncodedText(const std::string& utf8, const char* encoding) {
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv has no ") + encoding);
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const bool whole =
        iconv(converter, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!whole)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// The one character the bytes are in the encoding (as iconv names it); U+FFFD when they are
// none, or more than one.
inline char32_t DecodedCharacter(const std::string& bytes, const char* encoding) {
    const iconv_t converter = iconv_open("UTF-32LE", encoding);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv has no ") + encoding);
    unsigned char out[8] = {};
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* put = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    const bool whole =
        iconv(converter, &in, &inLeft, &put, &outLeft) != static_cast<std::size_t>(-1) &&
        inLeft == 0 && sizeof out - outLeft == 4;
    iconv_close(converter);
    return whole ? static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24)
                 : U'\uFFFD';
}

} // namespace testing_support
