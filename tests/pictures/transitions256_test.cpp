// The 256-colour effects and wipes.
#include <gtest/gtest.h>

#include "pictures/transitions.h"
#include "platform/clock/clock.h"
#include "screen_clips.h"

using namespace planar_test;

namespace {

// Each test starts in linear mode with every screen byte set to 0xEE. Any other value afterwards
// was written by the code under test.
class Transitions256 : public ::testing::Test {
  protected:
    void SetUp() override {
        linear_mode();
        fill_screen(0xEE);
    }
    static void fill_screen(uint8_t v) {
        for (auto& b : vga_linear())
            b = v;
    }
};

// Pixels of the clip at home, 0xEE (untouched) elsewhere.
void expect_clip_alone(const TestClip256& t) {
    // Scans the whole 320×200 screen. Pixels inside the clip's rectangle must hold the clip's
    // colour at their offset within the clip; all others must still be 0xEE.
    const ClipHeader& h = t.clip.hdr;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool in = x >= h.x && x < h.x + h.width && y >= h.y && y < h.y + h.height;
            ASSERT_EQ(linear_pixel(x, y), in ? clip256_colour(x - h.x, y - h.y) : 0xEE)
                << x << "," << y;
        }
    }
}

TEST_F(Transitions256, EffectsShowTheClipAtHome) {
    // The homes are the full screen, a small clip at the top-left, one ending exactly at the
    // bottom-right corner (303+17 = 320, 191+9 = 200), and one only three rows high.
    const int homes[][4] = {{0, 0, 320, 200}, {0, 0, 17, 9}, {303, 191, 17, 9}, {40, 60, 100, 3}};
    for (int effect : {1, 2, 9, 10}) {
        for (const auto& home : homes) {
            SCOPED_TRACE(testing::Message()
                         << "effect " << effect << " at " << home[0] << "," << home[1]);
            // Refilled for each case, so pixels left by one case cannot make the next one pass.
            fill_screen(0xEE);
            auto t = make_clip256(home[0], home[1], home[2], home[3]);
            clip256_show(&t->clip, 0, static_cast<int16_t>(effect));
            expect_clip_alone(*t);
        }
    }
}

// Effects 3 and 0, a null clip, and a clip whose plane length is below width × height (30×20 =
// 600, set to 599) must all leave the screen untouched. open_box256 must do the same with the
// damaged clip.
TEST_F(Transitions256, OtherEffectsAndDamagedClipsDrawNothing) {
    auto t = make_clip256(10, 10, 30, 20);
    clip256_show(&t->clip, 0, 3);
    clip256_show(&t->clip, 0, 0);
    clip256_show(nullptr, 0, 9);
    t->clip.plane_length[0] = 599;  // block shorter than width x height
    clip256_show(&t->clip, 0, 9);
    open_box256(&t->clip, 0);
    for (uint8_t b : vga_linear())
        ASSERT_EQ(b, 0xEE);
}

TEST_F(Transitions256, RowsUpPausesAfterEveryRow) {
    auto t = make_clip256(0, 0, 320, 200);
    const uint64_t start = clock_us();
    // A delay of 10 over 200 rows must take at least 2,000,000 µs, i.e. 10 ms per row, with less
    // than 0.1 s of slack.
    clip256_show(&t->clip, 10, 10);
    EXPECT_GE(clock_us() - start, 2'000'000u);
    EXPECT_LT(clock_us() - start, 2'100'000u);
    expect_clip_alone(*t);
}

TEST_F(Transitions256, CloseFrameCoversTheWholeScreen) {
    const uint64_t start = clock_us();
    // Must paint every screen byte colour 7 and take at least one second.
    close_frame256(7, 10);
    EXPECT_GE(clock_us() - start, 1'000'000u);
    for (uint8_t b : vga_linear())
        ASSERT_EQ(b, 7);
}

TEST_F(Transitions256, OpenBoxOfAFullScreenClipLeavesFourColumnsEachSide) {
    auto t = make_clip256(0, 0, 320, 200);
    open_box256(&t->clip, 0);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Columns 0–3 and 316–319 stay at the fill; x ≤ 315 is inclusive.
            const bool drawn = x >= 4 && x <= 315;
            ASSERT_EQ(linear_pixel(x, y), drawn ? clip256_colour(x, y) : 0xEE) << x << "," << y;
        }
    }
}

TEST_F(Transitions256, OpenBoxStaysInsideItsClip) {
    // Three boxes: one aligned, one of odd size, and one touching the bottom edge (190+10 = 200).
    const int boxes[][4] = {{40, 30, 64, 48}, {100, 50, 37, 21}, {0, 190, 50, 10}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(testing::Message() << b[0] << "," << b[1] << " " << b[2] << "x" << b[3]);
        fill_screen(0xEE);
        auto t = make_clip256(b[0], b[1], b[2], b[3]);
        open_box256(&t->clip, 0);
        int drawn = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool in = x >= b[0] && x < b[0] + b[2] && y >= b[1] && y < b[1] + b[3];
                const uint8_t v = linear_pixel(x, y);
                if (!in) {
                    ASSERT_EQ(v, 0xEE) << x << "," << y;
                }
                if (in && v != 0xEE) {
                    ASSERT_EQ(v, clip256_colour(x - b[0], y - b[1]));
                    ++drawn;
                }
            }
        }
        // The centre is always shown.
        EXPECT_EQ(linear_pixel(b[0] + b[2] / 2, b[1] + b[3] / 2),
                  clip256_colour(b[2] / 2, b[3] / 2));
        // More than half of the box must be drawn, e.g. more than 1536 pixels of the 64×48 box.
        EXPECT_GT(drawn, b[2] * b[3] / 2);
    }
}

TEST_F(Transitions256, OpenBoxShowsATinyClipWhole) {
    for (const auto& size : {std::pair{3, 2}, std::pair{1, 1}, std::pair{40, 3}}) {
        fill_screen(0xEE);
        // Sizes 3×2, 1×1 and 40×3 must each be shown whole.
        auto t = make_clip256(20, 20, size.first, size.second);
        open_box256(&t->clip, 0);
        expect_clip_alone(*t);
    }
}

}  // namespace
