// Latched copies inside video memory and copies of plane sets into it.
#include <gtest/gtest.h>

#include "display/planar.h"
#include "display/planar_support.h"
#include "display/plane_set.h"

using namespace planar_test;

namespace {

// Noise fills every plane byte, so a copy that writes to the wrong place changes bytes that
// changed_outside counts. TearDown resets the graphics controller after each latched copy.
class PlanarCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        planar_mode();
        noise_planes(21);
    }
    void TearDown() override { gc_reset(); }
};

// A plane set of n bytes x h rows whose byte (p, row, i) is a known value.
struct TestSet {
    // Plane p holds n*h bytes, one row after another, and set.plane points into these vectors, so
    // a TestSet must outlive every use of its set.
    std::array<std::vector<uint8_t>, 4> data;
    PlaneSet set;
    TestSet(int n, int h) {
        set.row_bytes = static_cast<uint16_t>(n);
        set.height = static_cast<uint16_t>(h);
        for (int p = 0; p < 4; ++p) {
            data[p].resize(static_cast<size_t>(n) * h);
            for (int i = 0; i < n * h; ++i)
                data[p][i] = value(p, i);
            set.plane[p] = data[p].data();
        }
    }
    // The value depends on both position and plane, so a byte taken from the wrong plane or offset
    // differs from the expected one.
    static uint8_t value(int p, int i) { return static_cast<uint8_t>(i * 29 + p * 71 + 3); }
};

TEST_F(PlanarCopy, CopyRectMovesAllPlanesByteAligned) {
    const Planes before = planes_copy();
    // The arguments are destination x and y, source x and y, then width and height in pixels. Here
    // x 320 is byte 40, x 16 is byte 2 and width 64 is eight bytes, which is what the loop checks.
    copy_rect(320, 500, 16, 100, 64, 20);
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 20; ++r) {
            for (int i = 0; i < 8; ++i) {
                ASSERT_EQ(vga_plane(p)[(500 + r) * 80 + 40 + i], before[p][(100 + r) * 80 + 2 + i]);
            }
        }
    }
    EXPECT_EQ(changed_outside(before, 0, 818, 40, 48, 500, 520), 0);
}

TEST_F(PlanarCopy, PackedWindowCopiedIntoPlace) {
    TestSet t(10, 30);
    const Planes before = planes_copy();
    // Window of 4 bytes x 5 rows at byte column 3, row 7 of the set.
    ASSERT_EQ(blit_window_packed(24, 7, 4, 5, t.set), 0);
    for (int p = 0; p < 4; ++p) {
        for (int k = 0; k < 20; ++k) {
            ASSERT_EQ(vga_plane(p)[480 * 80 + k], TestSet::value(p, (7 + k / 4) * 10 + 3 + k % 4));
        }
    }
    // Copies the packed window of 4 bytes by 5 rows from row 480 back out to x 200 (byte 25) on
    // rows 40-44.
    copy_packed_rect(200, 40, 0, 480, 32, 5);
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 5; ++r) {
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(vga_plane(p)[(40 + r) * 80 + 25 + i],
                          TestSet::value(p, (7 + r) * 10 + 3 + i));
            }
        }
    }
    // Only rows up to 479 are compared, because the packed window rewrote the start of row 480.
    EXPECT_EQ(changed_outside(before, 0, 479, 25, 29, 40, 45), 0);
}

TEST_F(PlanarCopy, BlitSkipsANullPlane) {
    TestSet t(6, 4);
    t.set.plane[2] = nullptr;
    const Planes before = planes_copy();
    ASSERT_EQ(blit_set_at(83, 9, 6, 4, t.set), 0);  // x 83 lands on byte 10
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 4; ++r) {
            for (int i = 0; i < 6; ++i) {
                const int offset = (9 + r) * 80 + 10 + i;
                ASSERT_EQ(vga_plane(p)[offset],
                          p == 2 ? before[2][offset] : TestSet::value(p, r * 6 + i));
            }
        }
    }
    EXPECT_EQ(changed_outside(before, 0, 818, 10, 16, 9, 13), 0);
}

TEST_F(PlanarCopy, RefusedBlitsDrawNothing) {
    TestSet t(6, 40);
    const Planes before = planes_copy();
    // From row 780, 40 rows would end on row 819. From row 779 the last row is 818.
    EXPECT_EQ(blit_set_at(0, 780, 6, 40, t.set), -1);  // would pass row 818
    EXPECT_EQ(blit_set_at(0, 779, 6, 40, t.set), 0);   // ends at row 818
    const Planes drawn = planes_copy();
    // Windows reaching outside the set are not read.
    EXPECT_EQ(blit_planes(8, 0, 6, 4, t.set, 0, 0, 0), -1);
    EXPECT_EQ(blit_planes(0, 37, 6, 4, t.set, 0, 0, 0), -1);
    EXPECT_EQ(blit_planes(-16, 0, 2, 4, t.set, 0, 0, 0), -1);
    EXPECT_EQ(planes_copy(), drawn);
    EXPECT_EQ(changed_outside(before, 0, 778), 0);
}

}  // namespace
