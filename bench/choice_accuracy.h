// Short Chinese texts of known encoding, for the measure of how well the choice tells Big5 from
// GBK: the translations the system's message catalogs hold (/usr/share/locale/zh_TW and zh_CN),
// natural text written by people, of 20 to 200 characters, in Big5 and in GB18030.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct KnownText {
    std::string bytes;
    bool big5; // else GBK
    int characters;
};

// Up to `each` texts of each encoding, the same ones on every run of a machine: those of the
// catalogs in the order of their names, each translation that the encoding holds whole.
std::vector<KnownText> CatalogTexts(int each);

} // namespace bench
