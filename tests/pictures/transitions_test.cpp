// The 16-colour reveal effects.
#include <gtest/gtest.h>

#include "display/planar.h"
#include "pictures/transitions.h"
#include "platform/clock/clock.h"
#include "screen_clips.h"

using namespace planar_test;

namespace {

// Each test starts in planar mode with the planes filled from noise seed 99. Tests copy the planes
// first, so unexpected writes show up as differences.
class Transitions : public ::testing::Test {
  protected:
    void SetUp() override {
        planar_mode();
        noise_planes(99);
    }
};

TEST(ScaleWait, Table) {
    const int cases[]
                   [4] = {
                       // delay, a, b, result
                       {5, 1, 480, 1},  {0, 1, 480, 0},  {10, 1, 20, 5},  {10, 8, 480, 1},
                       {50, 0, 0, 500}, {50, 2, 0, 250}, {50, 0, 5, 100}, {30, 4, 2, 37},
                       {4000, 1, 1, 1},  // 40000 does not fit 16 bits: negative, raised to 1
                   };
    // Each row is delay, a, b and the expected result. Inputs are printed on failure.
    for (const auto& c : cases) {
        EXPECT_EQ(scale_wait(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1] << " " << c[2];
    }
}

TEST_F(Transitions, EveryEffectShowsTheClipAndNothingElseOnScreen) {
    // 0 and 42 check the default and an unlisted effect number against the same end state as the
    // named effects.
    const int effects[] = {kRevealColumnsRight,
                           kRevealColumnsLeft,
                           kRevealRowsDown,
                           kRevealRowsUp,
                           kRevealDissolve,
                           0,
                           42};
    // Delay 0 and delay 3 run each effect both without and with waits.
    for (int delay : {0, 3}) {
        for (int effect : effects) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " delay " << delay);
            planar_mode();
            // Each effect gets its own noise seed (effect + 1), and before is copied afterwards,
            // so the comparison uses this run's screen.
            noise_planes(static_cast<uint32_t>(effect + 1));
            const Planes before = planes_copy();
            // x 104..178 covers byte columns 13 to 22, i.e. 10 bytes. So the shown area is 80
            // pixels wide, and changed_outside excludes columns 13..23 and rows 37..66 (13+10,
            // 37+29).
            ClipPtr clip = make_clip(104, 37, 75, 29);  // 10 bytes wide
            ASSERT_TRUE(clip);
            EXPECT_EQ(
                clip_reveal(clip.get(), static_cast<int16_t>(delay), static_cast<int16_t>(effect)),
                0);
            EXPECT_TRUE(screen_shows_clip(104, 37, 80, 29));
            EXPECT_EQ(changed_outside(before, 0, 479, 13, 23, 37, 66), 0);
            // Graphics-controller register 5 must be back in write mode 0, and the bit mask in
            // register 8 must be all ones.
            EXPECT_EQ(vga_gc_register(5) & 3, 0);  // controller reset afterwards
            EXPECT_EQ(vga_gc_register(8), 0xFF);
        }
    }
}

TEST_F(Transitions, EffectOffscreenLeavesTheVisibleScreenAlone) {
    const Planes before = planes_copy();
    ClipPtr clip = make_clip(200, 100, 64, 30);
    ASSERT_TRUE(clip);
    // The offscreen effect composes at row 480, below the visible rows 0–479, so those rows must
    // not change.
    EXPECT_EQ(clip_reveal(clip.get(), 0, kRevealOffscreen), 0);
    EXPECT_EQ(changed_outside(before, 0, 479), 0);
    EXPECT_TRUE(screen_shows_clip(0, 480, 64, 30));
}

TEST_F(Transitions, DefaultEffectComposesOffscreenUpTo333Rows) {
    // 333 rows is the largest clip composed offscreen; 334 takes the rows-down path instead.
    for (int h : {333, 334}) {
        SCOPED_TRACE(h);
        planar_mode();
        ClipPtr clip = make_clip(0, 0, 16, h);
        ASSERT_TRUE(clip);
        clip_reveal(clip.get(), 0, 0);
        EXPECT_TRUE(screen_shows_clip(0, 0, 16, std::min(h, 480)));
        if (h == 333) {
            // The whole clip was composed at (0, 480).
            EXPECT_TRUE(screen_shows_clip(0, 480, 16, 333));
        } else {
            // Rows down: the last row shown is the last one packed at row 480.
            for (int p = 0; p < 4; ++p) {
                // The clip is 16 pixels, i.e. 2 bytes per row. Row 480 of the screen, at byte
                // 480×80, must hold the clip's last row, index 333, which is bytes 666 and 667 of
                // each plane.
                EXPECT_EQ(vga_plane(p)[480 * 80], clip->plane[p][333 * 2]);
                EXPECT_EQ(vga_plane(p)[480 * 80 + 1], clip->plane[p][333 * 2 + 1]);
            }
            EXPECT_FALSE(screen_shows_clip(0, 481, 16, 1));
        }
    }
}

// The clip is 32 pixels wide, i.e. 4 bytes. Over 8 rows that makes 32 bytes per plane, which is
// why setting plane_length to 8 makes the block short.
TEST_F(Transitions, NullAndUnusableClips) {
    const Planes before = planes_copy();
    EXPECT_EQ(clip_reveal(nullptr, 0, kRevealRowsDown), 0);
    ClipPtr clip = make_clip(0, 0, 32, 8);
    ASSERT_TRUE(clip);
    uint8_t* plane1 = clip->plane[1];
    clip->plane[1] = nullptr;
    // With a plane missing, each reveal function returns −1 and clip_reveal still returns 0. No
    // screen byte up to row 818 may change.
    EXPECT_EQ(reveal_rows(clip.get(), 0, 0), -1);
    EXPECT_EQ(reveal_columns(clip.get(), 3, 0), -1);
    EXPECT_EQ(reveal_dissolve(clip.get(), 0), -1);
    EXPECT_EQ(clip_reveal(clip.get(), 0, kRevealRowsUp), 0);  // the dispatcher says 0
    clip->plane[1] = plane1;
    clip->plane_length[2] = 8;  // a block shorter than the header says
    EXPECT_EQ(reveal_dissolve(clip.get(), 0), -1);
    clip->plane_length[2] = 32;
    EXPECT_EQ(changed_outside(before, 0, 818), 0);
}

// All-ones planes 3 bytes wide are drawn at byte column 2 (x = 16), row 500, once per pass. Each
// pass must set exactly one bit per byte, the same in all four planes. OR-ing the eight passes
// must give 0xFF, so every pixel is drawn exactly once.
TEST_F(Transitions, DissolvePatternsCoverEveryPixelOnce) {
    for (int h : {13, 16, 1}) {
        SCOPED_TRACE(h);
        std::array<std::vector<uint8_t>, 4> ones;
        PlaneSet set;
        set.row_bytes = 3;
        set.height = static_cast<uint16_t>(h);
        for (int p = 0; p < 4; ++p) {
            ones[p].assign(3 * h, 0xFF);
            set.plane[p] = ones[p].data();
        }
        std::vector<int> times(3 * h, 0);
        for (int pass = 0; pass < 8; ++pass) {
            planar_mode();
            blit_planes_masked(16, 500, 3, static_cast<int16_t>(h), set, pass);
            for (int r = 0; r < h; ++r) {
                for (int i = 0; i < 3; ++i) {
                    const uint8_t got = vga_plane(0)[(500 + r) * 80 + 2 + i];
                    for (int p = 1; p < 4; ++p)
                        ASSERT_EQ(vga_plane(p)[(500 + r) * 80 + 2 + i], got);
                    // one pixel of each byte per pass, the same in all bytes of a row
                    ASSERT_EQ(__builtin_popcount(got), 1);
                    times[r * 3 + i] |= got;
                }
            }
        }
        for (int v : times)
            EXPECT_EQ(v, 0xFF);
    }
    gc_reset();
}

TEST_F(Transitions, RowRevealWaitsAddUpToTheDelay) {
    ClipPtr clip = make_clip(0, 0, 32, 20);
    ASSERT_TRUE(clip);
    const uint64_t start = clock_us();
    // Bounds are at least 100 ms and under 110 ms.
    clip_reveal(clip.get(), 10, kRevealRowsDown);  // 100 ms over 20 rows
    const uint64_t spent = clock_us() - start;
    EXPECT_GE(spent, 100'000u);
    EXPECT_LT(spent, 110'000u);
}

TEST_F(Transitions, AKeyDuringARevealIsTaken) {
    ClipPtr clip = make_clip(0, 0, 16, 4);
    ASSERT_TRUE(clip);
    // Both queued keys must be gone after the reveal, and the clip must still be fully shown.
    keyboard_push('a', 0x1E);
    keyboard_push('b', 0x30);
    clip_reveal(clip.get(), 0, kRevealRowsDown);
    EXPECT_EQ(keyboard_count(), 0);
    EXPECT_TRUE(screen_shows_clip(0, 0, 16, 4));
}

}  // namespace
