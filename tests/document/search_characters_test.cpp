// The search of UTF-8 books against one written here the plain way, over a table that says which
// characters look alike: random books of the characters GB2312 has and of those it lacks (drawn
// from the second store, a traditional form beside its simplified one, a letter of a case GB2312
// lacks, a character beyond the plane), blanks, waves and dashes in their many forms, bytes that
// are no character and line ends of every kind; searched down and up between random places, with
// the book cut into chunks of every size.
#include "document/docindex.h"
#include "document/indexpass.h"
#include "document/search.h"
#include "glyphs/charcode.h"
#include "tests/document/plain_search_check.h"
#include "tests/support/dice.h"
#include "tests/support/temp_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using search_testing::Match;
using SearchCharacters = search_testing::ChunkedSearchTest;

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
        // None begins with a byte that could finish these, so each stays what it is.
        {"\xFF", kNoCharacter, 0},
        {"\xE4\xB8", kNoCharacter, 0},
        {"\xC0", kNoCharacter, 0},
        {"\n", kLineEnd, 0},
        {"\r\n", kLineEnd, 0},
        {"\r", kLineEnd, 0},
    };
    return pieces;
}

bool Alike(const Piece& a, const Piece& b, bool matchCase) {
    return a.look > 0 && a.look == b.look && (!matchCase || a.capital == b.capital);
}

struct Placed {
    const Piece* piece;
    std::int32_t at, end;
};

TEST_F(SearchCharacters, FindsWhatThePlainSearchFindsInUtf8) {
    std::vector<std::uint16_t> drawn(256);
    MakeDrawnCodes(drawn.data());
    std::vector<const Piece*> characters;
    for (const Piece& piece : Pieces())
        if (piece.character != 0)
            characters.push_back(&piece);
    random_walk::Dice dice(2027);
    testing_support::TempDir folder;
    const struct {
        int checkpoint, chunk, most;
    } cuts[] = {{64, 64, 3000}, {64, 192, 8000}, {cbMaxCheckpoint, 1 << 20, 150000}};
    for (const auto& cut : cuts) {
        cbCheckpoint = cut.checkpoint;
        cbIndexChunk = cut.chunk;
        for (int round = 0; round < 10; round++) {
            // Mostly one hanzi, so that a match is neither everywhere nor nowhere.
            const Piece filler{"\xE6\x96\x87", kNoCharacter, 0}; // 文, looked for by no pattern
            std::vector<Placed> book;
            std::string text;
            for (const int length = dice.between(0, cut.most);
                 static_cast<int>(text.size()) < length;) {
                const Piece* piece = dice.percent(70) ? &filler : &dice.pick(Pieces());
                const auto at = static_cast<std::int32_t>(text.size());
                text += piece->bytes;
                book.push_back({piece, at, static_cast<std::int32_t>(text.size())});
            }
            const std::string path = folder.write("book" + std::to_string(round), text);
            platform::BookFile file(path.c_str());
            DOCINDEX index;
            ASSERT_TRUE(BuildDocumentIndex(&index, &file, nullptr, READ_UTF8));
            // A search starts where a unit does: not at the LF of a CR LF made of two pieces.
            const auto place = [&] {
                for (;;) {
                    if (book.empty() || dice.percent(10))
                        return dice.percent(50) ? 0 : static_cast<std::int32_t>(text.size());
                    const Placed& placed = dice.pick(book);
                    if (placed.at == 0 || text[static_cast<std::size_t>(placed.at) - 1] != '\r' ||
                        text[static_cast<std::size_t>(placed.at)] != '\n')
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
                ReadFindTextIn(&find, READ_UTF8);
                std::int32_t from = place(), to = place();
                if (from > to)
                    std::swap(from, to);
                for (const bool up : {false, true}) {
                    const Match plain = search_testing::PlainSearch(
                        book, pattern.size(), from, to, up, [&](std::size_t i, std::size_t k) {
                            return Alike(*book[i].piece, *pattern[k], matchCase);
                        });
                    search_testing::ExpectPlainMatch(find, &file, index, from, to, up, plain,
                                                     "round " + std::to_string(round) + " query " +
                                                         std::to_string(query));
                }
            }
        }
    }
}

} // namespace
