// The search of books in UTF-8, GB18030, Big5 and UTF-16 against one written here the plain way,
// over a table that says which characters look alike: random books of the characters GB2312 has
// and of those it lacks (drawn from the second store, a traditional form beside its simplified
// one, a letter of a case GB2312 lacks, a character beyond the plane), blanks, waves and dashes in
// their many forms, characters whose second byte or code unit reads as an ASCII letter's, bytes
// that are no character in the reading and line ends of every kind; each book written by iconv in
// every encoding that holds its characters, searched down and up between random places, with the
// book cut into chunks of every size.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "document/search.h"
#include "glyphs/charcode.h"
#include "tests/document/plain_search_check.h"
#include "tests/support/case_names.h"
#include "tests/support/dice.h"
#include "tests/support/encoded_text.h"
#include "tests/support/engine_seam.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using search_testing::Match;

// A piece of a book: one character (or bytes that are none, or a line end), and how it looks:
// pieces of one look match each other, letters only in the same case when the case is to match.
enum Look {
    kNoCharacter = -2,
    kLineEnd = -1,
    kLetterA = 1,
    kLetterB,
    kBlank,
    kWave,
    kDash,
    kZhong,          // 中
    kMenSimplified,  // 们
    kMenTraditional, // 們
    kRong,           // 镕
    kRongTraditional,
    kAMacron,        // ā, which GB2312 has
    kCapitalAMacron, // Ā, which it lacks
    kFullWidthCaret, // ＾, drawn with its own glyph, not the wave's
    kEmoji,
    kReplacement,
    kHangul,
    kOne,    // 一
    kExtA,   // 䄀, four bytes in GB18030; after 一 in UTF-16 its bytes hold an A's code unit
    kSecond, // 乙, whose second byte in Big5 is an A
    kShang,  // 丄, whose second byte in GBK is an A
    kSix,    // the last of GB18030's four bytes of the emoji, 94 39 FC 36
};

struct Piece {
    std::string bytes;
    Look look;
    char32_t character; // as the Find edit gives it; 0 for none
    bool capital = false;
};

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = {
        {"A", kLetterA, U'A', true},
        {"a", kLetterA, U'a'},
        {"\xEF\xBC\xA1", kLetterA, U'\uFF21', true},
        {"\xEF\xBD\x81", kLetterA, U'\uFF41'},
        {"b", kLetterB, U'b'},
        {"\xEF\xBC\xA2", kLetterB, U'\uFF22', true},
        {" ", kBlank, U' '},
        {"\t", kBlank, U'\t'},
        {"~", kBlank, U'~'},
        {"\x01", kBlank, U'\x01'},
        {"\xE3\x80\x80", kBlank, U'\u3000'},
        {"^", kWave, U'^'},
        {"\xEF\xBD\x9E", kWave, U'\uFF5E'},
        {"\xE3\x80\x9C", kWave, U'\u301C'},
        {"\xE2\x80\x94", kDash, U'\u2014'},
        {"\xE2\x80\x95", kDash, U'\u2015'},
        {"\xE4\xB8\xAD", kZhong, U'\u4E2D'},
        {"\xE4\xBB\xAC", kMenSimplified, U'\u4EEC'},
        {"\xE5\x80\x91", kMenTraditional, U'\u5011'},
        {"\xE9\x95\x95", kRong, U'\u9555'},
        {"\xE9\x8E\x94", kRongTraditional, U'\u9394'},
        {"\xC4\x81", kAMacron, U'\u0101'},
        {"\xC4\x80", kCapitalAMacron, U'\u0100'},
        {"\xEF\xBC\xBE", kFullWidthCaret, U'\uFF3E'},
        {"\xF0\x9F\x98\x80", kEmoji, U'\U0001F600'},
        {"\xEF\xBF\xBD", kReplacement, U'\uFFFD'},
        {"\xED\x95\x9C", kHangul, U'\uD55C'},
        {"\xE4\xB8\x80", kOne, U'\u4E00'},
        {"\xE4\x84\x80", kExtA, U'\u4100'},
        {"\xE4\xB9\x99", kSecond, U'\u4E59'},
        {"\xE4\xB8\x84", kShang, U'\u4E04'},
        {"6", kSix, U'6'},
        {"\xEF\xBC\x96", kSix, U'\uFF16'},
        {"\n", kLineEnd, 0},
        {"\r\n", kLineEnd, 0},
        {"\r", kLineEnd, 0},
    };
    return pieces;
}

// A reading, the encoding iconv writes it with, and bytes that are no character in it. None of
// these begins with a byte that could finish a piece, nor ends where a piece could go on, so each
// stays what it is; none of it can be part of a match.
struct Reading {
    const char* what;
    TEXTREADING reading;
    const char* encoding;
    std::vector<std::string> noCharacters;
};

using namespace std::string_literals;

const Reading kReadings[] = {
    {"UTF-8", READ_UTF8, "UTF-8", {"\xFF", "\xE4\xB8", "\xC0"}},
    // A lead byte alone: before a digit and a lead, a slash, as in no four-byte character.
    {"GB18030", READ_GBK, "GB18030", {"\x80", "\xFF", "\x81\x30\x81\x2F"}},
    {"Big5", READ_BIG5, "BIG5", {"\x80", "\xFF", "\xA4\x2F"}},
    // A low surrogate alone, a high one before a line end.
    {"UTF-16 LE", READ_UTF16LE, "UTF-16LE", {"\x00\xDC"s, "\x3D\xD8\x0D\x00\x0A\x00"s}},
    {"UTF-16 BE", READ_UTF16BE, "UTF-16BE", {"\xDC\x00"s, "\xD8\x3D\x00\x0D\x00\x0A"s}},
};

// The pieces in the reading: each the encoding holds in its bytes, then the bytes that are no
// character.
std::vector<Piece> PiecesIn(const Reading& reading) {
    std::vector<Piece> pieces;
    for (const Piece& piece : Pieces())
        if (std::optional<std::string> bytes =
                testing_support::EncodedText(piece.bytes, reading.encoding)) {
            pieces.push_back(piece);
            pieces.back().bytes = *bytes;
        }
    for (const std::string& bytes : reading.noCharacters)
        pieces.push_back({bytes, kNoCharacter, 0});
    return pieces;
}

bool Alike(const Piece& a, const Piece& b, bool matchCase) {
    return a.look > 0 && a.look == b.look && (!matchCase || a.capital == b.capital);
}

struct Placed {
    const Piece* piece;
    std::int32_t at, end;
};

// The characters looked for, for a failure's trace.
std::string Named(const std::u32string& given) {
    std::string names;
    for (const char32_t ch : given) {
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(ch));
        names += name;
    }
    return names;
}

class SearchCharacters : public search_testing::ChunkedSearchTest,
                         public testing::WithParamInterface<Reading> {};

TEST_P(SearchCharacters, FindsWhatThePlainSearchFinds) {
    const Reading& reading = GetParam();
    std::vector<std::uint16_t> drawn(256);
    MakeDrawnCodes(drawn.data());
    std::vector<const Piece*> characters;
    for (const Piece& piece : Pieces())
        if (piece.character != 0)
            characters.push_back(&piece);
    const std::vector<Piece> pieces = PiecesIn(reading);
    const auto encoded = [&](const char* utf8) {
        return testing_support::EncodedText(utf8, reading.encoding).value();
    };
    const std::string cr = encoded("\r"), lf = encoded("\n");
    random_walk::Dice dice(2027);
    testing_support::TempDir folder;
    const struct {
        int checkpoint, chunk, most;
    } cuts[] = {{64, 64, 3000}, {64, 192, 8000}, {cbMaxCheckpoint, 1 << 20, 150000}};
    for (const auto& cut : cuts) {
        testing_support::SpaceEngine(cut.checkpoint, cut.chunk);
        for (int round = 0; round < 10; round++) {
            // Mostly one hanzi, so that a match is neither everywhere nor nowhere.
            const Piece filler{encoded("\xE6\x96\x87"), kNoCharacter, 0}; // 文, looked for by none
            std::vector<Placed> book;
            std::string text;
            for (const int length = dice.between(0, cut.most);
                 static_cast<int>(text.size()) < length;) {
                const Piece* piece = dice.percent(70) ? &filler : &dice.pick(pieces);
                const auto at = static_cast<std::int32_t>(text.size());
                text += piece->bytes;
                book.push_back({piece, at, static_cast<std::int32_t>(text.size())});
            }
            const std::string path = folder.write("book" + std::to_string(round), text);
            platform::BookFile file(path.c_str());
            DOCINDEX index;
            ASSERT_TRUE(BuildDocumentIndex(&index, &file, nullptr, reading.reading));
            // A search starts where a unit does: not at the LF of a CR LF made of two pieces.
            const auto place = [&] {
                for (;;) {
                    if (book.empty() || dice.percent(10))
                        return dice.percent(50) ? 0 : static_cast<std::int32_t>(text.size());
                    const Placed& placed = dice.pick(book);
                    if (&placed == book.data() || (&placed - 1)->piece->bytes != cr ||
                        placed.piece->bytes != lf)
                        return placed.at;
                }
            };
            for (int query = 0; query < 20; query++) {
                std::vector<const Piece*> pattern;
                std::u32string given;
                for (int n = dice.between(1, 4); n > 0; n--) {
                    pattern.push_back(dice.pick(characters));
                    given += pattern.back()->character;
                }
                const bool matchCase = dice.percent(50);
                FINDTEXT find;
                ASSERT_TRUE(MakeFindText(&find, given.data(), static_cast<int>(given.size()),
                                         matchCase, drawn.data()));
                ReadFindTextIn(&find, reading.reading);
                const search_testing::Bounds bounds = search_testing::RandomBounds(dice, place);
                for (const bool up : {false, true}) {
                    const Match plain = search_testing::PlainSearch(
                        book, pattern.size(), bounds, up, [&](std::size_t i, std::size_t k) {
                            return Alike(*book[i].piece, *pattern[k], matchCase);
                        });
                    search_testing::ExpectPlainMatch(find, &file, index, bounds, up, plain,
                                                     "round " + std::to_string(round) + " query " +
                                                         std::to_string(query) + Named(given));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, SearchCharacters, testing::ValuesIn(kReadings),
                         testing_support::CaseNames(kReadings, &Reading::what));

} // namespace
