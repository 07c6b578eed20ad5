// Rectangles, whole-row fills and the screen wipe.
#include <gtest/gtest.h>

#include "display/planar.h"
#include "display/planar_support.h"

using namespace planar_test;

namespace {

class PlanarRects : public ::testing::Test {
  protected:
    void SetUp() override { planar_mode(); }
};

// Counts the pixels of one colour over all 640 columns of rows first_row to last_row, both
// included.
int count_colour(int colour, int first_row, int last_row) {
    int n = 0;
    for (int y = first_row; y <= last_row; ++y) {
        for (int x = 0; x < 640; ++x)
            n += pixel(x, y) == colour;
    }
    return n;
}

TEST_F(PlanarRects, FillRectFillsExactlyItsPixels) {
    struct Case {
        int x, y, w, h;
    };
    // The cases cover a start inside a byte (x 13), whole rows, the bottom-right corner of the
    // visible screen and a single pixel.
    const Case cases[] = {{13, 10, 20, 3}, {0, 0, 640, 2}, {632, 470, 8, 10}, {7, 100, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        planar_mode();
        fill_rect(c.x, c.y, c.w, c.h, 0x0A);
        // Counting over every row up to 818 checks that nothing outside the rectangle took the
        // colour.
        EXPECT_EQ(count_colour(0x0A, 0, 818), c.w * c.h);
        for (int y = c.y; y < c.y + c.h; ++y) {
            for (int x = c.x; x < c.x + c.w; ++x)
                ASSERT_EQ(pixel(x, y), 0x0A);
        }
    }
}

TEST_F(PlanarRects, RefusedRectanglesDrawNothing) {
    struct Case {
        int x, y, w, h;
    };
    // Bottom past row 819, and without width: neither rectangle is drawn.
    const Case both[] = {{0, 800, 10, 21}, {0, 0, 0, 5}, {30, 700, 8, 200}};
    // The bottom rows, y + h - 1, are 820 and 899 for the first and third cases, and the second
    // case has width 0.
    for (const Case& c : both) {
        fill_rect(c.x, c.y, c.w, c.h, 15);
        frame_rect(c.x, c.y, c.w, c.h, 15);
    }
    // Past x 639 every row of a filled rectangle is a refused line.
    fill_rect(600, 0, 50, 10, 15);
    for (int p = 0; p < 4; ++p) {
        for (uint8_t b : vga_plane(p))
            ASSERT_EQ(b, 0);
    }
    // The outline keeps its left side there, the only line inside the screen.
    frame_rect(600, 0, 50, 10, 15);
    // Its left side runs from y + 1 to y + h - 2, rows 1 to 8, so 8 pixels. The top and bottom
    // lines run from x 600 to 649, past 639, and the right side lies at x 649, so none of them is
    // drawn.
    EXPECT_EQ(count_colour(15, 0, 818), 8);
    for (int y = 1; y <= 8; ++y)
        EXPECT_EQ(pixel(600, y), 15);
}

TEST_F(PlanarRects, FillRectOfTheOffscreenRowsStopsAtRow818) {
    noise_planes(3);
    const Planes before = planes_copy();
    // Covers rows 480 to 818, the 339 rows below the visible screen that drawing may still use.
    fill_rect(0, 480, 640, 339, 0x05);
    EXPECT_EQ(count_colour(0x05, 480, 818), 640 * 339);
    EXPECT_EQ(changed_outside(before, 0, 479), 0);
    for (int p = 0; p < 4; ++p) {
        // From 819*80 = 65520 to the end of each plane the bytes must keep their noise.
        for (int offset = 819 * 80; offset < 65536; ++offset) {
            ASSERT_EQ(vga_plane(p)[offset], before[p][offset]);
        }
    }
}

TEST_F(PlanarRects, XorFillTwiceRestores) {
    noise_planes(11);
    const Planes before = planes_copy();
    fill_rect(21, 33, 150, 40, kXorColour | 0x06);
    EXPECT_NE(planes_copy(), before);
    fill_rect(21, 33, 150, 40, kXorColour | 0x06);
    EXPECT_EQ(planes_copy(), before);
}

TEST_F(PlanarRects, FrameRectDrawsTheOutlineOnly) {
    // Width 10 and height 5 put the outline at x 20-29 and y 30-34.
    frame_rect(20, 30, 10, 5, 0x0C);
    for (int y = 25; y < 40; ++y) {
        for (int x = 15; x < 35; ++x) {
            const bool inside = x >= 20 && x <= 29 && y >= 30 && y <= 34;
            const bool edge = inside && (x == 20 || x == 29 || y == 30 || y == 34);
            ASSERT_EQ(pixel(x, y), edge ? 0x0C : 0) << x << "," << y;
        }
    }
}

TEST_F(PlanarRects, FrameRectOfHeightOneReachesTheRowsAroundIt) {
    // The side lines run from y + 1 back up to y - 1.
    frame_rect(40, 50, 16, 1, 0x03);
    for (int x = 40; x <= 55; ++x)
        EXPECT_EQ(pixel(x, 50), 3);
    for (int y : {49, 51}) {
        EXPECT_EQ(pixel(40, y), 3);
        EXPECT_EQ(pixel(55, y), 3);
        EXPECT_EQ(pixel(41, y), 0);
    }
    // The top and bottom lines both lie on row 50 and share its 16 pixels. Each side adds rows 49
    // and 51, which makes 4 more in all.
    EXPECT_EQ(count_colour(3, 0, 818), 16 + 4);
}

TEST_F(PlanarRects, FillScreenRowsFillWholeRows) {
    noise_planes(5);
    const Planes before = planes_copy();
    // Rows are given as first and last, both included: 100 to 103 is four rows.
    fill_screen_rows(100, 103, 0x09, 1);
    fill_screen_rows(200, 201, 0x02, 0);
    for (int y : {100, 101, 102, 103})
        EXPECT_EQ(count_colour(9, y, y), 640);
    for (int y : {200, 201})
        EXPECT_EQ(count_colour(2, y, y), 640);
    // Byte columns 0-80 of rows 100-103 are left out, so rows 0-199 must be unchanged apart from
    // the filled rows.
    EXPECT_EQ(changed_outside(before, 0, 199, 0, 80, 100, 104), 0);
    EXPECT_EQ(changed_outside(before, 202, 818), 0);
}

TEST_F(PlanarRects, ClearPlanarScreenWipesVisibleAndOffscreenRows) {
    noise_planes(9);
    clear_planar_screen(0x09);
    // 640*819 pixels is every row from 0 to 818.
    EXPECT_EQ(count_colour(0x09, 0, 818), 640 * 819);
    // Reset state afterwards.
    EXPECT_EQ(vga_gc_register(5) & 3, 0);
    EXPECT_EQ(vga_gc_register(1), 0);
    EXPECT_EQ(vga_gc_register(8), 0xFF);
    // A map mask of 0Fh enables writes to all four planes.
    EXPECT_EQ(vga_map_mask(), 0x0F);
}

}  // namespace
