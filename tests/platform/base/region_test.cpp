/*
 * Checks platform::Region as a set of pixels built up from rectangles. Each table case is a list
 * of operations that build replays on an empty region, and the result is then compared with an
 * expected area, with sample points, and with a pixel-by-pixel count made through contains. The
 * plain tests after the table cover intersecting two regions, bounds with offset, and a region of
 * very many pieces.
 */
#include "platform/base/region.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Region;

struct Operation {
    // PrintTo uses these values as indexes into kVerbs, so the two lists must keep the same order.
    enum Kind { Add, Subtract, Intersect } kind;
    RECT rect;
};

struct RegionCase {
    const char* name;
    std::vector<Operation> operations;
    long long area;
    std::vector<POINT> inside;
    std::vector<POINT> outside;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case with it, so it has
// to stay in the namespace of RegionCase.
void PrintTo(const RegionCase& c, std::ostream* os) {
    static constexpr const char* kVerbs[] = {"add", "subtract", "intersect"};
    *os << c.name << ":";
    for (const auto& [kind, r] : c.operations)
        *os << " " << kVerbs[kind] << " (" << r.left << ", " << r.top << ")-(" << r.right << ", "
            << r.bottom << ")";
    *os << ", area " << c.area;
}

// The order of the operations counts: a subtract or intersect acts only on what the earlier ones
// left, and a later add can cover a hole again.
Region build(const std::vector<Operation>& operations) {
    Region region;
    for (const auto& op : operations) {
        if (op.kind == Operation::Add)
            region.add(op.rect);
        else if (op.kind == Operation::Subtract)
            region.subtract(op.rect);
        else
            region.intersect(op.rect);
    }
    return region;
}

// Every pixel of the bounds counted once by brute force: equal to the area only when no two
// rectangles of the region overlap.
long long coveredPixels(const Region& region) {
    const RECT bounds = region.bounds();
    long long covered = 0;
    // Right and bottom are exclusive, as in any RECT, so the all-zero bounds of an empty region
    // give no iterations and a count of 0.
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x)
            covered += region.contains({x, y});
    return covered;
}

class RegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionTest, HoldsExactlyTheAreaAsked) {
    const RegionCase& c = GetParam();
    const Region region = build(c.operations);
    EXPECT_EQ(region.area(), c.area);
    // Two 10 by 10 squares overlapping by 5 by 5 cover 175 pixels; kept whole as two pieces, their
    // areas would sum to 200.
    EXPECT_EQ(coveredPixels(region), c.area) << "rectangles overlap";
    for (const POINT p : c.inside)
        EXPECT_TRUE(region.contains(p)) << p.x << "," << p.y;
    for (const POINT p : c.outside)
        EXPECT_FALSE(region.contains(p)) << p.x << "," << p.y;
    EXPECT_EQ(region.empty(), c.area == 0);
}

using Op = Operation;

// Areas are worked out by hand: the hole leaves 100 - 16 = 84, and the cut takes 2 by 4 from each
// of two 10 by 4 strips, 80 - 16 = 64. The points sit on either side of the edges, where an error
// of one pixel would show.
const RegionCase kRegions[] = {
    RegionCase{"one", {{Op::Add, {0, 0, 10, 10}}}, 100, {{0, 0}, {9, 9}}, {{10, 0}, {0, 10}}},
    RegionCase{"overlapping",
               {{Op::Add, {0, 0, 10, 10}}, {Op::Add, {5, 5, 15, 15}}},
               175,
               {{12, 12}, {2, 2}},
               {{12, 2}, {2, 12}}},
    RegionCase{"inside another",
               {{Op::Add, {0, 0, 10, 10}}, {Op::Add, {2, 2, 4, 4}}},
               100,
               {{3, 3}},
               {{10, 10}}},
    RegionCase{"covering another",
               {{Op::Add, {2, 2, 4, 4}}, {Op::Add, {0, 0, 10, 10}}},
               100,
               {{0, 0}, {3, 3}},
               {}},
    RegionCase{"empty rectangles add nothing",
               {{Op::Add, {5, 5, 5, 9}}, {Op::Add, {3, 3, 1, 1}}},
               0,
               {},
               {{5, 5}, {2, 2}}},
    RegionCase{"a hole",
               {{Op::Add, {0, 0, 10, 10}}, {Op::Subtract, {3, 3, 7, 7}}},
               84,
               {{0, 0}, {2, 5}, {7, 5}, {5, 2}, {5, 7}},
               {{3, 3}, {6, 6}}},
    RegionCase{
        "all taken away",
        {{Op::Add, {0, 0, 10, 10}}, {Op::Add, {20, 0, 30, 5}}, {Op::Subtract, {-5, -5, 40, 40}}},
        0,
        {},
        {{0, 0}, {25, 2}}},
    RegionCase{"cut across two pieces",
               {{Op::Add, {0, 0, 10, 4}}, {Op::Add, {0, 6, 10, 10}}, {Op::Subtract, {4, 0, 6, 10}}},
               64,
               {{3, 3}, {6, 6}},
               {{4, 3}, {5, 8}, {2, 5}}},
    RegionCase{
        "intersected",
        {{Op::Add, {0, 0, 10, 10}}, {Op::Add, {20, 20, 30, 30}}, {Op::Intersect, {5, 5, 25, 25}}},
        50,
        {{5, 5}, {24, 24}},
        {{4, 4}, {25, 25}, {15, 15}}}};

INSTANTIATE_TEST_SUITE_P(Cases, RegionTest, ::testing::ValuesIn(kRegions),
                         testing_support::CaseNames(kRegions, &RegionCase::name));

TEST(RegionIntersection, OfTwoRegionsKeepsOnlyWhatBothCover) {
    Region a;
    a.add({0, 0, 10, 10});
    a.add({20, 0, 30, 10});
    Region b;
    b.add({5, 0, 25, 5});
    // b reaches 5 pixels into each piece of a and is 5 high, so 25 + 25 = 50 remain; the gap from
    // x = 10 to 20 stays out although b spans it.
    const Region both = a.intersection(b);
    EXPECT_EQ(both.area(), 50);
    EXPECT_EQ(coveredPixels(both), 50);
    EXPECT_TRUE(both.contains({5, 0}));
    EXPECT_TRUE(both.contains({24, 4}));
    EXPECT_FALSE(both.contains({15, 2}));
    EXPECT_FALSE(both.contains({5, 5}));
}

TEST(RegionBounds, AreTheSmallestRectangleAroundAllPieces) {
    Region region;
    region.add({5, 6, 7, 8});
    region.add({-3, 10, 0, 12});
    EXPECT_EQ(region.bounds(), (RECT{-3, 6, 7, 12}));
    // Moving by (3, -6) takes left -3 to 0, top 6 to 0, right 7 to 10 and bottom 12 to 6.
    region.offset(3, -6);
    EXPECT_EQ(region.bounds(), (RECT{0, 0, 10, 6}));
    EXPECT_EQ(Region().bounds(), RECT{});
}

TEST(RegionFragments, ManyPiecesStillCoverEverythingAdded) {
    // A checkerboard of single pixels grows past the number of pieces kept; the region may then
    // cover more, but never less, than was added.
    Region region;
    // Starting x at y % 2 gives 10 pixels a row, 200 in all, no two sharing an edge, so no two can
    // join into one rectangle without covering a gap.
    for (int y = 0; y < 20; ++y)
        for (int x = (y % 2); x < 20; x += 2)
            region.add({x, y, x + 1, y + 1});
    for (int y = 0; y < 20; ++y)
        for (int x = (y % 2); x < 20; x += 2)
            EXPECT_TRUE(region.contains({x, y}));
    // The area is not compared with 200, since extra cover is allowed; it must still match the
    // pixels that contains reports.
    EXPECT_EQ(coveredPixels(region), region.area());
}

} // namespace
