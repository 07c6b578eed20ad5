// Lines: byte masks of horizontal lines, vertical and sloped lines, XOR,
// refused end points and the register state left behind.
#include <gtest/gtest.h>

#include <cmath>

#include "display/planar.h"
#include "display/planar_support.h"
#include "platform/ports/ports.h"

using namespace planar_test;

namespace {

class PlanarLines : public ::testing::Test {
  protected:
    void SetUp() override { planar_mode(); }
};

struct HLine {
    int x1, x2, y;
};

TEST_F(PlanarLines, HorizontalLinesCoverExactlyTheirSpan) {
    // The cases cover a reversed span, spans inside one byte, spans across two and three bytes,
    // and the whole 640-pixel row.
    const HLine cases[] = {{3, 5, 10},  {0, 15, 11},  {5, 3, 12},   {6, 17, 13},
                           {8, 23, 14}, {0, 639, 15}, {1, 638, 16}, {630, 639, 17}};
    for (const HLine& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2 << " row " << c.y);
        planar_mode();
        draw_line(c.x1, c.y, c.x2, c.y, 0x0B);
        const int lo = std::min(c.x1, c.x2), hi = std::max(c.x1, c.x2);
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(pixel(x, c.y), (x >= lo && x <= hi) ? 0x0B : 0);
        for (int p = 0; p < 4; ++p) {
            int nonzero = 0;
            for (uint8_t b : vga_plane(p))
                nonzero += b != 0;
            // Only planes whose bit is set in 0Bh (planes 0, 1 and 3) get bytes, one for each byte
            // column the span touches. The span 6..17 touches bytes 0-2, so 3; plane 2 stays all
            // zero.
            EXPECT_EQ(nonzero, (0x0B >> p & 1) ? hi / 8 - lo / 8 + 1 : 0);
        }
    }
}

TEST_F(PlanarLines, ShortLineWritesOneByteWithItsMask) {
    // Pixels 3-5 are bits 10h, 08h and 04h of byte 0, together 1Ch, and colour 0Fh writes that
    // mask into every plane.
    draw_line(3, 0, 5, 0, 0x0F);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(vga_plane(p)[0], 0x1C);
        EXPECT_EQ(vga_plane(p)[1], 0x00);
    }
    planar_mode();
    draw_line(0, 2, 15, 2, 0x01);
    // Row 2 starts at offset 160, and pixels 0-15 fill exactly bytes 160 and 161.
    EXPECT_EQ(vga_plane(0)[160], 0xFF);
    EXPECT_EQ(vga_plane(0)[161], 0xFF);
    EXPECT_EQ(vga_plane(0)[162], 0x00);
}

TEST_F(PlanarLines, VerticalLineIsTheSameEitherWay) {
    draw_line(77, 300, 77, 120, 0x06);
    const Planes up = planes_copy();
    planar_mode();
    draw_line(77, 120, 77, 300, 0x06);
    EXPECT_EQ(planes_copy(), up);
    for (int y = 0; y < 480; ++y)
        EXPECT_EQ(pixel(77, y), (y >= 120 && y <= 300) ? 6 : 0) << y;
}

// A sloped line has one pixel per step of its major axis, each within half a
// pixel of the ideal line, from end point to end point.
void expect_ideal_line(int x1, int y1, int x2, int y2, int colour) {
    // A line steeper than 45 degrees is checked row by row and any other line column by column. An
    // exact 45-degree line counts as shallow.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    const int from = steep ? std::min(y1, y2) : std::min(x1, x2);
    const int to = steep ? std::max(y1, y2) : std::max(x1, x2);
    int total = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            total += pixel(x, y) == colour;
    }
    // The total over the whole visible screen rules out stray pixels anywhere off the line.
    EXPECT_EQ(total, to - from + 1);
    for (int m = from; m <= to; ++m) {
        int hits = 0, minor = 0;
        for (int n = 0; n < (steep ? 640 : 480); ++n) {
            const int x = steep ? n : m, y = steep ? m : n;
            if (pixel(x, y) == colour) {
                ++hits;
                minor = n;
            }
        }
        ASSERT_EQ(hits, 1) << "at " << m;
        // The ideal minor coordinate comes from the line through both end points. For 0,0-639,479
        // at x 320 it is 320*479/639, about 239.87, so a pixel at y 240 passes.
        const double ideal = steep ? x1 + double(m - y1) * (x2 - x1) / (y2 - y1)
                                   : y1 + double(m - x1) * (y2 - y1) / (x2 - x1);
        EXPECT_LE(std::abs(minor - ideal), 0.5) << "at " << m;
    }
    EXPECT_EQ(pixel(x1, y1), colour);
    EXPECT_EQ(pixel(x2, y2), colour);
}

TEST_F(PlanarLines, SlopedLinesFollowTheIdealLine) {
    const int cases[][4] = {{0, 0, 639, 479},  {639, 0, 0, 479},    {10, 400, 300, 390},
                            {50, 20, 61, 470}, {400, 470, 390, 10}, {3, 3, 9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " - " << c[2] << "," << c[3]);
        planar_mode();
        draw_line(c[0], c[1], c[2], c[3], 0x0D);
        expect_ideal_line(c[0], c[1], c[2], c[3], 0x0D);
    }
}

TEST_F(PlanarLines, XorLineInvertsItsPixelsAndTwiceRestores) {
    noise_planes(7);
    const Planes before = planes_copy();
    draw_line(0, 0, 639, 479, kXorColour | 15);
    int inverted = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int offset = y * 80 + x / 8, bit = 7 - x % 8;
            int old = 0;
            for (int p = 0; p < 4; ++p)
                old |= ((before[p][offset] >> bit) & 1) << p;
            const int now = pixel(x, y);
            if (now != old) {
                ASSERT_EQ(now, old ^ 15);
                ++inverted;
            }
        }
    }
    // The main diagonal is x-major with one pixel per column, so exactly 640 pixels flip, each to
    // its old colour XOR 15.
    EXPECT_EQ(inverted, 640);
    // Drawing the same XOR line again flips the same pixels back.
    draw_line(0, 0, 639, 479, kXorColour | 15);
    EXPECT_EQ(planes_copy(), before);
}

TEST_F(PlanarLines, OutOfRangeEndPointsDrawNothingAndKeepTheRegisters) {
    // port_outw on 3CEh sends the register index in the low byte and its value in the high byte.
    port_outw(0x3CE, 0x0501);  // enable set/reset 05h
    port_outw(0x3CE, 0x3308);  // bit mask 33h
    const int cases[][4] = {
        {640, 0, 0, 0}, {0, 0, 640, 0}, {0, 820, 0, 0}, {0, 0, 5, 820}, {0xFFFF, 5, 10, 5}};
    for (const auto& c : cases) {
        draw_line(c[0], c[1], c[2], c[3], 15);
        // A refused line must leave the registers as the caller set them, not reset.
        EXPECT_EQ(vga_gc_register(1), 0x05);
        EXPECT_EQ(vga_gc_register(8), 0x33);
    }
    for (int p = 0; p < 4; ++p) {
        for (uint8_t b : vga_plane(p))
            ASSERT_EQ(b, 0);
    }
}

TEST_F(PlanarLines, LeavesTheControllerReset) {
    draw_line(5, 5, 100, 60, kXorColour | 9);
    EXPECT_EQ(vga_gc_register(0), 0x00);  // set/reset
    EXPECT_EQ(vga_gc_register(1), 0x00);  // enable set/reset
    EXPECT_EQ(vga_gc_register(3), 0x00);  // replace
    EXPECT_EQ(vga_gc_register(8), 0xFF);  // bit mask
}

TEST_F(PlanarLines, Row819IsAccepted) {
    // The lowest row a line may use; it wraps to the start of the planes.
    draw_line(0, 819, 15, 819, 1);
    // Row 819 starts at 819*80 = 65520, inside the 65536-byte plane, and pixels 0-15 fill its
    // first two bytes.
    EXPECT_EQ(vga_plane(0)[65520], 0xFF);
    EXPECT_EQ(vga_plane(0)[65521], 0xFF);
}

}  // namespace
