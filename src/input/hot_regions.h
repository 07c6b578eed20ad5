// Hot regions: rectangles on the screen that a mouse click turns into keys,
// and the shared table of 50 layout points they are built from.
#pragma once
#include <array>
#include <cstdint>
#include <span>

inline constexpr int kMaxRegions = 256;  // records, the last in use is the terminator
inline constexpr int kLayoutPointCount = 50;

struct HotRegion {
    int16_t x1;   // left edge; -1 marks the terminator
    int16_t y1;   // top edge
    int16_t x2;   // right edge, inclusive
    int16_t y2;   // bottom edge, inclusive
    int16_t key;  // key code a click inside returns
};

struct Point16 {
    int16_t x;
    int16_t y;
};

// Rectangle k of the layout is point 2k (top left) and point 2k + 1 (bottom
// right). Screens and text scripts write them; point numbers outside 0-49
// name no point: nothing is written and {0, 0} is read.
void set_layout_point(int n, int16_t x, int16_t y);
void set_all_layout_points(int16_t x, int16_t y);
Point16 layout_point(int n);
// Rectangle k: points 2k and 2k + 1.
void set_layout_rect(int k, int x1, int y1, int x2, int y2);

void clear_regions();
// Back to the start of a run: no regions, every layout point at {0, 0}.
void hot_regions_reset();
// Appends a region (coordinates in the mouse layer's units). A region whose
// x1 is -1 ends the table there. A full table keeps its last record as the
// terminator and ignores further regions.
void add_region(uint16_t key, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// For each i: add_region(keys[i], point first_point + 2i, point first_point + 2i + 1).
// Pairs beyond the 50 points are skipped.
void add_regions_from_points(std::span<const uint16_t> keys, int first_point);
// Key of the first region (in order of addition) containing the point, or 0.
uint16_t region_at(int16_t x, int16_t y);
// 1 if some region carries exactly this key, else 0.
int region_with_key(uint16_t key);
// The records in use, for inspection (terminator excluded).
std::span<const HotRegion> hot_regions();
