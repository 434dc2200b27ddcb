// Any bytes at all must give a valid line table: entry 0 at offset 0, offsets rising strictly,
// every entry at a character boundary, and each entry but the last either a full screen line or
// a shorter one ended by its CR pair. Checked against a re-scan written apart from the layout.
//
// The first input byte chooses the characters per line at the Open (0 to 69), the second those
// of a resize after it, laid out from the index alone; their seventieths together choose the
// reading the file is read in; the third the bytes between the index's checkpoints and those each
// thread reads at a time (64 to 4096 each, in steps of 64, so that an input of a few KiB crosses
// many of both); the rest is the file. Both tables are held to the checks.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/engine_seam.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::ByteWiseUnit;
using testing_support::ByteWiseUnitAt;

const TEXTREADING kReadings[] = {READ_GB2312,      READ_GB2312_LF,     READ_UTF8,
                                 READ_UTF8_MARKED, READ_GBK,           READ_GBK_MARKED,
                                 READ_BIG5,        READ_UTF16LE,       READ_UTF16LE_MARKED,
                                 READ_UTF16BE,     READ_UTF16BE_MARKED};

// Where the units of the text begin, read byte by byte in the reading.
struct Scan {
    std::vector<bool> boundary; // boundary[i]: a character or line end may begin at offset i
};

Scan Rescan(TEXTREADING reading, const std::uint8_t* bytes, std::size_t size) {
    Scan scan;
    scan.boundary.assign(size + 1, false);
    std::size_t i = 0;
    scan.boundary[0] = true; // the first entry, before the mark of a marked file too
    for (i = testing_support::ByteWiseTextStart(reading); i < size;) {
        scan.boundary[i] = true;
        const ByteWiseUnit unit = ByteWiseUnitAt(reading, bytes, size, i);
        if (unit.length == 0)
            return scan;
        i += unit.length;
    }
    scan.boundary[std::min(i, size)] = true;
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
void CheckTable(TEXTREADING reading, const std::uint8_t* text, std::size_t length, int width) {
    const Scan scan = Rescan(reading, text, length);
    const int perLine = width > 0 ? width : 1;
    if (nTotalLine < 1 || fpLine[0] != 0)
        Fail("the first entry is not at offset 0", 0);
    const std::size_t textStart = std::min(testing_support::ByteWiseTextStart(reading), length);
    for (int k = 0; k < nTotalLine; ++k) {
        const auto start = static_cast<std::size_t>(fpLine[k]);
        if (k > 0 && fpLine[k] <= fpLine[k - 1])
            Fail("offsets do not rise", k);
        if (start > length || !scan.boundary[start])
            Fail("an entry starts inside a character", k);
        // Walk the entry's characters: exactly perLine of them, or fewer and then a line end;
        // the last entry fewer than perLine, up to the end of the text.
        std::size_t at = std::max(start, textStart);
        int characters = 0;
        const bool last = k == nTotalLine - 1;
        const std::size_t end = last ? length : static_cast<std::size_t>(fpLine[k + 1]);
        ByteWiseUnit unit{0, false};
        while (at < end) {
            unit = ByteWiseUnitAt(reading, text, length, at);
            if (unit.length == 0 || unit.lineEnd)
                break;
            at += unit.length;
            ++characters;
        }
        if (last) {
            if (characters >= perLine || (at < length && unit.length != 0))
                Fail("the last entry is not the rest of the file", k);
            break;
        }
        const bool full = at == end && characters == perLine;
        const bool endsLine = unit.lineEnd && at + unit.length == end && characters < perLine;
        if (!full && !endsLine)
            Fail("an entry is neither a full screen line nor a line end", k);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int width = data[0] % 70;
    const TEXTREADING reading =
        kReadings[static_cast<std::size_t>(data[0] / 70 * 4 + data[1] / 70) % std::size(kReadings)];
    const int resized = data[1] % 70;
    testing_support::SpaceEngine(64 * (1 + data[2] % 64), 64 * (1 + data[2] / 4 % 64));
    const std::uint8_t* text = data + 3;
    const std::size_t length = size - 3;
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(text, 1, length, file);
    std::fclose(file);

    std::strcpy(FileName, ScratchPath().c_str());
    SetLineTableIn(reading, width);
    CheckTable(reading, text, length, width);
    LayOutLineTable(resized, 0);
    CheckTable(reading, text, length, resized);
    return 0;
}
