// The finale and the closing screen over the demo content.
#include "screens/finale.h"
#include "content_fixture.h"
#include "display/display_kind.h"
#include "input/key_set.h"
#include "platform/clock/clock.h"
#include "screens/run_state.h"

namespace {

class Finale : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        g_run.launch_mode = 0;
    }
    void TearDown() override {
        g_run.launch_mode = 0;
        ContentTest::TearDown();
    }
};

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
    EXPECT_NE(read_file("backdrop.png"), read_file("brand.png"));
}

TEST_F(Finale, KeysShortenEachWait) {
    script("key a\nkey b\nkey c\nkey d\n");
    const uint64_t start = clock_ms();
    EXPECT_EQ(finale(0), 32);
    EXPECT_EQ(headless_pending_commands(), 0);
    EXPECT_LT(clock_ms() - start, 5000u);
}

struct ClosingCase {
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
    {"key Esc\nkey Space\n", 32},                 // Esc only turns the ordering page
    {"key x\nkey Esc\n", 27},                     // Esc on the notice page ends
    {"key Enter\nkey q\nkey F1\nkey Esc\n", 27},  // refused keys and F1 do not end it
};

INSTANTIATE_TEST_SUITE_P(Cases, ClosingScreen, ::testing::ValuesIn(kClosingCases));

TEST_F(ClosingScreen, TheNoticePageCoversTheOrderingPage) {
    clear_key_set();
    accept_key(27);
    script("wait 10\nsnap order.png\nkey x\nwait 10\nsnap notice.png\nkey Esc\n");
    EXPECT_EQ(closing_screen(0), 27);
    const std::string order = read_file("order.png");
    ASSERT_FALSE(order.empty());
    EXPECT_NE(order, read_file("notice.png"));
}

}  // namespace
