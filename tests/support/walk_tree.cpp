/*
 * Builds the folder for a random walk and the texts the user may type or paste. Nothing here is
 * random, so a seed meets the same files each time.
 */
#include "tests/support/walk_tree.h"

#include <filesystem>
#include <sys/stat.h>

namespace random_walk {

namespace fs = std::filesystem;

// This and the next name must stay above the lists that use them, since strings in one file are
// initialised in order of definition.
const std::string kThirtyLetters = "abcdefghijklmnopqrstuvwxyzabcd";
const std::string kChineseName = "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6";

std::string LongBook() {
    std::string text;
    for (int n = 0; n < 400; ++n) {
        text += "\xB5\xDA" + std::to_string(n) + "\xD5\xC2 ";
        for (int k = 0; k < (n * 7) % 90; ++k)
            text += std::string(1, static_cast<char>(0xB0 + (n + k) % 70)) +
                    static_cast<char>(0xA1 + (n * 5 + k) % 94);
        text += "\r\n";
    }
    return text;
}

void MakeWalkTree(const testing_support::TempDir& dir) {
    // The folders come first, because write() does not create them.
    fs::create_directories(dir.path() / "sub" / "inner");
    dir.write("novel.gb", LongBook());
    dir.write("short.gb", "\xC4\xE3\xBA\xC3 short\r\nsecond line\r\n");
    dir.write("empty.gb", "");
    dir.write("notes.txt", "plain letters, no hanzi\r\n");
    dir.write(kChineseName + ".gb", "\xBA\xEC\xC2\xA5\xC3\xCE\r\n");
    dir.write(kThirtyLetters + ".gb", std::string(300, 'x') + "\r\n");
    dir.write("sub/deep.gb", "\xC9\xEE deep\r\n");
    // The cut is counted in bytes, so the text may end in the middle of a line.
    dir.write("sub/inner/deeper.gb", LongBook().substr(0, 4000));
    ::mkfifo((dir.path() / "pipe.gb").c_str(), 0644);
}

const std::vector<std::string> kTypedNames = {
    "novel",
    "novel.gb",
    "short",
    "empty.gb",
    kChineseName,
    kChineseName + ".gb",
    kThirtyLetters,
    kThirtyLetters + ".gb",
    "notes.txt",
    "missing",
    "missing.gb",
    "pipe",
    "pipe.gb",
    "sub",
    "sub\\",
    "sub/",
    "sub\\deep",
    "sub/inner",
    "sub\\inner\\deeper",
    "sub\\..\\short",
    "..",
    "~",
    "~/novel.gb",
    "\\",
    "*.gb",
    "*",
    "*.txt",
    "?ovel.gb",
    "*.abcdefghijklmnop",
    "sub\\*.abcdefghijklmnopq",
    std::string(90, 'n'),
    "",
};

const std::vector<std::string> kClipboardTexts = {
    "", std::string(300, 'q'), kChineseName + kChineseName, "short", "two\r\nlines",
};

} // namespace random_walk
