// The finale and the closing screen over the demo content.
#include "screens/finale.h"
#include "content_fixture.h"
#include "display/display_kind.h"
#include "input/key_set.h"
#include "platform/clock/clock.h"
#include "screens/run_state.h"
#include "snapshots.h"
#include "support/case_names.h"

namespace {

using test_support::read_png;
using test_support::RgbImage;

using Finale = ContentTest;

TEST_F(Finale, ReturnModeShowsNothingAndKeepsTheVehicle) {
    g_run.launch_mode = 1;
    g_run.vehicle_number = 7;
    const uint8_t mode = vga_mode();
    EXPECT_EQ(finale(0), 32);
    EXPECT_EQ(g_run.vehicle_number, 7);
    EXPECT_EQ(vga_mode(), mode);
}

TEST_F(Finale, PicksAVehicleAndShowsTheBrandsOverTheBackdrop) {
    g_run.vehicle_number = -1;
    script("wait 500\nsnap backdrop.png\nwait 1500\nsnap brand.png\nwait 9000\n");
    const uint64_t start = clock_ms();
    EXPECT_EQ(finale(0), 32);
    EXPECT_GE(g_run.vehicle_number, 0);
    EXPECT_LT(g_run.vehicle_number, vehicle_count());
    EXPECT_EQ(get_display_kind(), kDisplayVga256);
    // Waits of 1 and 3 x 3 seconds, nothing shortened them.
    EXPECT_GE(clock_ms() - start, 10000u);
    // First the backdrop in its own colours; then the first brand's box in
    // its place, the backdrop round it, both in the brand's colours.
    const RgbImage backdrop_shot = read_png(dir_.file("backdrop.png"));
    const RgbImage brand_shot = read_png(dir_.file("brand.png"));
    ASSERT_FALSE(backdrop_shot.empty());
    ASSERT_FALSE(brand_shot.empty());
    const auto backdrop = snapshots::load_picture("arvobg.ecp");
    const auto brand = snapshots::load_picture("arvofin1.ecl");
    ASSERT_TRUE(backdrop && brand);
    EXPECT_TRUE(snapshots::shows(backdrop_shot, *backdrop, *backdrop));
    EXPECT_TRUE(snapshots::shows(brand_shot, *brand, *brand));
    int backdrop_wrong = 0;
    for (int y = backdrop->hdr.y; y < backdrop->hdr.y + backdrop->hdr.height; ++y) {
        for (int x = backdrop->hdr.x; x < backdrop->hdr.x + backdrop->hdr.width; ++x) {
            if (snapshots::inside(*brand, x, y)) continue;
            backdrop_wrong += brand_shot.at(x, y) != snapshots::clip_rgb(*backdrop, *brand, x, y);
        }
    }
    EXPECT_EQ(backdrop_wrong, 0);
}

TEST_F(Finale, KeysShortenEachWait) {
    script("key a\nkey b\nkey c\nkey d\n");
    const uint64_t start = clock_ms();
    EXPECT_EQ(finale(0), 32);
    EXPECT_EQ(headless_pending_commands(), 0);
    EXPECT_LT(clock_ms() - start, 5000u);
}

struct ClosingCase {
    const char* what;
    const char* keys;
    int16_t result;
};

class ClosingScreen : public ContentTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingScreen, AnyKeyTurnsThePageThenSpaceOrEscLeaves) {
    clear_key_set();
    accept_key(32);
    accept_key(27);
    script(GetParam().keys);
    EXPECT_EQ(closing_screen(0), GetParam().result);
    EXPECT_EQ(headless_pending_commands(), 0);
    EXPECT_EQ(get_display_kind(), kDisplayVga16);
    EXPECT_EQ(vga_mode(), 0x12);
}

const ClosingCase kClosingCases[] = {
    {"Esc only turns the ordering page", "key Esc\nkey Space\n", 32},
    {"Esc on the notice page ends", "key x\nkey Esc\n", 27},
    {"refused keys and F1 do not end it", "key Enter\nkey q\nkey F1\nkey Esc\n", 27},
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingScreen, ::testing::ValuesIn(kClosingCases),
                         test_support::NamedByWhat{});

TEST_F(ClosingScreen, TheNoticePageCoversTheOrderingPage) {
    clear_key_set();
    accept_key(27);
    script("wait 10\nsnap order.png\nkey x\nwait 10\nsnap notice.png\nkey Esc\n");
    EXPECT_EQ(closing_screen(0), 27);
    const RgbImage order = read_png(dir_.file("order.png"));
    const RgbImage notice = read_png(dir_.file("notice.png"));
    ASSERT_EQ(order.width, 640);
    ASSERT_EQ(notice.width, 640);
    // Both pages are the picture with the company's name and the car, and
    // their own text over it: the ordering page's last paragraphs (rows
    // 196-279) are gone from the notice page, which writes its keys' line
    // (rows 326-345) where the ordering page has none.
    const snapshots::Picture16 picture(clip_load("nucopyv.ecp"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->hdr.width, 640);
    ASSERT_EQ(picture->hdr.height, 480);
    auto text = [&](const RgbImage& shot, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < 640; ++x)
                n += shot.at(x, y) != snapshots::clip16_rgb(*picture, x, y);
        }
        return n;
    };
    EXPECT_GT(text(order, 196, 280), 500);
    EXPECT_EQ(text(notice, 196, 280), 0);
    EXPECT_EQ(text(order, 326, 346), 0);
    EXPECT_GT(text(notice, 326, 346), 300);
    // Below the text the car and the road are the picture's on both.
    EXPECT_EQ(text(order, 346, 480), 0);
    EXPECT_EQ(text(notice, 346, 480), 0);
}

}  // namespace
