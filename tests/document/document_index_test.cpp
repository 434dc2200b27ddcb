// The line table worked out from the document index against a table built the plain way, one
// byte at a time, at every width: random documents, resizes after the file is gone, and reads
// that stay near the entries asked for.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "document/textline.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/openbook.h"
#include "tests/support/bytewise_units.h"
#include "tests/support/case_names.h"
#include "tests/support/dice.h"
#include "tests/support/engine_seam.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_file.h"
#include "tests/text/every_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::ByteWiseTable;

std::vector<std::int32_t> TableNow() {
    std::vector<std::int32_t> entries;
    for (int k = 0; k < nTotalLine; ++k)
        entries.push_back(fpLine[k]);
    return entries;
}

// Read as GB2312 with CR pairs, which the byte-wise table here divides by: a random document
// may begin with an LF or with valid UTF-8 and so be chosen another reading.
void Open(const std::string& path, int charsPerLine) {
    std::strcpy(FileName, path.c_str());
    SetLineTableIn(READ_GB2312, charsPerLine);
}

// The bytes a thread reads at a time, and the bytes between two checkpoints, for one test.
struct ScopedChunk {
    ENGINESEAM saved = Seam;
    explicit ScopedChunk(int bytes) { testing_support::SpaceEngine(0, bytes); }
    ~ScopedChunk() { SetEngineSeam(&saved); }
};
struct ScopedCheckpoints {
    ENGINESEAM saved = Seam;
    explicit ScopedCheckpoints(int bytes) { testing_support::SpaceEngine(bytes, 0); }
    ~ScopedCheckpoints() { SetEngineSeam(&saved); }
};

// A random document and the bytes between checkpoints and the chunk it is indexed with, set
// while it lives, the dice choosing them in the order they stand here. Checkpoints a few blocks
// apart, so that lines and units fall across them in every way, and where asked as far apart as
// they stand every day; chunks of a few blocks, so that lines, CR pairs and characters fall
// across their ends in every way, and the chunk of every day, one for the whole document.
struct RandomCase {
    ScopedCheckpoints checkpoints;
    std::string text;
    ScopedChunk chunk;

    template <class Document>
    RandomCase(random_walk::Dice& dice, const std::vector<int>& checkpointsApart, Document document)
        : checkpoints(dice.pick(checkpointsApart)), text(document(dice)),
          chunk(dice.pick(std::vector<int>{64, 128, 192, 320, 1 << 20})) {}
};

void Resize(int charsPerLine) {
    LayOutLineTable(charsPerLine, 0);
}

// A document of text lines of every kind: short and empty ones, lines past one, two and more
// checkpoints, long runs of lead bytes and CRs, hanzi, single bytes of every sort, line ends by CR
// LF, CR CR, CR and a lead byte, CRs as second bytes, and now and then a lone lead byte or CR at
// the very end.
std::string RandomDocument(random_walk::Dice& dice) {
    std::string text;
    for (int lines = dice.between(0, 12); lines > 0; --lines) {
        const int length = dice.weighted({4, 3, 3}) == 0 ? dice.between(0, 3)
                           : dice.weighted({1, 1}) == 0  ? dice.between(4, 130)
                                                         : dice.between(Seam.cbCheckpoint / 2 - 70,
                                                                        2 * Seam.cbCheckpoint + 70);
        for (int n = 0; n < length; ++n) {
            switch (dice.weighted({5, 4, 1, 1})) {
            case 0:
                text.push_back(static_cast<char>(dice.between(0xA1, 0xFF)));
                text.push_back(static_cast<char>(dice.percent(5) ? 0x0D : dice.between(0, 255)));
                break;
            case 1:
                text.push_back(static_cast<char>(dice.between(0x20, 0x7E)));
                break;
            case 2:
                text.push_back(
                    static_cast<char>(dice.pick(std::vector<int>{0, 9, 10, 0x80, 0xA0})));
                break;
            default:
                text.push_back(static_cast<char>(dice.between(0x0E, 0x1F)));
                break;
            }
        }
        // A run of lead bytes and CRs longer than a chunk: which of its bytes begin characters
        // depends on everything before it.
        if (dice.percent(8))
            for (int n = dice.between(100, 700); n > 0; --n)
                text.push_back(
                    static_cast<char>(dice.percent(10) ? 0x0D : dice.between(0xA1, 0xFF)));
        if (lines > 1 || dice.percent(60))
            text += dice.pick(std::vector<std::string>{"\r\n", "\r\n", "\r\r", "\r\xB0", "\r\0"});
    }
    if (dice.percent(15))
        text.push_back(dice.percent(50) ? '\r' : '\xC8');
    return text;
}

// Where each text line begins, byte by byte: after each line end, as the line table breaks
// there. A text line after the last line end counts only when it holds a character.
std::vector<std::int32_t> ByteWiseTextLines(const std::string& text,
                                            TEXTREADING reading = READ_GB2312) {
    std::vector<std::int32_t> starts{0};
    bool charsAfter = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = testing_support::ByteWiseTextStart(reading); at < text.size();) {
        const testing_support::ByteWiseUnit unit =
            testing_support::ByteWiseUnitAt(reading, bytes, text.size(), at);
        if (unit.length == 0)
            break;
        at += unit.length;
        charsAfter = !unit.lineEnd;
        if (unit.lineEnd)
            starts.push_back(static_cast<std::int32_t>(at));
    }
    if (!charsAfter)
        starts.pop_back();
    return starts;
}

// A document of text lines for every reading at once: UTF-8 characters of every length, valid and
// not (the narrow second bytes after E0, ED, F0 and F4 on either side of their edges, leads cut
// short, stray continuation bytes), GB2312 pairs, single bytes, and line ends of every kind: CR
// LF, LF, a lone CR, CR CR, LF CR. Long lines cross two and more checkpoints, and runs of
// continuation bytes and of lead bytes longer than a chunk leave its division unsettled.
std::string RandomDocumentOfEveryReading(random_walk::Dice& dice) {
    static const std::vector<std::string> kPieces = [] {
        std::vector<std::string> pieces = {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xE2\x80\x94",
                                           "\xC3\xA9", "\xF0\x9F\x98\x80"};
        pieces.insert(pieces.end(), testing_support::kByteWiseUtf8Edges.begin(),
                      testing_support::kByteWiseUtf8Edges.end());
        pieces.insert(pieces.end(), {"\xC0\xAF", "\xC1\xBF", "\xF5\x80", "\xFF", "\x80", "\xBF",
                                     "\xE4\xB8", "\xF0\x9F\x98", "\xB0\xA1", "\xD6\xD0", "A", "z",
                                     " ", "\t", std::string(1, '\0'), "\r\n", "\n", "\r"});
        // GB18030's four bytes, in the plane and past it, cut short; GBK's and Big5's second
        // bytes below 0x7F; UTF-16's surrogate pairs and line ends either way.
        pieces.insert(pieces.end(),
                      {"\x81\x30\x81\x30", "\x95\x32\x82\x36", "\x81\x39", "\xA4\x40", "\xE9\x46",
                       "\x81\x7F", std::string("\x00\xD8\x00\xDC", 4),
                       std::string("\xD8\x00\xDC\x00", 4), std::string("\r\0\n\0", 4),
                       std::string("\0\r\0\n", 4), std::string("\n\0", 2), std::string("\0\r", 2)});
        return pieces;
    }();
    std::string text;
    for (int lines = dice.between(0, 12); lines > 0; --lines) {
        const int length = dice.weighted({4, 3, 3}) == 0 ? dice.between(0, 3)
                           : dice.weighted({1, 1}) == 0
                               ? dice.between(4, 130)
                               : dice.between(Seam.cbCheckpoint / 4 - 30, Seam.cbCheckpoint + 70);
        for (int n = 0; n < length; ++n) {
            if (dice.percent(70))
                text += dice.percent(50) ? "\xE4\xB8\xAD" : "B";
            else
                text += dice.pick(kPieces);
        }
        if (dice.percent(8))
            for (int n = dice.between(100, 700); n > 0; --n)
                text.push_back(static_cast<char>(dice.percent(50) ? dice.between(0x80, 0xBF)
                                                                  : dice.between(0xA1, 0xFF)));
        if (lines > 1 || dice.percent(60))
            text += dice.pick(std::vector<std::string>{"\r\n", "\n", "\r", "\r\r", "\n\r"});
    }
    if (dice.percent(15))
        text += dice.pick(std::vector<std::string>{"\r", "\xC8", "\xE4\xB8", "\xF0"});
    return text;
}

using reading_testing::kReadings;
using reading_testing::ReadingCase;

// The byte order mark a file of the reading begins with, if any.
std::string MarkOf(TEXTREADING reading) {
    switch (reading) {
    case READ_UTF8_MARKED:
        return "\xEF\xBB\xBF";
    case READ_GBK_MARKED:
        return "\x84\x31\x95\x33";
    case READ_UTF16LE_MARKED:
        return "\xFF\xFE";
    case READ_UTF16BE_MARKED:
        return "\xFE\xFF";
    default:
        return "";
    }
}

// The document written, opened in the reading at a width the dice choose, and its table held to
// the byte-wise one.
void OpenDrawn(const testing_support::TempDir& dir, TEXTREADING reading, const std::string& doc,
               random_walk::Dice& dice, unsigned seed) {
    std::strcpy(FileName, dir.write("doc.txt", doc).c_str());
    const int openedAt = dice.between(0, 64);
    SetLineTableIn(reading, openedAt);
    ASSERT_EQ(TableNow(), ByteWiseTable(doc, openedAt, reading))
        << "seed " << seed << ", opened at " << openedAt << " in chunks of " << Seam.cbIndexChunk
        << ", checkpoints every " << Seam.cbCheckpoint;
}

// The random documents of one table row: of what kind, read how, with checkpoints how far
// apart, and how many of them for the line table (each laid out again `resizes` times) and for
// the text lines.
struct RandomRow {
    const char* what;
    TEXTREADING reading;
    std::string (*document)(random_walk::Dice&);
    std::vector<int> checkpointsApart;
    unsigned tableSeeds, lineSeeds;
    int resizes;
};

// The documents of the design's own reading, of lead bytes and CRs in every arrangement, with
// checkpoints as far apart as every day too; then the documents of every reading at once, read
// in each reading, with the byte order mark of those that have one.
std::vector<RandomRow> RandomRows() {
    std::vector<RandomRow> rows = {{"GB2312 documents of lead bytes and CRs",
                                    READ_GB2312,
                                    RandomDocument,
                                    {64, 128, 256, 2048, cbMaxCheckpoint},
                                    300,
                                    200,
                                    6}};
    for (const ReadingCase& reading : kReadings)
        rows.push_back({reading.what,
                        reading.reading,
                        RandomDocumentOfEveryReading,
                        {64, 128, 256, 2048},
                        150,
                        100,
                        4});
    return rows;
}

class RandomDocuments : public ::testing::TestWithParam<RandomRow> {
  protected:
    // A document of the row, as a file: with the byte order mark where its reading has one.
    RandomCase draw(random_walk::Dice& dice) const {
        const RandomRow& row = GetParam();
        return RandomCase(dice, row.checkpointsApart, [&](random_walk::Dice& d) {
            return MarkOf(row.reading) + row.document(d);
        });
    }
    void open(const std::string& path, int charsPerLine) const {
        std::strcpy(FileName, path.c_str());
        SetLineTableIn(GetParam().reading, charsPerLine);
    }
    testing_support::TempDir dir;
};

TEST_P(RandomDocuments, TheIndexGivesTheByteWiseTableAtRandomWidths) {
    const RandomRow& row = GetParam();
    for (unsigned seed = 1; seed <= row.tableSeeds; ++seed) {
        random_walk::Dice dice(seed);
        const RandomCase drawn = draw(dice);
        const std::string& text = drawn.text;
        ASSERT_NO_FATAL_FAILURE(OpenDrawn(dir, row.reading, text, dice, seed));
        for (int resizes = 0; resizes < row.resizes; ++resizes) {
            const int width = dice.between(0, 64);
            Resize(width);
            const auto expected = ByteWiseTable(text, width, row.reading);
            ASSERT_EQ(nTotalLine, static_cast<int>(expected.size()))
                << "seed " << seed << " at " << width;
            // Read in a shuffled order too: no entry may depend on the one read before it.
            std::vector<int> order(expected.size());
            std::iota(order.begin(), order.end(), 0);
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1],
                          order[static_cast<std::size_t>(dice.below(static_cast<int>(i)))]);
            for (const int k : order)
                ASSERT_EQ(fpLine[k], expected[static_cast<std::size_t>(k)])
                    << "seed " << seed << " at " << width << ", entry " << k;
            ASSERT_EQ(TableNow(), expected) << "seed " << seed << " at " << width;
        }
    }
}

TEST_P(RandomDocuments, FindsWhereEveryTextLineBegins) {
    const RandomRow& row = GetParam();
    for (unsigned seed = 1; seed <= row.lineSeeds; ++seed) {
        random_walk::Dice dice(seed);
        const RandomCase drawn = draw(dice);
        const std::string& text = drawn.text;
        const std::string path = dir.write("doc.txt", text);
        const int width = dice.between(0, 64);
        open(path, width);
        const std::vector<std::int32_t> starts = ByteWiseTextLines(text, row.reading);
        ASSERT_EQ(TextLineCount(&Index), static_cast<long long>(starts.size())) << "seed " << seed;
        const std::vector<std::int32_t> table = ByteWiseTable(text, width, row.reading);
        for (std::size_t n = 1; n <= starts.size(); ++n) {
            std::int32_t found = -1;
            ASSERT_TRUE(
                FindTextLine(&Index, hBookFile, FileReading, static_cast<long long>(n), &found))
                << "seed " << seed << ", line " << n;
            ASSERT_EQ(found, starts[n - 1]) << "seed " << seed << ", line " << n;
            // Its screen line is the one whose entry is that very offset.
            const auto entry = std::upper_bound(table.begin(), table.end(), found) - 1;
            ASSERT_EQ(*entry, found) << "seed " << seed << ", line " << n;
            ASSERT_EQ(ScreenLineOf(found), entry - table.begin()) << "seed " << seed;
        }
        std::int32_t unused = 0;
        EXPECT_FALSE(FindTextLine(&Index, hBookFile, FileReading, 0, &unused));
        EXPECT_FALSE(FindTextLine(&Index, hBookFile, FileReading,
                                  static_cast<long long>(starts.size()) + 1, &unused));
    }
}

// Runs of bytes that take the byte after them, each as long as a few chunks and begun after an
// odd or an even number of bytes, with a few units of text between them: lead bytes alone, CRs
// alone, GB2312's leads, the bytes GBK and Big5 take as lead and as second byte both, leads
// and CRs mixed. Chunk after chunk cannot tell how its bytes pair up until the chunk before it
// has been divided, and is read again on whichever thread is free.
std::string RunsAcrossChunks(random_walk::Dice& dice) {
    std::string text;
    for (int runs = dice.between(1, 4); runs > 0; --runs) {
        for (int n = dice.between(0, 3); n > 0; --n)
            text += dice.pick(
                std::vector<std::string>{"A", "\r\n", "\n", "\xB0\xA1", std::string(1, '\0')});
        const int kind = dice.between(0, 4);
        for (int n = dice.between(Seam.cbIndexChunk / 2, 4 * Seam.cbIndexChunk); n > 0; --n) {
            switch (kind) {
            case 0:
                text.push_back('\xFF');
                break;
            case 1:
                text.push_back('\r');
                break;
            case 2:
                text.push_back(static_cast<char>(dice.between(0xA1, 0xFE)));
                break;
            case 3:
                text.push_back(static_cast<char>(dice.between(0x81, 0xFE)));
                break;
            default:
                text.push_back(
                    static_cast<char>(dice.percent(20) ? 0x0D : dice.between(0xA1, 0xFF)));
                break;
            }
        }
    }
    if (dice.percent(30))
        text += "\r\n";
    return text;
}

class EveryReading : public ::testing::TestWithParam<ReadingCase> {
  protected:
    testing_support::TempDir dir;
};

TEST_P(EveryReading, RunsOfLeadBytesAcrossManyChunksGiveTheByteWiseTable) {
    const TEXTREADING reading = GetParam().reading;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        random_walk::Dice dice(seed);
        const ScopedCheckpoints checkpoints(dice.pick(std::vector<int>{64, 128, 512}));
        const ScopedChunk chunk(dice.pick(std::vector<int>{64, 192, 320, 8192}));
        const std::string doc = MarkOf(reading) + RunsAcrossChunks(dice);
        ASSERT_NO_FATAL_FAILURE(OpenDrawn(dir, reading, doc, dice, seed));
        const int width = dice.between(0, 64);
        Resize(width);
        ASSERT_EQ(TableNow(), ByteWiseTable(doc, width, reading))
            << "seed " << seed << " at " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, EveryReading, ::testing::ValuesIn(kReadings),
                         testing_support::CaseNames(kReadings, &ReadingCase::what));

const std::vector<RandomRow> kRandomRows = RandomRows();

INSTANTIATE_TEST_SUITE_P(Rows, RandomDocuments, ::testing::ValuesIn(kRandomRows),
                         testing_support::CaseNames(kRandomRows, &RandomRow::what));

// A stop at any moment of a build ends it soon, whatever the cores were doing: scanning, or
// waiting for the join to come nearer. (A build that never ends fails here rather than hanging
// the suite.)
TEST(DocumentIndex, AStopAtAnyMomentEndsTheBuild) {
    testing_support::TempDir dir;
    std::string text;
    while (text.size() < (1u << 20))
        text += "\xB0\xA1 some text \xC4\xE3\r\n";
    const std::string large = dir.write("large.gb", text);
    const std::string small = dir.write("small.gb", text.substr(0, 3000));
    for (int run = 0; run < 400; ++run) {
        // A document of one chunk, whose core may see the stop before it reads a byte; and one
        // of many, whose cores may be waiting ahead of the join.
        platform::BookFile book((run % 2 ? large : small).c_str());
        const ScopedChunk chunk(run % 2 ? 64 : 1 << 20);
        const int delayUs = run % 4 < 2 ? run / 4 : run * 7;
        std::atomic<bool> stop{false};
        DOCINDEX index;
        auto build = std::async(std::launch::async,
                                [&] { return BuildDocumentIndex(&index, &book, &stop); });
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        stop = true;
        if (build.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the build stopped after " << delayUs << " us never ended";
            std::_Exit(1);
        }
        build.get();
    }
}

// A file cut short while the pass reads it gives what it gives, but a table in the form every
// reader relies on: it begins at 0, its offsets rise, and none lies past what was read. Chunks
// read whole before the cut stay in the index; their entries, read after it, lie at or past
// the file's new end and never go back. (The cut comes before the open, or amid the reading, as the
// delays fall.)
TEST(DocumentIndex, AFileCutShortDuringThePassStillGivesAWellFormedTable) {
    testing_support::TempDir dir;
    std::string text;
    while (text.size() < (24u << 20))
        text += "\xB0\xA1 some text \xC4\xE3 and more of it\r\n";
    for (const int delayUs : {0, 300, 1000, 3000, 10000, 30000}) {
        const std::string path = dir.write("doc.gb", text);
        std::strcpy(FileName, path.c_str());
        auto build = std::async(std::launch::async, [] { SetLineTable(7); });
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        std::filesystem::resize_file(path, text.size() / 3);
        build.get();
        ASSERT_GE(nTotalLine, 1);
        EXPECT_EQ(fpLine[0], 0);
        std::int32_t before = 0;
        for (int k = 1; k < nTotalLine; k += 1 + k / 1000) { // every entry near the start
            const std::int32_t entry = fpLine[k];
            if (before < static_cast<std::int32_t>(text.size() / 3))
                ASSERT_GT(entry, before) << "entry " << k << " after " << delayUs << " us";
            else
                ASSERT_GE(entry, before) << "entry " << k << " after " << delayUs << " us";
            ASSERT_LE(entry, Index.cbText) << "entry " << k << " after " << delayUs << " us";
            before = entry;
        }
    }
}

// A resize works from the counts alone: with the file gone, every width from 0 to 64 still
// gives the count of the byte-wise table; once the file is back, every entry is the byte-wise
// one, read from the checkpoint before it.
TEST(DocumentIndex, AResizeReadsNoByteOfTheFile) {
    testing_support::TempDir dir;
    random_walk::Dice dice(77);
    const ScopedCheckpoints checkpoints(256);
    std::string text;
    while (text.size() < 20000)
        text += RandomDocument(dice) + "\r\n";
    const std::string path = dir.write("doc.gb", text);
    Open(path, 10);
    std::filesystem::remove(path);
    for (int width = 0; width <= 64; ++width) {
        Resize(width);
        ASSERT_EQ(nTotalLine, static_cast<int>(ByteWiseTable(text, width).size()))
            << "at " << width;
    }
    dir.write("doc.gb", text);
    for (int width = 0; width <= 64; ++width) {
        Resize(width);
        ASSERT_EQ(TableNow(), ByteWiseTable(text, width)) << "at " << width;
    }
}

// The entries of one screen inside a long text line read only from the checkpoint before the first
// of them to the end of the last: with every other byte of the file turned into a CR after the
// index is built, the screen's entries still come out as the byte-wise table has them.
TEST(DocumentIndex, AScreenOfEntriesReadsOnlyFromTheMarkBeforeIt) {
    testing_support::TempDir dir;
    random_walk::Dice dice(5);
    const ScopedCheckpoints checkpoints(2048);
    std::string line;
    for (int n = 0; n < 5 * Seam.cbCheckpoint; ++n) {
        if (dice.percent(60))
            line += std::string{static_cast<char>(dice.between(0xB0, 0xF7)),
                                static_cast<char>(dice.between(0xA1, 0xFE))};
        else
            line.push_back(static_cast<char>(dice.between(0x20, 0x7E)));
    }
    const std::string text = "AB\r\n" + line + "\r\nCD\r\n";
    struct Screen {
        int width, top, lines;
    };
    for (const Screen screen :
         {Screen{10, 123, 20}, Screen{64, 9, 30}, Screen{1, 1500, 40}, Screen{37, 60, 5}}) {
        const std::string path = dir.write("doc.gb", text);
        Open(path, screen.width);
        const auto expected = ByteWiseTable(text, screen.width);
        const auto charOffsets = ByteWiseTable(text, 1); // after "AB\r\n": one entry a character
        // The first character of the screen, counted in the long line, and the checkpoint before
        // it: the first character at or after the last checkpoint's byte before that character.
        const auto longLine = std::find(expected.begin(), expected.end(), 4) - expected.begin();
        const int firstChar = (screen.top - static_cast<int>(longLine)) * screen.width;
        const std::int32_t checkpointByte = charOffsets[static_cast<std::size_t>(3 + firstChar)] /
                                            Seam.cbCheckpoint * Seam.cbCheckpoint;
        const auto from = static_cast<std::size_t>(
            *std::lower_bound(charOffsets.begin(), charOffsets.end(), checkpointByte));
        const auto to =
            static_cast<std::size_t>(expected[static_cast<std::size_t>(screen.top + screen.lines)]);
        std::string scrambled(text.size(), '\r');
        std::copy(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to),
                  scrambled.begin() + static_cast<long>(from));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << scrambled;
        for (int n = 0; n <= screen.lines; ++n)
            ASSERT_EQ(fpLine[screen.top + n], expected[static_cast<std::size_t>(screen.top + n)])
                << "at " << screen.width << ", entry " << screen.top + n;
    }
}

// Zeros up to and past the 2 GiB - 1 limit: one text line of 2^31 - 1 characters. At one
// character a line that is one entry more than a 32-bit count holds, so the table ends at
// INT_MAX entries, each a character; at 64 a line the same text line gives few entries.
TEST(DocumentIndex, OneCharacterALineOfAFileBeyondTheLimitStopsAtTheLargestCount) {
    constexpr std::int64_t kLimit = testing_support::kTwoGibibytesLessOne;
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "zeros.gb").string();
    testing_support::WriteSparseFile(path, 3 * (kLimit / 2), {});
    Open(path, 1);
    ASSERT_EQ(nTotalLine, INT_MAX);
    for (const int k : {0, 1, 12345, INT_MAX - 2, INT_MAX - 1})
        EXPECT_EQ(fpLine[k], k) << "entry " << k;
    Resize(64);
    ASSERT_EQ(nTotalLine, kLimit / 64 + 1);
    EXPECT_EQ(fpLine[nTotalLine - 1], kLimit / 64 * 64);
    EXPECT_EQ(fpLine[nTotalLine - 2], kLimit / 64 * 64 - 64);
}

// The end of a book past the 2 GiB - 1 cut: zeros, then a line end 6000 bytes before the cut, then
// text lines whose last ones begin within 2 KiB of it, running on past it, and at the cut a
// character or a CR pair of which only the first byte lies before it. From that line end on, the
// byte-wise steps over the bytes before the cut give the last entries; before it stands one text
// line of zeros, whose entries are counted by its length.
struct EndOfBook {
    const char* what;
    std::string lastByte; // at 2 GiB - 2, the last byte before the cut
};

class BookEnd : public ::testing::TestWithParam<EndOfBook> {};

TEST_P(BookEnd, IsExactToTheLastScreenLineAtEveryWidth) {
    constexpr std::int64_t kLimit = testing_support::kTwoGibibytesLessOne;
    constexpr std::int64_t kLineEnd = kLimit - 6000;
    std::string tail = "\r\n";
    random_walk::Dice dice(11);
    while (static_cast<std::int64_t>(tail.size()) < 6000 - 1) {
        const int length = dice.between(0, tail.size() < 3000 ? 300 : 40);
        for (int n = 0; n < length; ++n)
            tail += dice.percent(50)
                        ? std::string{'\xB0', static_cast<char>(dice.between(0xA1, 0xFE))}
                        : std::string(1, static_cast<char>(dice.between(0x20, 0x7E)));
        tail += "\r\n";
    }
    tail.resize(6000 - 1);
    tail += GetParam().lastByte;
    const std::string past = "\xA1XYZ\r\nXYZ\r\n"; // never read: it lies past the cut
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "book.gb").string();
    testing_support::WriteSparseFile(path, kLimit + 4096, {{kLineEnd, tail}, {kLimit, past}});
    Open(path, 64);
    const std::string text = tail.substr(2); // after the line end: the cut is its end
    for (const int width : {64, 37, 7, 2, 1, 0}) {
        Resize(width);
        const int w = width > 1 ? width : 1;
        const std::int64_t zeroEntries = kLineEnd / w + 1; // the line of zeros and its line end
        const auto expected = ByteWiseTable(text, width);
        ASSERT_EQ(nTotalLine, zeroEntries + static_cast<std::int64_t>(expected.size()))
            << "at " << width;
        // The last screens: every entry from the line end on, and a few before it.
        for (std::int64_t k = zeroEntries - 3; k < nTotalLine; ++k) {
            const std::int64_t want =
                k < zeroEntries
                    ? k * w
                    : kLineEnd + 2 + expected[static_cast<std::size_t>(k - zeroEntries)];
            ASSERT_EQ(fpLine[k], want) << "at " << width << ", entry " << k;
        }
    }
}

const EndOfBook kEndsOfBooks[] = {
    EndOfBook{"a character cut by the limit", "\xC4"},
    EndOfBook{"a CR pair cut by the limit", "\r"},
    EndOfBook{"a single byte just before the limit", "Q"},
};

INSTANTIATE_TEST_SUITE_P(AtTheLimit, BookEnd, ::testing::ValuesIn(kEndsOfBooks),
                         testing_support::CaseNames(kEndsOfBooks, &EndOfBook::what));

} // namespace
