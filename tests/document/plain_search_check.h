// What the random tests of the search share: the plain search, the document cut into chunks of
// a size a case chooses (put back after each test), and a search held against the plain one.
#pragma once

#include "document/docindex.h"
#include "document/seam.h"
#include "document/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace search_testing {

struct Match {
    std::int32_t at = -1, end = -1;
};

// Where a search looks: matches that begin from `from` on and before `to`, and end by `reach`.
struct Bounds {
    std::int32_t from, to, reach;
};

// Bounds from three places drawn by place(), in order: half the time matches may run on past
// where they begin before.
template <class Dice, class Place> Bounds RandomBounds(Dice& dice, Place place) {
    std::int32_t marks[] = {place(), place(), place()};
    std::sort(std::begin(marks), std::end(marks));
    return {marks[0], marks[1], dice.percent(50) ? marks[1] : marks[2]};
}

// The first (or last) match of nPattern characters within the bounds, among the units of a text
// (each with its offsets, at and end), the plain way: a match begins at each unit i where
// alike(i + k, k) holds for every character k of the pattern.
template <class Unit, class Alike>
Match PlainSearch(const std::vector<Unit>& text, std::size_t nPattern, Bounds bounds, bool last,
                  Alike alike) {
    Match found;
    for (std::size_t i = 0; i + nPattern <= text.size(); i++) {
        if (text[i].at < bounds.from || text[i].at >= bounds.to)
            continue;
        bool same = true;
        for (std::size_t k = 0; k < nPattern && same; k++)
            same = alike(i + k, k);
        const std::int32_t end = text[i + nPattern - 1].end;
        if (!same || end > bounds.reach)
            continue;
        found = {text[i].at, end};
        if (!last)
            break;
    }
    return found;
}

class ChunkedSearchTest : public testing::Test {
  protected:
    void TearDown() override { ResetEngineSeam(); }
};

// The search for `find` within the bounds in the book (up: the last match), which must be
// `plain`'s.
inline void ExpectPlainMatch(const FINDTEXT& find, HBOOKFILE hBook, const DOCINDEX& index,
                             Bounds bounds, bool up, const Match& plain, const std::string& trace) {
    const std::atomic<bool> stop{false};
    std::vector<std::int32_t> starts;
    SearchChunkStarts(&index, bounds.from, bounds.to, &starts);
    std::int32_t at = -1, end = -1;
    const BOOL found =
        FindInFile(&find, hBook, bounds.to, bounds.reach, &starts, up, &stop, &at, &end);
    SCOPED_TRACE(trace + (up ? " up" : " down") + " from " + std::to_string(bounds.from) + " to " +
                 std::to_string(bounds.to) + " reach " + std::to_string(bounds.reach) + " chunk " +
                 std::to_string(Seam.cbIndexChunk));
    ASSERT_EQ(found != FALSE, plain.at >= 0);
    if (found) {
        EXPECT_EQ(at, plain.at);
        EXPECT_EQ(end, plain.end);
    }
}

} // namespace search_testing
