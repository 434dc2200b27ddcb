// The search against one written here the plain way, a byte at a time: random documents full of
// the characters that look alike (ASCII and full-width letters of either case, the blanks, the
// wave), lead bytes in runs and CR pairs, searched down and up between random places, with the
// document cut into chunks of every size; and a table of what matches what.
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
#include "text/gbcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using search_testing::Match;
using SearchTest = search_testing::ChunkedSearchTest;

// MakeDrawnCodes writes through a bare pointer, so the room for one code per byte value has to be
// there before the call.
std::vector<std::uint16_t> DrawnCodes() {
    std::vector<std::uint16_t> codes(256);
    MakeDrawnCodes(codes.data());
    return codes;
}

// Built at the first call and kept. MadeFindText hands this table to the search under test and
// Units reads single bytes through it, so both sides agree on how a byte is drawn.
const std::vector<std::uint16_t>& Drawn() {
    static const std::vector<std::uint16_t> codes = DrawnCodes();
    return codes;
}

// The characters of a GB2312 text, as the Find edit would give them.
std::u32string Gb(const std::string& text) {
    std::u32string characters;
    // A byte from 0x80 up takes the next one with it, so a text must hold whole pairs: "a\xB0\xA1"
    // gives two characters, the second from B0 and A1 together.
    for (std::size_t i = 0; i < text.size(); i++) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            characters += static_cast<char32_t>(b);
        } else {
            characters += UnicodeOfCode(b, static_cast<unsigned char>(text[i + 1]));
            i++;
        }
    }
    return characters;
}

// EXPECT_TRUE rather than ASSERT_TRUE, because googletest's ASSERT macros return without a value
// and cannot stand in a function that returns one. After a refusal the test fails but still runs
// on with the result.
FINDTEXT MadeFindText(const std::u32string& characters, bool matchCase) {
    FINDTEXT find;
    EXPECT_TRUE(MakeFindText(&find, characters.data(), static_cast<int>(characters.size()),
                             matchCase, Drawn().data()));
    return find;
}

// The names at and end are the ones PlainSearch reads from its units. Both are byte offsets in the
// document, end being the first byte after the unit.
struct Unit {
    std::int32_t at, end;
    bool lineEnd;
    std::uint16_t code; // as drawn
};

// The document's units, byte by byte: a lead byte (0xA1 up) takes the next byte into one
// character, a CR takes it into a line end, a unit cut off by the end is nothing.
std::vector<Unit> Units(const std::string& text) {
    std::vector<Unit> units;
    // Nothing is looked up backwards: what a byte is depends on the units before it. In B0 B1 B2
    // B1 B2 the stray B0 takes B1, and the pairs after it read B2B1 until another odd byte or the
    // end.
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        // A CR takes whatever byte follows, not just an LF. Three CRs in a row are one line end
        // and a third CR that takes the first byte of the next piece. 0x80 and 0xA0 lie below the
        // lead bytes and stay single.
        const bool two = b >= 0xA1 || b == 0x0D;
        if (two && at + 1 >= text.size())
            break;
        Unit unit{static_cast<std::int32_t>(at), static_cast<std::int32_t>(at + (two ? 2 : 1)),
                  b == 0x0D, 0};
        // A line end gets a code here too, the one drawn for 0x0D, so whoever compares codes must
        // look at lineEnd first.
        unit.code =
            b >= 0xA1
                ? static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[at + 1]))
                : Drawn()[b];
        units.push_back(unit);
        // The next unit begins where this one ended, so the units follow each other without gaps
        // and their offsets rise.
        at = static_cast<std::size_t>(unit.end);
    }
    return units;
}

// Full-width letters are A3C1-A3DA and A3E1-A3FA; the same letter either case unless matchCase.
bool SameCharacter(std::uint16_t a, std::uint16_t b, bool matchCase) {
    // Equal codes match whatever matchCase says. This also covers ASCII against full-width, since
    // single bytes come here as their drawn codes.
    if (a == b)
        return true;
    // The letter's place in the alphabet, 0 to 25, or -1 for none: A3C1 and A3E1 both give 0. Just
    // the full-width rows are known here, so an ASCII letter must have gone through Drawn()
    // before.
    const auto letter = [](std::uint16_t c) {
        if (c >= 0xA3C1 && c <= 0xA3DA)
            return c - 0xA3C1;
        if (c >= 0xA3E1 && c <= 0xA3FA)
            return c - 0xA3E1;
        return -1;
    };
    // Without the test for 0 or more, two codes that are no letters, such as A1A1 and B0A1, would
    // both give -1 and count as the same letter.
    return !matchCase && letter(a) >= 0 && letter(a) == letter(b);
}

// Characters that look alike or nearly so, and the bytes that pair up oddly.
const std::vector<std::string>& Pieces() {
    // The lone lead bytes, and A1 AB A1 with its odd third byte, take the first byte of whatever
    // piece comes next and so shift the pairing after them. A lone A3 before a lone C1 becomes a
    // full-width A, and a CR piece before an LF piece becomes one line end.
    static const std::vector<std::string> pieces = {"a",
                                                    "A",
                                                    "\xA3\xC1",
                                                    "\xA3\xE1",
                                                    "b",
                                                    "\xA3\xE2",
                                                    " ",
                                                    "\t",
                                                    "\x7E",
                                                    "\x80",
                                                    "\xA0",
                                                    "\xA1\xA1",
                                                    "^",
                                                    "\xA1\xAB",
                                                    "\xA3\xDE",
                                                    "\r\n",
                                                    "\r",
                                                    "\n",
                                                    "\xB0\xA1",
                                                    "\xB0",
                                                    "\xA3",
                                                    "\xC1",
                                                    "\xA1\xAB\xA1",
                                                    "z",
                                                    "\xA3\xDA",
                                                    "\xA3\xFA",
                                                    "\x0D\x0D\x0D"};
    return pieces;
}

// Characters a text looked for is made of: what the converter gives, no line end.
const std::vector<std::string>& PatternPieces() {
    // Each piece is one whole character, so Gb and Units count the same number in a pattern. C1A3
    // is here because two full-width A's in a row, A3 C1 A3 C1, hold its bytes at offset 1, across
    // two characters, where it must not be found.
    static const std::vector<std::string> pieces = {
        "a",        "A",        "\xA3\xC1", "\xA3\xE1", "b",        " ", "\xA1\xA1", "^",
        "\xA1\xAB", "\xA3\xDE", "\xB0\xA1", "\xA3\xA3", "\xC1\xA3", "z", "\xA3\xFA", "\x7E"};
    return pieces;
}

// Every search of random documents, cut into chunks of every size, against the plain search.
TEST_F(SearchTest, FindsWhatThePlainSearchFinds) {
    random_walk::Dice dice(1717);
    testing_support::TempDir folder;
    // Bytes in each case. The first cuts a document of 3000 bytes into some 47 chunks of 64; in
    // the last, a chunk of 1 MiB is larger than the longest document, so nothing is cut.
    const struct {
        int checkpoint, chunk, most;
    } cuts[] = {
        {64, 64, 3000}, {64, 192, 6000}, {128, 1024, 20000}, {cbMaxCheckpoint, 1 << 20, 200000}};
    for (const auto& cut : cuts) {
        // Set before the documents of this cut are indexed. The fixture's TearDown puts the seam
        // back, also when a failed ASSERT leaves the test early.
        testing_support::SpaceEngine(cut.checkpoint, cut.chunk);
        for (int round = 0; round < 12; round++) {
            std::string text;
            // The text can pass this length by up to two bytes, as the longest piece has three. No
            // pattern piece holds a B1 or a B2, so a match cannot run across the filler, however a
            // stray lead byte has shifted its pairs.
            const int length = dice.between(0, cut.most);
            // Mostly one kind of filler, so that a match is neither everywhere nor nowhere.
            while (static_cast<int>(text.size()) < length)
                text += dice.percent(70) ? std::string("\xB1\xB2") : dice.pick(Pieces());
            const std::string path = folder.write("doc" + std::to_string(round), text);
            platform::BookFile book(path.c_str());
            DOCINDEX index;
            ASSERT_TRUE(BuildDocumentIndex(&index, &book, nullptr));
            // The plain side reads the text from memory, while the search under test goes through
            // the file and its index.
            const std::vector<Unit> units = Units(text);
            for (int query = 0; query < 20; query++) {
                std::string pattern;
                for (int n = dice.between(1, 4); n > 0; n--)
                    pattern += dice.pick(PatternPieces());
                const bool matchCase = dice.percent(50);
                const FINDTEXT find = MadeFindText(Gb(pattern), matchCase);
                // The same pattern bytes, read the plain way. Its size counts characters, not
                // bytes: "a" and A1 AB make three bytes but two units, and PlainSearch needs the
                // two.
                const std::vector<Unit> wanted = Units(pattern);
                // A place is where a unit begins, or the end of the last whole unit. The size of
                // the text would not do for the end: of "a\xB0" the B0 is no unit, so the places
                // are 0 and 1, not 2.
                const auto place = [&] {
                    if (units.empty() || dice.percent(20))
                        return dice.percent(50)
                                   ? 0
                                   : static_cast<std::int32_t>(units.size() ? units.back().end : 0);
                    return units[static_cast<std::size_t>(
                                     dice.below(static_cast<int>(units.size())))]
                        .at;
                };
                // Places 10, 40 and 25 give from 10, to 25 and reach 25 or 40. A two-byte match
                // that begins at 24 ends at 26, so it counts with reach 40 and not with 25.
                const search_testing::Bounds bounds = search_testing::RandomBounds(dice, place);
                // Both directions use the same pattern and bounds: down must give the first match,
                // up the last.
                for (const bool up : {false, true}) {
                    const Match plain = search_testing::PlainSearch(
                        units, wanted.size(), bounds, up, [&](std::size_t i, std::size_t k) {
                            // The line end is ruled out before the codes are compared, as the code
                            // drawn for its CR could equal one in the pattern.
                            return !units[i].lineEnd &&
                                   SameCharacter(units[i].code, wanted[k].code, matchCase);
                        });
                    search_testing::ExpectPlainMatch(find, &book, index, bounds, up, plain,
                                                     "round " + std::to_string(round) + " query " +
                                                         std::to_string(query));
                }
            }
        }
    }
}

// The same text in GB2312 with CR LF and in another reading: every search finds the same
// characters in both, counted from the start, whatever the reading; with the file in chunks of
// a few blocks, so that matches and characters fall across their ends.
struct Glyph {
    // One character written twice. The UTF-8 form is also what InForm converts into the other
    // encodings.
    std::string gb, utf8;
};

// One way to write the text. The line end is given in ASCII and converted with the characters,
// whereas the mark is given in the file's own bytes and written as it is.
struct OtherForm {
    const char* what;
    TEXTREADING reading;
    const char* encoding; // as iconv names it; none for GB2312's own bytes
    const char* lineEnd;
    // Its length is taken with strlen, so it cannot hold a zero byte. It is empty for a reading
    // without a mark.
    const char* mark;
};

// The mark and the reading have to agree: the rows with mark bytes use the MARKED readings, the
// others the plain ones.
const OtherForm kOtherForms[] = {
    {"GB2312 with LF", READ_GB2312_LF, nullptr, "\n", ""},
    {"UTF-8 with LF", READ_UTF8, "UTF-8", "\n", ""},
    {"UTF-8 with CR LF and the mark", READ_UTF8_MARKED, "UTF-8", "\r\n", "\xEF\xBB\xBF"},
    {"GB18030 with CR LF and the mark", READ_GBK_MARKED, "GB18030", "\r\n", "\x84\x31\x95\x33"},
    {"Big5 with LF", READ_BIG5, "BIG5", "\n", ""},
    {"UTF-16 LE with CR LF and the mark", READ_UTF16LE_MARKED, "UTF-16LE", "\r\n", "\xFF\xFE"},
    {"UTF-16 BE with LF", READ_UTF16BE, "UTF-16BE", "\n", ""},
};

// Where each character begins and ends in a file of the text, in order; line ends left out.
struct Places {
    // The entries at the same index belong to the same character. There is one start more than
    // there are ends, for the end of the text.
    std::vector<std::int32_t> starts, ends;
};

// The glyph's bytes in the form; the line end's for none.
std::string InForm(const OtherForm* form, const Glyph* glyph) {
    // Either pointer may be null, with different meanings: no form is the GB2312 text with CR LF,
    // no glyph is the line end.
    if (form == nullptr)
        return glyph == nullptr ? "\r\n" : glyph->gb;
    if (form->encoding == nullptr)
        return glyph == nullptr ? form->lineEnd : glyph->gb;
    // value() throws when the encoding lacks the character, so a new glyph must exist in each
    // encoding of kOtherForms. In UTF-16 LE the line end CR LF comes out as the four bytes 0D 00
    // 0A 00.
    return testing_support::EncodedText(glyph == nullptr ? form->lineEnd : glyph->utf8,
                                        form->encoding)
        .value();
}

// In the form, or for none in GB2312 with CR LF.
Places CharacterPlaces(const std::vector<std::vector<int>>& lines, const std::vector<Glyph>& glyphs,
                       const OtherForm* form) {
    // Take a line of 中 and A. In GB2312 the starts are 0 and 2, the ends 2 and 3, and the next
    // line starts at 5. In UTF-8 with the mark and CR LF the starts are 3 and 6, the ends 6 and 7,
    // and the next line starts at 9.
    Places places;
    auto at = static_cast<std::int32_t>(form == nullptr ? 0 : std::strlen(form->mark));
    for (const auto& line : lines) {
        for (const int g : line) {
            places.starts.push_back(at);
            at += static_cast<std::int32_t>(
                InForm(form, &glyphs[static_cast<std::size_t>(g)]).size());
            places.ends.push_back(at);
        }
        // The line end moves the offset without an entry, so the end of a line's last character is
        // not the start of the next character.
        at += static_cast<std::int32_t>(InForm(form, nullptr).size());
    }
    places.starts.push_back(at); // the end of the text, where a search may start too
    return places;
}

// SearchTest brings the TearDown that puts the engine's sizes back; the other base brings the
// form.
class SameFinds : public SearchTest, public ::testing::WithParamInterface<OtherForm> {};

// The text is made once as numbers of glyphs and written in both forms. Offsets cannot be compared
// across encodings, so a match is turned into the number of its first and last character in one
// text and looked up in the other.
TEST_P(SameFinds, AsInTheGb2312TextWithCrLf) {
    const OtherForm& form = GetParam();
    // A glyph's index here is its identity in both texts. Several match one another, such as the
    // four forms of the letter A, the two blanks, and the caret with the wave, so a find need not
    // be the very glyphs of the pattern.
    const std::vector<Glyph> glyphs = {{"\xD6\xD0", "\xE4\xB8\xAD"},
                                       {"\xCE\xC4", "\xE6\x96\x87"},
                                       {"A", "A"},
                                       {"a", "a"},
                                       {"\xA3\xC1", "\xEF\xBC\xA1"},
                                       {"\xA3\xE1", "\xEF\xBD\x81"},
                                       {" ", " "},
                                       {"\xA1\xA1", "\xE3\x80\x80"},
                                       {"^", "^"},
                                       {"\xA1\xAB", "\xEF\xBD\x9E"}};
    testing_support::SpaceEngine(64, 128);
    random_walk::Dice dice(19);
    testing_support::TempDir folder;
    // Stays false, so no search is broken off.
    const std::atomic<bool> stop{false};
    for (int round = 0; round < 10; round++) {
        // Lines may be empty, and so may the whole text but for its line ends.
        std::vector<std::vector<int>> lines(static_cast<std::size_t>(dice.between(1, 40)));
        for (auto& line : lines)
            for (int n = dice.between(0, 60); n > 0; n--)
                line.push_back(dice.below(static_cast<int>(glyphs.size())));
        // Both strings grow in the same loop, glyph by glyph, and the mark goes in first.
        // CharacterPlaces adds up the same sizes in the same order; a change to one has to be made
        // in the other.
        std::string gb, other = form.mark;
        for (const auto& line : lines) {
            for (const int g : line) {
                gb += glyphs[static_cast<std::size_t>(g)].gb;
                other += InForm(&form, &glyphs[static_cast<std::size_t>(g)]);
            }
            gb += "\r\n";
            other += InForm(&form, nullptr);
        }
        const Places gbPlaces = CharacterPlaces(lines, glyphs, nullptr);
        const Places otherPlaces = CharacterPlaces(lines, glyphs, &form);
        const std::vector<std::int32_t>& gbStarts = gbPlaces.starts;
        const std::string gbPath = folder.write("gb" + std::to_string(round), gb);
        const std::string otherPath = folder.write("other" + std::to_string(round), other);
        platform::BookFile gbBook(gbPath.c_str()), otherBook(otherPath.c_str());
        DOCINDEX gbIndex, otherIndex;
        ASSERT_TRUE(BuildDocumentIndex(&gbIndex, &gbBook, nullptr));
        // The reading is given outright, as for the search text below; the GB2312 book uses the
        // default.
        ASSERT_TRUE(BuildDocumentIndex(&otherIndex, &otherBook, nullptr, form.reading));
        for (int query = 0; query < 20; query++) {
            std::string pattern;
            for (int n = dice.between(1, 3); n > 0; n--)
                pattern +=
                    glyphs[static_cast<std::size_t>(dice.below(static_cast<int>(glyphs.size())))]
                        .gb;
            const bool matchCase = dice.percent(50);
            const FINDTEXT gbFind = MadeFindText(Gb(pattern), matchCase);
            // A copy is turned to the other reading, so gbFind stays as it was made for the GB2312
            // book and both come from the same characters.
            FINDTEXT otherFind = gbFind;
            ReadFindTextIn(&otherFind, form.reading);
            // The number of a character rather than an offset, so that both searches start at the
            // same one. The last number is the end of the text; it is there even when all lines
            // are empty, so there is something to draw from.
            const auto from =
                static_cast<std::size_t>(dice.below(static_cast<int>(gbStarts.size())));
            for (const bool up : {false, true}) {
                std::vector<std::int32_t> starts;
                SearchChunkStarts(&gbIndex, gbStarts[from], gbIndex.cbText, &starts);
                std::int32_t gbAt = -1, gbEnd = -1, at = -1, end = -1;
                const BOOL gbFound = FindInFile(&gbFind, &gbBook, gbIndex.cbText, gbIndex.cbText,
                                                &starts, up, &stop, &gbAt, &gbEnd);
                // The chunk starts are offsets in one file, so they are gathered anew for the
                // other book, after the first search is done with them.
                SearchChunkStarts(&otherIndex, otherPlaces.starts[from], otherIndex.cbText,
                                  &starts);
                const BOOL found = FindInFile(&otherFind, &otherBook, otherIndex.cbText,
                                              otherIndex.cbText, &starts, up, &stop, &at, &end);
                SCOPED_TRACE("round " + std::to_string(round) + " query " + std::to_string(query) +
                             (up ? " up" : " down"));
                // Compared first, as the offsets mean something only when both searches found a
                // match.
                ASSERT_EQ(found, gbFound);
                if (!found)
                    continue;
                // The same characters: the n-th to the m-th of both texts.
                const auto gbFrom = std::find(gbStarts.begin(), gbStarts.end(), gbAt);
                // The end is looked up among the ends, not the starts: a match that closes a line
                // ends before its line end, where no character starts.
                const auto gbTo = std::find(gbPlaces.ends.begin(), gbPlaces.ends.end(), gbEnd);
                // Both lookups must have succeeded before they are used below, or the index would
                // lie past the last entry.
                ASSERT_NE(gbFrom, gbStarts.end());
                ASSERT_NE(gbTo, gbPlaces.ends.end());
                // With the line of 中 and A from CharacterPlaces, a match of A at 2 to 3 in GB2312
                // is character 1, which in UTF-8 with the mark must be found at 6 to 7.
                EXPECT_EQ(at,
                          otherPlaces.starts[static_cast<std::size_t>(gbFrom - gbStarts.begin())]);
                EXPECT_EQ(end,
                          otherPlaces.ends[static_cast<std::size_t>(gbTo - gbPlaces.ends.begin())]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, SameFinds, ::testing::ValuesIn(kOtherForms),
                         testing_support::CaseNames(kOtherForms, &OtherForm::what));

struct MatchCase {
    const char* description;
    // The rows give it as a plain literal, which ends at its first zero byte; a row in UTF-16
    // would need a string with its length.
    std::string text;
    std::u32string pattern;
    bool matchCase;
    // Counted in bytes of the text, so a match after one hanzi is at 2 in GB2312 and at 3 in
    // UTF-8.
    int at; // where the first match begins, or -1
    // Last and with a default, so that the GB2312 rows can leave it out.
    TEXTREADING reading = READ_GB2312;
};

// Has no need of the chunk fixture: the search runs over bytes in memory, without a book or an
// index.
class WhatMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(WhatMatches, AsItLooksOnScreen) {
    const MatchCase& c = GetParam();
    FINDTEXT find = MadeFindText(c.pattern, c.matchCase);
    ReadFindTextIn(&find, c.reading);
    int second = 0;
    int length = 0;
    // The row is held to where the match begins; the second offset and the length are taken
    // because the call gives them, and are not checked.
    const int at = FindInBytes(&find, reinterpret_cast<const unsigned char*>(c.text.data()),
                               static_cast<int>(c.text.size()), static_cast<int>(c.text.size()),
                               &second, false, &length);
    EXPECT_EQ(at, c.at);
}

// In the row over a block's end, 63 x's put B0 at 63 and A1 at 64, either side of a 64-byte
// border, and the match begins with the last x at 62. The literal "a\x7E" is split from "b"
// because a hex escape takes every hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhatMatches,
    testing::Values(
        MatchCase{"a hanzi found", "\xB0\xA1\xD6\xD0\xCE\xC4", Gb("\xD6\xD0\xCE\xC4"), false, 2},
        MatchCase{"a code only across two characters is not found", "\xB0\xD6\xD0\xA1",
                  Gb("\xD6\xD0"), false, -1},
        MatchCase{"nor across a lead byte run", "\xB0\xB0\xD6\xD0", Gb("\xB0\xD6"), false, -1},
        MatchCase{"ASCII matches full-width", "xx\xA3\xC1\xA3\xC2", U"AB", true, 2},
        MatchCase{"full-width matches ASCII", "xxAB", Gb("\xA3\xC1\xA3\xC2"), true, 2},
        MatchCase{"either case", "xxaB", U"Ab", false, 2},
        MatchCase{"either case full-width", "xx\xA3\xE1\xA3\xC2", Gb("\xA3\xC1\xA3\xE2"), false, 2},
        MatchCase{"not with match case", "xxaB", U"Ab", true, -1},
        MatchCase{"match case finds the same case", "aBAb", U"Ab", true, 2},
        MatchCase{"the caret is drawn as the wave", "x^", Gb("\xA1\xAB"), true, 1},
        MatchCase{"not as the full-width caret", "x^", Gb("\xA3\xDE"), true, -1},
        MatchCase{"blanks look alike", "a\tb", U"a b", true, 0},
        MatchCase{"the ideographic space is blank too",
                  "a\x7E"
                  "b",
                  U"a\u3000b", true, 0},
        MatchCase{"never across a CR pair", "ab\r\ncd", U"b\n", false, -1},
        MatchCase{"nor a CR pair taken for a blank", "ab\r cd", U"b c", false, -1},
        MatchCase{"never from a CR pair's second byte", "\rab", U"ab", false, -1},
        MatchCase{"a lead byte cut off at the end", "ab\xB0", Gb("b\xB0\xA1"), false, -1},
        MatchCase{"long text over a block's end",
                  std::string(63, 'x') + "\xB0\xA1" + std::string(70, 'y') + "z",
                  Gb(std::string(1, 'x') + "\xB0\xA1" + std::string(70, 'y') + "z"), false, 62},
        MatchCase{"a pinyin letter in GB2312", "ma\xA8\xA1", U"a\u0101", false, 1},
        MatchCase{"a character GB2312 lacks is in no GB2312 text", "\xC3\xC7\xE3\xBE", U"\u5011",
                  false, -1},
        MatchCase{"UTF-8's middle dot as written today", "\xE5\x88\x97\xC2\xB7\xE6\x89\x98",
                  Gb("\xA1\xA4\xCD\xD0"), true, 3, READ_UTF8},
        MatchCase{"UTF-8's middle dot as GB2312 decodes it", "\xE5\x88\x97\xE3\x83\xBB\xE6\x89\x98",
                  Gb("\xA1\xA4\xCD\xD0"), true, 3, READ_UTF8},
        MatchCase{"typed middle dot as written today", "\xE5\x88\x97\xE3\x83\xBB\xE6\x89\x98",
                  U"\u00B7\u6258", true, 3, READ_UTF8},
        MatchCase{"UTF-8's dashes as written today", "a\xE2\x80\x94\xE2\x80\x94",
                  Gb("\xA1\xAA\xA1\xAA"), true, 1, READ_UTF8},
        MatchCase{"typed dashes as written today", "a\xE2\x80\x95\xE2\x80\x94", U"\u2014\u2014",
                  true, 1, READ_UTF8},
        MatchCase{"UTF-8's wave dash as written today", "x\xE3\x80\x9C", Gb("\xA1\xAB"), true, 1,
                  READ_UTF8},
        MatchCase{"typed caret as UTF-8's wave dash", "x\xE3\x80\x9C", U"^", true, 1, READ_UTF8},
        MatchCase{"ASCII as UTF-8's full-width either case", "xx\xEF\xBD\x81\xEF\xBC\xA2", U"Ab",
                  false, 2, READ_UTF8},
        MatchCase{"UTF-8's full-width not the other case with match case",
                  "\xEF\xBD\x81\xEF\xBC\xA2", U"Ab", true, -1, READ_UTF8},
        MatchCase{"a character GB2312 lacks in UTF-8", "x\xE9\x95\x95y", U"\u9555y", true, 1,
                  READ_UTF8},
        MatchCase{"a traditional one after its simplified form", "\xE4\xBB\xAC\xE5\x80\x91",
                  U"\u5011", false, 3, READ_UTF8},
        MatchCase{"the traditional one is not the simplified", "\xE4\xBB\xAC", U"\u5011", false, -1,
                  READ_UTF8},
        MatchCase{"nor the simplified the traditional", "\xE5\x80\x91", U"\u4EEC", false, -1,
                  READ_UTF8},
        MatchCase{"nor another character of the second store", "\xE9\x8E\x94", U"\u9555", false, -1,
                  READ_UTF8},
        MatchCase{"a pinyin letter in UTF-8", "m\xC4\x81", U"\u0101", true, 1, READ_UTF8},
        MatchCase{"its capital, which GB2312 lacks, is another letter", "m\xC4\x81", U"\u0100",
                  false, -1, READ_UTF8},
        MatchCase{"a character beyond the plane", "a\xF0\x9F\x98\x80", U"\U0001F600", true, 1,
                  READ_UTF8},
        MatchCase{"the replacement character, not a byte that is no character", "\xFF\xEF\xBF\xBD",
                  U"\uFFFD", true, 1, READ_UTF8},
        MatchCase{"a Hangul syllable, whose lead byte is a rare one", "ab\xED\x95\x9C", U"b\uD55C",
                  true, 1, READ_UTF8}),
    [](const testing::TestParamInfo<MatchCase>& info) {
        // googletest wants the names within a suite to differ, so two rows must not share a
        // description.
        return testing_support::CaseName(info.param.description);
    });

// No character, too many, and what no reading holds are refused.
TEST(FindText, RefusesNothingTooMuchAndNoCharacter) {
    FINDTEXT find;
    // One character over the limit. The count passed with it decides how much is used, so the same
    // string serves for none, too many and exactly the limit.
    const std::u32string tooLong(cbMaxFindText + 1, U'a');
    EXPECT_FALSE(MakeFindText(&find, tooLong.data(), 0, false, Drawn().data()));
    EXPECT_FALSE(MakeFindText(&find, tooLong.data(), static_cast<int>(tooLong.size()), false,
                              Drawn().data()));
    // The limit itself is still accepted, with one code for each character.
    EXPECT_TRUE(MakeFindText(&find, tooLong.data(), cbMaxFindText, false, Drawn().data()));
    EXPECT_EQ(find.nCode, cbMaxFindText);
    // The first and the last surrogate, and the value just past U+10FFFF, the end of Unicode.
    for (const char32_t none : {U'\xD800', U'\xDFFF', static_cast<char32_t>(0x110000)}) {
        // A good character goes first, so the refusal has to come from looking at the second one
        // too.
        const std::u32string text = {U'a', none};
        EXPECT_FALSE(MakeFindText(&find, text.data(), 2, false, Drawn().data()))
            << std::hex << static_cast<unsigned>(none);
    }
}

} // namespace
