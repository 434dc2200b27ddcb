/*
 * Converts text between GB2312 or UTF-8 and UTF-16 through iconv, behind the two Win32 conversion
 * calls. Each call opens a Converter for its direction, collects the whole result in a string and
 * adds a substitute wherever convert stops, then resumes behind the skipped input. Deliver hands
 * over the count or the complete copy, so no partial result reaches the caller's buffer.
 */
#include "files/winnls.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace {

const char* CodePageName(UINT codePage) {
    switch (codePage) {
    case CP_GB2312:
        return "GB2312";
    case CP_UTF8:
        return "UTF-8";
    default:
        return nullptr;
    }
}

// With the byte order named, iconv puts no byte order mark in front, which would add a unit to the
// counts.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor for a call, closed on every way out.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // As much of the input as converts; stops at the first sequence that does not, with errno
    // telling why (EILSEQ, EINVAL for one cut off at the end).
    bool convert(const char** in, std::size_t* inLeft, std::string* out) {
        char buffer[4096];
        while (*inLeft > 0) {
            char* next = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t done = iconv(cd_, const_cast<char**>(in), inLeft, &next, &room);
            out->append(buffer, static_cast<std::size_t>(next - buffer));
            // E2BIG only means the buffer is full: its bytes are already appended, so the loop
            // goes on. On other errors `in` and `inLeft` stay at the offending sequence for the
            // caller to skip.
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

// Counts in output units of `unit` bytes. A room of 0 asks for the size needed and leaves `to`
// alone; 5 units for a room of 4 give 0 and copy nothing.
int Deliver(const std::string& bytes, std::size_t unit, void* to, int room) {
    const auto count = static_cast<int>(bytes.size() / unit);
    if (room == 0)
        return count;
    if (count > room)
        return 0;
    std::memcpy(to, bytes.data(), bytes.size());
    return count;
}

} // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    const char* from = CodePageName(CodePage);
    if (from == nullptr || lpMultiByteStr == nullptr || cchWideChar < 0)
        return 0;
    // A negative length takes in the terminator, so "ab" yields 3 and the output ends in a null.
    std::size_t left =
        cbMultiByte < 0 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    Converter converter(kUtf16, from);
    if (!converter.ok())
        return 0;
    const char* in = lpMultiByteStr;
    std::string out;
    while (!converter.convert(&in, &left, &out)) {
        if ((dwFlags & MB_ERR_INVALID_CHARS) != 0)
            return 0;
        // One replacement for each byte skipped: the UTF-8 bytes 41 FF 42 become U+0041 U+FFFD
        // U+0042. A failed convert leaves at least one byte, so `left` cannot wrap.
        const char16_t replacement = u'\uFFFD';
        out.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
        ++in;
        --left;
    }
    return Deliver(out, sizeof(WCHAR), lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        BOOL* lpUsedDefaultChar) {
    const char* to = CodePageName(CodePage);
    if (to == nullptr || lpWideCharStr == nullptr || cbMultiByte < 0)
        return 0;
    std::size_t units = 0;
    if (cchWideChar < 0)
        while (lpWideCharStr[units++] != 0) {
        }
    else
        units = static_cast<std::size_t>(cchWideChar);
    std::size_t left = units * sizeof(WCHAR);
    Converter converter(to, kUtf16);
    if (!converter.ok())
        return 0;
    const char* in = reinterpret_cast<const char*>(lpWideCharStr);
    std::string out;
    if (lpUsedDefaultChar != nullptr)
        *lpUsedDefaultChar = FALSE;
    while (!converter.convert(&in, &left, &out)) {
        out += lpDefaultChar != nullptr ? lpDefaultChar : "?";
        if (lpUsedDefaultChar != nullptr)
            *lpUsedDefaultChar = TRUE;
        // Past the character without a code: a surrogate pair is one character.
        char16_t first = 0;
        std::memcpy(&first, in, std::min<std::size_t>(sizeof first, left));
        // U+1F600 is D83D DE00: its four bytes are skipped together and give one substitute.
        const std::size_t skip = first >= 0xD800 && first < 0xDC00 && left >= 4 ? 4 : 2;
        in += std::min(skip, left);
        left -= std::min(skip, left);
    }
    return Deliver(out, 1, lpMultiByteStr, cbMultiByte);
}
