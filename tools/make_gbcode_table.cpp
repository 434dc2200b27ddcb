// Writes the character of every GB2312 code as C++ tables, decoded by the system's iconv one
// code at a time, so that the program finds its code table made and no process pays for opening
// the converter and decoding 7445 codes when it first draws or copies a character: the
// character's UTF-16 unit, and its UTF-8 packed (text/packedutf8.h) for Copy.
//
//     make_gbcode_table OUT.cpp
#include "text/packedutf8.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <initializer_list>

namespace {

constexpr int kCodeBytes = 0xFE - 0xA1 + 1;

// The one UTF-16 unit the code decodes to, or U+FFFD for a code that is no character or more than
// one. Every GB2312 character lies below U+10000.
unsigned Decode(iconv_t converter, unsigned char row, unsigned char cell) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char code[2] = {static_cast<char>(row), static_cast<char>(cell)};
    char16_t decoded[4] = {};
    char* in = code;
    std::size_t inLeft = sizeof code;
    char* out = reinterpret_cast<char*>(decoded);
    std::size_t outLeft = sizeof decoded;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof decoded - outLeft != sizeof(char16_t))
        return 0xFFFD;
    return decoded[0];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gbcode_table OUT.cpp\n");
        return 2;
    }
    const iconv_t converter = iconv_open("UTF-16LE", "GB2312");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("make_gbcode_table: iconv_open GB2312");
        return 1;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    static unsigned units[kCodeBytes][kCodeBytes];
    for (int i = 0; i < kCodeBytes; i++)
        for (int j = 0; j < kCodeBytes; j++)
            units[i][j] = Decode(converter, static_cast<unsigned char>(0xA1 + i),
                                 static_cast<unsigned char>(0xA1 + j));
    std::fprintf(out, "// Made by tools/make_gbcode_table from the system's GB2312 decoding.\n"
                      "#include \"text/gbcode_table.h\"\n");
    for (const bool utf8 : {false, true}) {
        std::fprintf(out, utf8 ? "\nconst std::uint32_t dwUtf8OfCode[94][94] = {\n"
                               : "\nconst char16_t wCharOfCode[94][94] = {\n");
        for (int i = 0; i < kCodeBytes; i++) {
            std::fprintf(out, "    {");
            for (int j = 0; j < kCodeBytes; j++)
                std::fprintf(out, "%s0x%0*X", j == 0 ? "" : (j % 12 == 0 ? ",\n     " : ", "),
                             utf8 ? 8 : 4, utf8 ? PackUtf8(units[i][j]) : units[i][j]);
            std::fprintf(out, "},\n");
        }
        std::fprintf(out, "};\n");
    }
    iconv_close(converter);
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
