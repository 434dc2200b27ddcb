/*
 * Takes the translations out of the system's message catalogs, keeps a spread of those that are
 * short and hold hanzi, and encodes them as Big5 or GB18030, so that each text's true encoding is
 * known. The two folders are walked one after the other, each with its own limit; a folder that
 * cannot be opened adds no texts.
 */
#include "bench/choice_accuracy.h"

#include "tests/support/encoded_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bench {

namespace {

// Gives 0 past the end of the file, so a file of under 4 bytes fails the test of the first word in
// Translations.
std::uint32_t Word(const std::string& file, std::size_t at) {
    std::uint32_t word = 0;
    if (at + 4 <= file.size())
        std::memcpy(&word, file.data() + at, 4);
    return word;
}

// The translations of a message catalog (GNU .mo, little end first), its header left out.
std::vector<std::string> Translations(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> found;
    if (Word(file, 0) != 0x950412DE)
        return found;
    const std::uint32_t count = Word(file, 8), table = Word(file, 16);
    for (std::uint32_t n = 0; n < count; ++n) {
        // Each table entry is 8 bytes: the length of the text, then its offset in the file.
        const std::uint32_t length = Word(file, table + 8 * n), at = Word(file, table + 8 * n + 4);
        if (at + length <= file.size() && length > 0 && file.compare(at, 8, "Project-") != 0)
            found.emplace_back(file, at, length);
    }
    return found;
}

// The characters of UTF-8 text.
int Characters(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool HasHanzi(const std::string& utf8) {
    // Lead bytes 0xE4 to 0xE9 begin U+4000 to U+9FFF, where the common hanzi are; continuation
    // bytes are below 0xC0 and cannot match.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0xE4 &&
            static_cast<unsigned char>(utf8[i]) <= 0xE9)
            return true;
    return false;
}

void AddTexts(const char* folder, bool big5, int each, std::vector<KnownText>* texts) {
    std::vector<std::filesystem::path> catalogs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        catalogs.push_back(entry.path());
    // A directory is listed in no set order; sorting keeps the choice the same on each run.
    std::sort(catalogs.begin(), catalogs.end());
    // Every seventh text that fits, so that the texts come from many catalogs.
    int added = 0, fitting = 0;
    for (const auto& catalog : catalogs)
        for (const std::string& text : Translations(catalog)) {
            const int characters = Characters(text);
            // `fitting` advances only for texts that pass the tests before it, so the 1st, 8th and
            // 15th of those are taken, and so on.
            if (added == each || characters < 20 || characters > 200 || !HasHanzi(text) ||
                fitting++ % 7 != 0)
                continue;
            const auto bytes = testing_support::EncodedText(text, big5 ? "BIG5" : "GB18030");
            if (bytes) {
                texts->push_back({*bytes, big5, characters});
                added++;
            }
        }
}

} // namespace

std::vector<KnownText> CatalogTexts(int each) {
    std::vector<KnownText> texts;
    AddTexts("/usr/share/locale/zh_TW/LC_MESSAGES", true, each, &texts);
    AddTexts("/usr/share/locale/zh_CN/LC_MESSAGES", false, each, &texts);
    return texts;
}

} // namespace bench
