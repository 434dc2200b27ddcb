// What the random tests of the search share: the document cut into chunks of a size a case
// chooses (put back after each test), and a search held against the plain search's answer.
#pragma once

#include "layout/docindex.h"
#include "layout/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace search_testing {

struct Match {
    std::int32_t at = -1, end = -1;
};

class ChunkedSearchTest : public testing::Test {
  protected:
    void TearDown() override {
        cbCheckpoint = cbMaxCheckpoint;
        cbIndexChunk = 1 << 20;
    }
};

// The search for `find` of what lies wholly between from and to in the book (up: the last
// match), which must be `plain`'s.
inline void ExpectPlainMatch(const FINDTEXT& find, HBOOKFILE hBook, const DOCINDEX& index,
                             std::int32_t from, std::int32_t to, bool up, const Match& plain,
                             const std::string& trace) {
    const std::atomic<bool> stop{false};
    std::vector<std::int32_t> starts;
    SearchChunkStarts(&index, from, to, &starts);
    std::int32_t at = -1, end = -1;
    const BOOL found = FindInFile(&find, hBook, to, &starts, up, &stop, &at, &end);
    SCOPED_TRACE(trace + (up ? " up" : " down") + " from " + std::to_string(from) + " to " +
                 std::to_string(to) + " chunk " + std::to_string(cbIndexChunk));
    ASSERT_EQ(found != FALSE, plain.at >= 0);
    if (found) {
        EXPECT_EQ(at, plain.at);
        EXPECT_EQ(end, plain.end);
    }
}

} // namespace search_testing
