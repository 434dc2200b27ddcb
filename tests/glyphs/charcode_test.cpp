/*
 * Checks the two steps from text to glyph number: map turns a single byte into a row and cell pair
 * in place, and order turns such a pair into a number. The tables pin chosen values, while the
 * loops cover every single byte and every pair of the stored rows. Both functions are reached
 * through small helpers that convert between int and char, so the expectations can be written as
 * plain byte values.
 */
#include "glyphs/charcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Pair {
    int row, cell;
    friend bool operator==(const Pair&, const Pair&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Pair& p) {
        return os << std::hex << "(0x" << p.row << ", 0x" << p.cell << ")";
    }
};

Pair Mapped(int byte) {
    // 0x55 is no cell the tests expect, so a map that left the second byte unwritten would fail.
    char ch1 = static_cast<char>(byte), ch2 = 0x55;
    map(&ch1, &ch2);
    return {static_cast<unsigned char>(ch1), static_cast<unsigned char>(ch2)};
}

int GlyphOf(int row, int cell) { return order(static_cast<char>(row), static_cast<char>(cell)); }

TEST(Map, GivesFullWidthFormsWaveAndBlank) {
    struct {
        int byte;
        Pair pair;
        int glyph;
    } const cases[] = {
        {0x41, {0xA3, 0xC1}, 220}, {0x30, {0xA3, 0xB0}, 203}, {0x61, {0xA3, 0xE1}, 252},
        {0x21, {0xA3, 0xA1}, 188}, {0x7D, {0xA3, 0xFD}, 280}, {0x5E, {0xA1, 0xAB}, 10},
        {0x00, {0xA1, 0xA1}, 0},   {0x09, {0xA1, 0xA1}, 0},   {0x0A, {0xA1, 0xA1}, 0},
        {0x0D, {0xA1, 0xA1}, 0},   {0x1A, {0xA1, 0xA1}, 0},   {0x20, {0xA1, 0xA1}, 0},
        {0x7E, {0xA1, 0xA1}, 0},   {0x7F, {0xA1, 0xA1}, 0},   {0x80, {0xA1, 0xA1}, 0},
        {0xA0, {0xA1, 0xA1}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mapped(c.byte), c.pair) << "byte " << c.byte;
        EXPECT_EQ(GlyphOf(c.pair.row, c.pair.cell), c.glyph) << "byte " << c.byte;
    }
}

TEST(Map, EveryByteHasItsRowAndCell) {
    for (int byte = 0; byte < 256; ++byte) {
        const Pair pair = Mapped(byte);
        if (byte >= 0x21 && byte <= 0x7D && byte != 0x5E)
            EXPECT_EQ(pair, (Pair{0xA3, byte | 0x80})) << byte;
        else if (byte == 0x5E)
            EXPECT_EQ(pair, (Pair{0xA1, 0xAB}));
        else
            EXPECT_EQ(pair, (Pair{0xA1, 0xA1})) << byte;
    }
}

// Each row holds 94 cells, and from row 0xAB on the row index drops by 8: 0xB0 gives (15 - 8) * 94
// = 658, the number 0xA8 has without the drop. Cells outside 0xA1 to 0xFE are not clamped, so
// results can be negative or run into the next row.
TEST(Order, NumbersTheStoredRowsAndFoldsTheMissingOnes) {
    struct {
        int row, cell, glyph;
    } const cases[] = {
        {0xA1, 0xA1, 0},    {0xA7, 0xFE, 657},  {0xB0, 0xA1, 658},   {0xF7, 0xFE, 7425},
        {0xA8, 0xA1, 658},  {0xAA, 0xFE, 939},  {0xAB, 0xA1, 188},   {0xAF, 0xFE, 657},
        {0xB0, 0xFF, 752},  {0xB1, 0xA1, 752},  {0xF7, 0xFF, 7426},  {0xF8, 0xA1, 7426},
        {0xFF, 0xFF, 8178}, {0xA1, 0xA0, -1},   {0xA1, 0x00, -161},  {0xA2, 0x00, -67},
        {0xA2, 0x43, 0},    {0x00, 0x00, -15295}, {0xAA, 0xA1, 846}, {0xAB, 0xFE, 281},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlyphOf(c.row, c.cell), c.glyph) << std::hex << c.row << " " << c.cell;
}

TEST(Order, EveryStoredCodePairHasItsOwnNumber) {
    std::vector<int> seen(7426, 0);
    for (int row = 0xA1; row <= 0xF7; ++row) {
        if (row >= 0xA8 && row <= 0xAF)
            continue;
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            const int glyph = GlyphOf(row, cell);
            // The bounds must hold before the number indexes seen.
            ASSERT_GE(glyph, 0);
            ASSERT_LT(glyph, 7426);
            ++seen[glyph];
        }
    }
    // 79 rows of 94 cells make 7426 pairs, so a count of one everywhere rules out both gaps and
    // duplicates.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 7426);
}

} // namespace
