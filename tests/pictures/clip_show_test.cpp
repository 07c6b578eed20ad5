// Showing 16-colour clips, windows of them, capture and restore, and the
// 256-colour pixel operations.
#include <gtest/gtest.h>

#include "display/planar.h"
#include "pictures/clip_show.h"
#include "screen_clips.h"

using namespace planar_test;

namespace {

class ClipShow : public ::testing::Test {
  protected:
    // Fills the planes with noise from a given number, so any stray write shows up as a changed
    // byte against a saved copy.
    void SetUp() override {
        planar_mode();
        noise_planes(1234);
    }
};

// Shows land at the byte holding x: x 13 lands at 8, while 600 is already on a byte boundary.
TEST_F(ClipShow, ShowsAtTheByteBelowX) {
    struct Case {
        int x, y, w, h, screen_x;
    };
    const Case cases[] = {{0, 0, 640, 3, 0}, {13, 40, 24, 7, 8}, {600, 470, 40, 10, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        planar_mode();
        noise_planes(static_cast<uint32_t>(c.x));
        const Planes before = planes_copy();
        ClipPtr clip = make_clip(0, 0, c.w, c.h);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip_show(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), clip.get()), 0);
        EXPECT_TRUE(screen_shows_clip(c.screen_x, c.y, c.w, c.h));
        // No byte may change in rows 0 to 818 outside the clip's byte columns and rows.
        EXPECT_EQ(changed_outside(before, 0, 818, c.screen_x / 8, c.screen_x / 8 + c.w / 8, c.y,
                                  c.y + c.h),
                  0);
        // The graphics controller's mode register must be left at 0.
        EXPECT_EQ(vga_gc_register(5), 0);  // reset afterwards
    }
}

TEST_F(ClipShow, RefusedClips) {
    const Planes before = planes_copy();
    EXPECT_EQ(clip_show(0, 0, nullptr), -1);
    // Past row 818: nothing drawn, still 0.
    ClipPtr tall = make_clip(0, 0, 32, 300);
    ASSERT_TRUE(tall);
    // Rows 600 to 899 pass row 818, so the show draws nothing but still returns 0.
    EXPECT_EQ(clip_show(0, 600, tall.get()), 0);
    // A missing plane.
    ClipPtr clip = make_clip(0, 0, 32, 4);
    ASSERT_TRUE(clip);
    uint8_t* plane3 = clip->plane[3];
    clip->plane[3] = nullptr;
    EXPECT_EQ(clip_show(0, 0, clip.get()), -1);
    clip->plane[3] = plane3;
    // A plane block shorter than the header promises.
    clip->plane_length[0] = 15;
    EXPECT_EQ(clip_show(0, 0, clip.get()), -1);
    // None of the refused shows touched the screen.
    EXPECT_EQ(planes_copy(), before);
}

TEST_F(ClipShow, TooWideClipIsRefusedWithMessageAndKeyWait) {
    // 88 bytes is more than an 80-byte screen row.
    ClipPtr clip = make_clip(0, 0, 704, 2);  // 88 bytes
    ASSERT_TRUE(clip);
    const Planes before = planes_copy();
    keyboard_push(' ', 0x39);
    testing::internal::CaptureStderr();
    EXPECT_EQ(clip_show(0, 0, clip.get()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error.  Clip is too wide to be displayed\n");
    // The pushed key was consumed while waiting after the message.
    EXPECT_EQ(keyboard_count(), 0);
    keyboard_push(' ', 0x39);
    testing::internal::CaptureStderr();
    // A refused capture still returns the clip pointer.
    EXPECT_EQ(clip_capture(0, 0, clip.get()), clip.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error.  Clip is too wide to be captured\n");
    EXPECT_EQ(keyboard_count(), 0);
    EXPECT_EQ(planes_copy(), before);
}

TEST_F(ClipShow, WindowIsClippedToTheClip) {
    struct Case {
        int dx, dy, w, h, sx, sy;
        int shown_x, shown_y, shown_w, shown_h, from_x, from_y;  // shown_w 0: nothing
    };
    // First case: sx -16 puts the window's first 16 pixels left of the clip, so 64 - 16 = 48
    // pixels show at dx + 16 = 112. Third case: sx 40 leaves 24 columns, and sy 10 leaves 6 of the
    // 16 rows. Fourth case: sy -4 drops 4 rows, so rows show from 204.
    const Case cases[] = {
        {96, 10, 64, 5, -16, 0, 112, 10, 48, 5, 0, 0},    // 48 pixels at dx + 16
        {200, 50, 32, 8, 16, 4, 200, 50, 32, 8, 16, 4},   // inside
        {0, 100, 80, 20, 40, 10, 0, 100, 24, 6, 40, 10},  // cut at the right and the bottom
        {0, 200, 16, 10, 0, -4, 0, 204, 16, 6, 0, 0},     // rows above the clip dropped
        {0, 300, 16, 4, 64, 0, 0, 0, 0, 0, 0, 0},         // starts right of the clip
        {0, 300, 16, 4, -16, 0, 0, 0, 0, 0, 0, 0},        // ends left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "window " << c.sx << "," << c.sy << " " << c.w << "x" << c.h);
        planar_mode();
        noise_planes(77);
        const Planes before = planes_copy();
        ClipPtr clip = make_clip(0, 0, 64, 16);
        ASSERT_TRUE(clip);
        clip_show_window(clip.get(), static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy),
                         static_cast<int16_t>(c.w), static_cast<int16_t>(c.h),
                         static_cast<int16_t>(c.sx), static_cast<int16_t>(c.sy));
        // Resets the graphics controller before the planes are read back.
        gc_reset();
        if (c.shown_w == 0) {
            EXPECT_EQ(planes_copy(), before);
            continue;
        }
        EXPECT_TRUE(
            screen_shows_clip(c.shown_x, c.shown_y, c.shown_w, c.shown_h, c.from_x, c.from_y));
        // Only rows 0 to 479 are checked here.
        EXPECT_EQ(changed_outside(before, 0, 479, c.shown_x / 8, (c.shown_x + c.shown_w) / 8,
                                  c.shown_y, c.shown_y + c.shown_h),
                  0);
    }
}

TEST_F(ClipShow, CaptureAndShowHomeRestoresTheScreen) {
    const Planes before = planes_copy();
    // X 203 rounds to 200, which is byte 25. Pixels 200 to 323 cover bytes 25 to 40, so row_bytes
    // is 16.
    ClipPtr clip(clip_new(kDisplayVga16, 203, 150, 121, 37));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip_capture(static_cast<int16_t>(clip->hdr.x), static_cast<int16_t>(clip->hdr.y),
                           clip.get()),
              clip.get());
    // The clip holds the screen bytes.
    const int n = clip->hdr.row_bytes;
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 37; ++r) {
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(clip->plane[p][r * n + i], before[p][(150 + r) * 80 + 25 + i]);
            }
        }
    }
    EXPECT_EQ(vga_gc_register(7), 0x0F);  // colour don't care back to all planes
    // A box drawn over the area, then the saved picture put back.
    fill_rect(200, 150, 128, 37, 0x0C);
    EXPECT_NE(planes_copy(), before);
    EXPECT_EQ(clip_show_home(clip.get()), 0);
    // Showing the clip at its home puts every changed byte back.
    EXPECT_EQ(changed_outside(before, 0, 818), 0);
}

TEST_F(ClipShow, CaptureMovesTheHomeAndIgnoresIncompleteClips) {
    ClipPtr clip = make_clip(0, 0, 16, 2);
    ASSERT_TRUE(clip);
    clip_capture(48, 7, clip.get());
    EXPECT_EQ(clip->hdr.x, 48);
    EXPECT_EQ(clip->hdr.y, 7);
    // Capture at 48 starts at byte 6. Plane byte 3 is row 1, byte 1, read from screen row 8, byte
    // 7.
    EXPECT_EQ(clip->plane[2][3], vga_plane(2)[8 * 80 + 7]);
    const uint8_t kept = clip->plane[0][0];
    // Two rows of 2 bytes need 4, so this capture is skipped and plane 0 keeps its old bytes.
    clip->plane_length[1] = 3;  // shorter than 2 rows of 2 bytes
    clip_capture(0, 0, clip.get());
    EXPECT_EQ(clip->plane[0][0], kept);
    EXPECT_EQ(clip_capture(0, 0, nullptr), nullptr);
}

TEST_F(ClipShow, OffscreenCompositionCopiesHome) {
    const Planes before = planes_copy();
    ClipPtr clip = make_clip(320, 200, 48, 20);
    ASSERT_TRUE(clip);
    clip_show_offscreen(clip.get());
    EXPECT_TRUE(screen_shows_clip(320, 200, 48, 20));
    // A copy also appears at row 480, below the visible 480 rows.
    EXPECT_TRUE(screen_shows_clip(0, 480, 48, 20));
    // Byte columns 40 to 46 come from 320 / 8 and 48 / 8 = 6 bytes.
    EXPECT_EQ(changed_outside(before, 0, 479, 40, 46, 200, 220), 0);
}

TEST(ClipShow256, PutPixelAndRecolour) {
    linear_mode();
    for (int i = 0; i < 64000; ++i)
        vga_linear()[i] = static_cast<uint8_t>(i % 7 + 3);
    const std::vector<uint8_t> before(vga_linear().begin(), vga_linear().end());
    // Recolours the whole screen, corners included, from colour 5 to 9.
    recolour256(0, 0, 319, 199, 5, 9);
    for (int i = 0; i < 64000; ++i)
        ASSERT_EQ(vga_linear()[i], before[i] == 5 ? 9 : before[i]);
    // A rectangle, both corners inclusive.
    recolour256(10, 20, 12, 21, 9, 250);
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const uint8_t want = before[y * 320 + x] == 5 ? 9 : before[y * 320 + x];
            const bool in = x >= 10 && x <= 12 && y >= 20 && y <= 21;
            if (linear_pixel(x, y) != want) {
                // Any changed pixel must lie inside the rectangle and have been colour 9 before.
                ASSERT_TRUE(in && want == 9) << x << "," << y;
                ++changed;
            }
        }
    }
    EXPECT_GT(changed, 0);
    // The pixel is given as a linear offset; 319 + 199 * 320 = 63999, the last pixel.
    put_pixel256(0xAB, 319 + 199 * 320);
    EXPECT_EQ(linear_pixel(319, 199), 0xAB);
}

}  // namespace
