/*
 * Checks a table of rectangles, each carrying a key, that outlives a single test, so every test
 * calls clear_regions first. region_at gives the key of the first rectangle holding a point, edges
 * included, or 0, and region_with_key tells whether a key is present. A stored left edge of -1
 * marks the end of the table, and one slot is kept for it.
 */
#include <gtest/gtest.h>

#include <array>

#include "input/hot_regions.h"

namespace {

TEST(HotRegions, FirstAddedWinsAndEdgesAreInclusive) {
    clear_regions();
    add_region(193, 10, 20, 50, 40);
    add_region(194, 30, 30, 100, 100);  // overlaps the first
    struct {
        int16_t x, y;
        uint16_t key;
    } cases[] = {
        {10, 20, 193}, {50, 40, 193},   {35, 35, 193},  // corners and the overlap
        {51, 40, 194}, {100, 100, 194}, {30, 41, 194}, {9, 20, 0},
        {10, 19, 0},   {101, 50, 0},    {0, 0, 0},
    };
    // (35, 35) lies in both rectangles and gives 193, the earlier one; (51, 40) is one past the
    // first's right edge, so it falls to 194.
    for (const auto& c : cases)
        EXPECT_EQ(region_at(c.x, c.y), c.key) << c.x << "," << c.y;
    // region_with_key gives 1 for each key that was added, whatever its place, and 0 for one that
    // never was.
    EXPECT_EQ(region_with_key(193), 1);
    EXPECT_EQ(region_with_key(194), 1);
    EXPECT_EQ(region_with_key(195), 0);
}

TEST(HotRegions, ClearEmptiesTheTable) {
    clear_regions();
    add_region(13, 0, 0, 319, 199);
    EXPECT_EQ(region_at(5, 5), 13);
    clear_regions();
    EXPECT_EQ(region_at(5, 5), 0);
    EXPECT_EQ(region_with_key(13), 0);
    EXPECT_TRUE(hot_regions().empty());
}

TEST(HotRegions, RegionWithLeftEdgeMinusOneEndsTheTable) {
    clear_regions();
    add_region(193, 0, 0, 10, 10);
    add_region(194, -1, 0, 20, 20);   // written where the terminator was: it is one
    add_region(195, 30, 30, 40, 40);  // lands in its place
    EXPECT_EQ(region_at(5, 5), 193);
    // (15, 15) lies inside 194's rectangle, but that entry ends the table, so the search stops
    // before reaching it.
    EXPECT_EQ(region_at(15, 15), 0);
    EXPECT_EQ(region_at(35, 35), 195);
    EXPECT_EQ(region_with_key(194), 0);
    EXPECT_EQ(hot_regions().size(), 2u);
}

TEST(HotRegions, BuiltFromLayoutPointPairs) {
    clear_regions();
    set_layout_point(0, 10, 10);
    set_layout_point(1, 19, 19);
    set_layout_point(2, 30, 10);
    set_layout_point(3, 39, 19);
    set_layout_point(4, 50, 10);
    set_layout_point(5, 59, 19);
    const std::array<uint16_t, 2> keys = {171, 170};
    // The second argument is the first point used, and each key takes two points: start 2 gives
    // points 2 and 3, (30, 10) to (39, 19), for 171, and points 4 and 5 for 170, so points 0 and 1
    // stay unused.
    add_regions_from_points(keys, 2);  // rectangles 1 and 2
    EXPECT_EQ(region_at(15, 15), 0);
    EXPECT_EQ(region_at(35, 15), 171);
    EXPECT_EQ(region_at(55, 15), 170);
}

TEST(HotRegions, PointPairsPastTheTableAreSkipped) {
    clear_regions();
    set_layout_point(48, 0, 0);
    set_layout_point(49, 5, 5);
    const std::array<uint16_t, 3> keys = {193, 194, 195};
    add_regions_from_points(keys, 48);  // only the pair 48/49 exists
    // Keys 194 and 195 would need points 50 to 53, which lie past the last point, so they add
    // nothing.
    EXPECT_EQ(hot_regions().size(), 1u);
    EXPECT_EQ(region_at(3, 3), 193);
}

TEST(HotRegions, FullTableKeepsItsTerminator) {
    clear_regions();
    for (int i = 0; i < kMaxRegions + 10; ++i) {
        add_region(static_cast<uint16_t>(1 + i % 255), static_cast<int16_t>(i), 0,
                   static_cast<int16_t>(i), 0);
    }
    // Adds past capacity are dropped rather than written over earlier entries: x = 254 still holds
    // its key 1 + 254 % 255 = 255, and x = 255 finds nothing.
    EXPECT_EQ(hot_regions().size(), static_cast<std::size_t>(kMaxRegions - 1));
    EXPECT_EQ(region_at(254, 0), 255);
    EXPECT_EQ(region_at(255, 0), 0);
}

}  // namespace
