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

} // namespace testing_support
