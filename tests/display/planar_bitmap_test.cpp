// One-colour bitmaps on the screen and into a picture in memory.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "display/planar.h"
#include "display/planar_support.h"
#include "display/plane_set.h"

using namespace planar_test;

namespace {

// 3 rows of 2 bytes; the middle row's second byte is zero.
constexpr uint8_t kBits[] = {0x81, 0x3C, 0xFF, 0x00, 0x01, 0x80};
constexpr int kRows = 3, kBytes = 2;

bool bit_at(int c, int r) {
    if (c < 0 || c >= 8 * kBytes || r < 0 || r >= kRows) return false;
    return (kBits[r * kBytes + c / 8] >> (7 - c % 8)) & 1;
}

class PlanarBitmap : public ::testing::Test {
  protected:
    void SetUp() override { planar_mode(); }
};

TEST_F(PlanarBitmap, ScreenBitmapSetsExactlyItsBits) {
    for (int x : {16, 13, 7, 0}) {
        SCOPED_TRACE(x);
        planar_mode();
        noise_planes(static_cast<uint32_t>(x) + 1);
        const Planes before = planes_copy();
        draw_bitmap(static_cast<int16_t>(x), 40, 0x0E, kRows, kBytes, kBits, nullptr);
        for (int y = 38; y < 45; ++y) {
            for (int px = 0; px < 48; ++px) {
                const int offset = y * 80 + px / 8, bit = 7 - px % 8;
                int old = 0;
                for (int p = 0; p < 4; ++p)
                    old |= ((before[p][offset] >> bit) & 1) << p;
                ASSERT_EQ(pixel(px, y), bit_at(px - x, y - 40) ? 0x0E : old) << px << "," << y;
            }
        }
        EXPECT_EQ(changed_outside(before, 0, 818, 0, 6, 40, 43), 0);
        EXPECT_EQ(vga_gc_register(5) & 3, 0);  // reset afterwards
    }
}

TEST_F(PlanarBitmap, ZeroBytesWriteNothing) {
    // At x 13 each nonzero byte spans two frame-buffer bytes; an all-zero
    // bitmap touches none.
    const uint8_t zeros[4] = {};
    noise_planes(4);
    const Planes before = planes_copy();
    draw_bitmap(13, 5, 0x0F, 2, 2, zeros, nullptr);
    EXPECT_EQ(planes_copy(), before);
}

TEST_F(PlanarBitmap, PlacedBitmapOrsAndClearsPlanesInsideTheTarget) {
    // A 16 x 3 picture in memory whose top left is the screen's (8, 4), every
    // plane byte 5Ah to start with.
    std::array<std::vector<uint8_t>, 4> planes;
    PlacedPlanes target;
    target.x = 8;
    target.y = 4;
    target.width = 16;
    target.set.row_bytes = 2;
    target.set.height = 3;
    for (int p = 0; p < 4; ++p) {
        planes[p].assign(2 * 3, 0x5A);
        target.set.plane[p] = planes[p].data();
        target.length[p] = 2 * 3;
    }
    // At x 5 the first three columns of the bitmap fall left of the target
    // and its second row ends below it (rows 5-7, target rows 4-6).
    draw_bitmap(5, 5, 0x09, kRows, kBytes, kBits, &target);
    for (int cy = 0; cy < 3; ++cy) {
        for (int cx = 0; cx < 16; ++cx) {
            const int old = (0x5A >> (7 - cx % 8)) & 1 ? 15 : 0;
            int colour = 0;
            for (int p = 0; p < 4; ++p) {
                colour |= ((planes[p][cy * 2 + cx / 8] >> (7 - cx % 8)) & 1) << p;
            }
            const bool set = bit_at(8 + cx - 5, 4 + cy - 5);
            ASSERT_EQ(colour, set ? 0x09 : old) << cx << "," << cy;
        }
    }
    // Nothing on the screen.
    for (int p = 0; p < 4; ++p) {
        for (uint8_t b : vga_plane(p))
            ASSERT_EQ(b, 0);
    }
}

}  // namespace
