/*
 * Holds two module-wide tables: 50 layout points that screens fill, and a list of click regions
 * that ends at a terminator, built from those points or added directly. A click is matched by
 * scanning the regions in order of addition, so of two overlapping regions the earlier one wins.
 * hot_regions_reset empties the regions and zeroes the points; clear_regions leaves the points as
 * they are.
 */
#include "input/hot_regions.h"

namespace {

std::array<Point16, kLayoutPointCount> g_layout_points{};

}  // namespace

void set_layout_point(int n, int16_t x, int16_t y) {
    if (n < 0 || n >= kLayoutPointCount) return;
    g_layout_points[n] = {x, y};
}

void set_all_layout_points(int16_t x, int16_t y) {
    g_layout_points.fill({x, y});
}

void set_layout_rect(int k, int x1, int y1, int x2, int y2) {
    // For example, k = 3 writes points 6 and 7; a k above 24 falls outside the table, so nothing
    // is written.
    set_layout_point(2 * k, static_cast<int16_t>(x1), static_cast<int16_t>(y1));
    set_layout_point(2 * k + 1, static_cast<int16_t>(x2), static_cast<int16_t>(y2));
}

Point16 layout_point(int n) {
    if (n < 0 || n >= kLayoutPointCount) return {0, 0};
    return g_layout_points[n];
}

namespace {

// Records in order of addition; the first with x1 = -1 ends the table.
std::array<HotRegion, kMaxRegions> g_regions = [] {
    std::array<HotRegion, kMaxRegions> r{};
    r[0].x1 = -1;
    return r;
}();

int terminator_index() {
    int i = 0;
    // Stops at the last slot even when no terminator is found, so the full-table check in
    // add_region sees kMaxRegions - 1.
    while (i < kMaxRegions - 1 && g_regions[i].x1 != -1)
        ++i;
    return i;
}

}  // namespace

void clear_regions() {
    // Only the first record is marked; older records after it stay in memory but are never read.
    g_regions[0].x1 = -1;
}

void add_region(uint16_t key, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int at = terminator_index();
    // The last record always stays the terminator: a full table ignores
    // further regions instead of writing past its end.
    if (at >= kMaxRegions - 1) return;
    g_regions[at] = HotRegion{x1, y1, x2, y2, static_cast<int16_t>(key)};
    g_regions[at + 1].x1 = -1;
}

void add_regions_from_points(std::span<const uint16_t> keys, int first_point) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const long a = first_point + 2 * static_cast<long>(i);
        // Both points of a pair must lie in the table; the first pair that does not ends the loop.
        if (a < 0 || a + 1 >= kLayoutPointCount) break;
        const Point16 tl = g_layout_points[a];
        const Point16 br = g_layout_points[a + 1];
        add_region(keys[i], tl.x, tl.y, br.x, br.y);
    }
}

uint16_t region_at(int16_t x, int16_t y) {
    for (const HotRegion& r : hot_regions()) {
        if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return static_cast<uint16_t>(r.key);
    }
    return 0;
}

int region_with_key(uint16_t key) {
    for (const HotRegion& r : hot_regions()) {
        if (r.key == static_cast<int16_t>(key)) return 1;
    }
    return 0;
}

std::span<const HotRegion> hot_regions() {
    int n = 0;
    while (n < kMaxRegions && g_regions[n].x1 != -1)
        ++n;
    return {g_regions.data(), static_cast<std::size_t>(n)};
}

void hot_regions_reset() {
    clear_regions();
    g_layout_points.fill({0, 0});
}
