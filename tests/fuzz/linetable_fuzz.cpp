// Any bytes at all must give a valid line table: entry 0 at offset 0, offsets rising strictly,
// every entry at a character boundary, and each entry but the last either a full screen line or
// a shorter one ended by its CR pair. Checked against a re-scan written apart from the layout.
//
// The first input byte chooses the characters per line at the Open (0 to 69), the second those of
// a resize after it, laid out from the index alone, the third the bytes between the index's
// checkpoints and those each thread reads at a time (64 to 4096 each, in steps of 64, so that an
// input of a few KiB crosses many of both); the rest is the file. Both tables are held to the
// checks.
#include "layout/docindex.h"
#include "layout/document.h"
#include "layout/indexpass.h"
#include "layout/linetable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// How the text divides: for each character boundary, whether a CR pair starts there.
struct Scan {
    std::vector<bool> boundary; // boundary[i]: a character or CR pair may begin at offset i
};

Scan Rescan(const std::uint8_t* bytes, std::size_t size) {
    Scan scan;
    scan.boundary.assign(size + 1, false);
    std::size_t i = 0;
    while (i < size) {
        scan.boundary[i] = true;
        i += (bytes[i] >= 0xA1 || bytes[i] == 0x0D) ? 2 : 1;
    }
    if (i == size)
        scan.boundary[size] = true;
    return scan;
}

void Fail(const char* why, int entry) {
    std::fprintf(stderr, "line table broken at entry %d: %s\n", entry, why);
    std::abort();
}

const std::string& ScratchPath() {
    static const std::string path = "/tmp/vantrel-fuzz-" + std::to_string(::getpid()) + ".gb";
    return path;
}

// The table as it stands against the re-scan, laid out at `width` characters a line.
void CheckTable(const std::uint8_t* text, std::size_t length, int width) {
    const Scan scan = Rescan(text, length);
    const int perLine = width > 0 ? width : 1;
    if (nTotalLine < 1 || fpLine[0] != 0)
        Fail("the first entry is not at offset 0", 0);
    for (int k = 0; k < nTotalLine; ++k) {
        const auto start = static_cast<std::size_t>(fpLine[k]);
        if (k > 0 && fpLine[k] <= fpLine[k - 1])
            Fail("offsets do not rise", k);
        if (start > length || !scan.boundary[start])
            Fail("an entry starts inside a character", k);
        if (k == nTotalLine - 1)
            break;
        // Walk the entry's characters: exactly perLine of them, or fewer and then a CR pair.
        std::size_t at = start;
        int characters = 0;
        const auto end = static_cast<std::size_t>(fpLine[k + 1]);
        while (at < end && text[at] != 0x0D) {
            at += text[at] >= 0xA1 ? 2 : 1;
            ++characters;
        }
        const bool full = at == end && characters == perLine;
        const bool endsLine = at + 2 == end && text[at] == 0x0D && characters < perLine;
        if (!full && !endsLine)
            Fail("an entry is neither a full screen line nor a line end", k);
    }
    // The last entry holds fewer than a full screen line of complete characters.
    std::size_t at = static_cast<std::size_t>(fpLine[nTotalLine - 1]);
    int characters = 0;
    while (at < length && text[at] != 0x0D && (text[at] < 0xA1 || at + 1 < length)) {
        at += text[at] >= 0xA1 ? 2 : 1;
        ++characters;
    }
    if (characters >= perLine || (at < length && !(at + 1 == length)))
        Fail("the last entry is not the rest of the file", nTotalLine - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int width = data[0] % 70;
    const int resized = data[1] % 70;
    cbCheckpoint = 64 * (1 + data[2] % 64);
    cbIndexChunk = 64 * (1 + data[2] / 4 % 64);
    const std::uint8_t* text = data + 3;
    const std::size_t length = size - 3;
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(text, 1, length, file);
    std::fclose(file);

    std::strcpy(FileName, ScratchPath().c_str());
    SetLineTable(width);
    CheckTable(text, length, width);
    LayOutLineTable(resized, 0);
    CheckTable(text, length, resized);
    return 0;
}
