// Writes the characters of every GBK / GB18030 and Big5 code as C++ tables, their UTF-16 units
// and their UTF-8 packed, decoded by the system's iconv one code at a time when the program is
// built, as make_gbcode_table does for GB2312: the double-byte codes of both (lead 0x81 to 0xFE,
// second byte 0x40 to 0xFE), and GB18030's four-byte codes of the Basic Multilingual Plane, 81 30
// 81 30 to 84 31 A4 39.
//
//     make_widecode_table OUT.cpp
#include "text/packedutf8.h"

#include <cstdio>
#include <iconv.h>
#include <initializer_list>
#include <vector>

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
void PutValue(FILE* out, int i, const char* format, unsigned value) {
    std::fputs(i == 0 ? "" : (i % 12 == 0 ? ",\n    " : ", "), out);
    std::fprintf(out, format, value);
}

// The decoded units as a table of UTF-16 units named `name`, and of their UTF-8 packed
// (text/packedutf8.h) named `utf8Name`, each of `shape` ("[126][191]") and one row a line.
void PutTables(FILE* out, const std::vector<unsigned>& units, int rowLength, const char* name,
               const char* utf8Name, const char* shape) {
    for (const bool utf8 : {false, true}) {
        std::fprintf(out, "const %s %s%s = {\n", utf8 ? "std::uint32_t" : "char16_t",
                     utf8 ? utf8Name : name, shape);
        const bool rows = rowLength < static_cast<int>(units.size());
        for (std::size_t i = 0; i < units.size(); i++) {
            const int column = static_cast<int>(i % static_cast<std::size_t>(rowLength));
            if (column == 0)
                std::fputs(rows ? "    {" : "    ", out);
            PutValue(out, column, utf8 ? "0x%08X" : "0x%04X", utf8 ? PackUtf8(units[i]) : units[i]);
            if (column == rowLength - 1)
                std::fputs(rows ? "},\n" : "\n", out);
        }
        std::fputs("};\n\n", out);
    }
}

bool WriteDoubleTables(FILE* out, const char* from, const char* name, const char* utf8Name) {
    const iconv_t converter = iconv_open("UTF-16LE", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror(from);
        return false;
    }
    std::vector<unsigned> units;
    for (int lead = 0x81; lead <= 0xFE; lead++)
        for (int second = 0x40; second <= 0xFE; second++) {
            const unsigned char code[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(second)};
            units.push_back(second == 0x7F ? 0xFFFD : Decode(converter, code, 2));
        }
    iconv_close(converter);
    PutTables(out, units, 191, name, utf8Name, "[126][191]");
    return true;
}

bool WriteFourByteTables(FILE* out) {
    const iconv_t converter = iconv_open("UTF-16LE", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("GB18030");
        return false;
    }
    std::vector<unsigned> units;
    for (int i = 0; i < 39420; i++) {
        const unsigned char code[4] = {static_cast<unsigned char>(0x81 + i / 12600),
                                       static_cast<unsigned char>(0x30 + i / 1260 % 10),
                                       static_cast<unsigned char>(0x81 + i / 10 % 126),
                                       static_cast<unsigned char>(0x30 + i % 10)};
        units.push_back(Decode(converter, code, 4));
    }
    iconv_close(converter);
    PutTables(out, units, 39420, "wCharOfGbFour", "dwUtf8OfGbFour", "[39420]");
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
    const bool bWritten = WriteDoubleTables(out, "GB18030", "wCharOfGbk", "dwUtf8OfGbk") &&
                          WriteDoubleTables(out, "BIG5", "wCharOfBig5", "dwUtf8OfBig5") &&
                          WriteFourByteTables(out);
    if (std::fclose(out) != 0 || !bWritten) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
