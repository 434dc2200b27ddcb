// Writes the characters of every GBK / GB18030 and Big5 code as C++ tables, decoded by the
// system's iconv one code at a time when the program is built, as make_gbcode_table does for
// GB2312: the double-byte codes of both (lead 0x81 to 0xFE, second byte 0x40 to 0xFE), and
// GB18030's four-byte codes of the Basic Multilingual Plane, 81 30 81 30 to 84 31 A4 39.
//
//     make_widecode_table OUT.cpp
#include <cstdio>
#include <iconv.h>

namespace {

// The one UTF-16 unit the bytes decode to, or U+FFFD for bytes that are no character or more
// than one.
unsigned Decode(iconv_t converter, const unsigned char* bytes, std::size_t count) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char code[4];
    for (std::size_t i = 0; i < count; i++)
        code[i] = static_cast<char>(bytes[i]);
    char16_t decoded[4] = {};
    char* in = code;
    std::size_t inLeft = count;
    char* out = reinterpret_cast<char*>(decoded);
    std::size_t outLeft = sizeof decoded;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof decoded - outLeft != sizeof(char16_t))
        return 0xFFFD;
    const unsigned unit = decoded[0];
    return unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit;
}

// One value and the separator before it: twelve to a line.
void PutUnit(FILE* out, int i, unsigned unit) {
    std::fprintf(out, "%s0x%04X", i == 0 ? "" : (i % 12 == 0 ? ",\n    " : ", "), unit);
}

bool WriteDoubleTable(FILE* out, const char* from, const char* name) {
    const iconv_t converter = iconv_open("UTF-16LE", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror(from);
        return false;
    }
    std::fprintf(out, "const char16_t %s[126][191] = {\n", name);
    for (int lead = 0x81; lead <= 0xFE; lead++) {
        std::fprintf(out, "    {");
        for (int second = 0x40; second <= 0xFE; second++) {
            const unsigned char code[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(second)};
            PutUnit(out, second - 0x40, second == 0x7F ? 0xFFFD : Decode(converter, code, 2));
        }
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");
    iconv_close(converter);
    return true;
}

bool WriteFourByteTable(FILE* out) {
    const iconv_t converter = iconv_open("UTF-16LE", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("GB18030");
        return false;
    }
    std::fprintf(out, "const char16_t wCharOfGbFour[39420] = {\n    ");
    for (int i = 0; i < 39420; i++) {
        const unsigned char code[4] = {static_cast<unsigned char>(0x81 + i / 12600),
                                       static_cast<unsigned char>(0x30 + i / 1260 % 10),
                                       static_cast<unsigned char>(0x81 + i / 10 % 126),
                                       static_cast<unsigned char>(0x30 + i % 10)};
        PutUnit(out, i, Decode(converter, code, 4));
    }
    std::fprintf(out, "};\n");
    iconv_close(converter);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_widecode_table OUT.cpp\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by tools/make_widecode_table from the system's GB18030 and BIG5 "
                      "decodings.\n#include \"text/widecode_table.h\"\n\n");
    const bool bWritten = WriteDoubleTable(out, "GB18030", "wCharOfGbk") &&
                          WriteDoubleTable(out, "BIG5", "wCharOfBig5") && WriteFourByteTable(out);
    if (std::fclose(out) != 0 || !bWritten) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
