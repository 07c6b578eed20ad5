#include <gtest/gtest.h>

#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "input/waits.h"
#include "pc_fixture.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"

namespace {

const Heard kRefusal{100, 50000};

class WaitsTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        use_display(kDisplayVga256);  // clicks in 320 x 200 pixels
        ASSERT_EQ(start_mouse(), 1);
    }
};

TEST_F(WaitsTest, AcceptedKeyIsReturnedAndTypeAheadIsDropped) {
    accept_key('a');
    accept_key('b');
    keyboard_push('b', 0x30);  // typed before the wait: emptied by it
    script("key A\n");
    EXPECT_EQ(wait_key(), 'A');  // accepting 'a' accepts 'A'
    EXPECT_TRUE(heard_tones().empty());
    EXPECT_EQ(keyboard_count(), 0);
}

TEST_F(WaitsTest, RefusedKeyGivesZeroAndTheRefusalSignal) {
    accept_key(27);
    script("key b\n");
    EXPECT_EQ(wait_key(), 0);
    EXPECT_EQ(heard_tones(), std::vector<Heard>{kRefusal});
}

TEST_F(WaitsTest, KeypadCharacterIsReducedToItsCode) {
    // "é" is typed with Alt and the keypad: no scan code, read_key adds 256.
    accept_key(0x82);
    script("key é\n");
    EXPECT_EQ(wait_key(), 0x82);
}

TEST_F(WaitsTest, ClickGivesTheRegionKeyWithoutTheKeySet) {
    add_region(193, 100, 50, 150, 80);
    script("click 120 60\nclick 10 10\n");
    EXPECT_EQ(wait_key(), 193);
    EXPECT_TRUE(heard_tones().empty());
    EXPECT_EQ(wait_key(), 0);  // outside every region
    EXPECT_EQ(heard_tones(), std::vector<Heard>{kRefusal});
}

// A window delivers a touchpad tap as a press and a release in one batch of
// events, with no poll of the driver in between.
int g_taps_left = 0;
int g_idle_calls = 0;
void tap_idle(bool waiting) {
    if (!waiting) return;
    clock_virtual_advance_us(1000);
    // A wait that never sees the tap ends with a refused key instead of
    // waiting for ever.
    if (++g_idle_calls % 100 == 0) keyboard_push('x', 0x2D);
    if (g_taps_left > 0 && g_idle_calls % 10 == 0) {
        --g_taps_left;
        mouse_move(mouse_display_to_driver_x(120), mouse_display_to_driver_y(60));
        mouse_buttons(1);
        mouse_buttons(0);
        host_note_activity();
    }
}
void no_present() {}
void tap_sleep(uint64_t us) {
    clock_advance_to_us(us);
}
int tap_finish(int code) {
    return code;
}
constexpr HostBackend kTapBackend = {tap_idle, no_present, tap_sleep, tap_finish, true};

TEST_F(WaitsTest, TapBetweenTwoPollsIsAClick) {
    add_region(193, 100, 50, 150, 80);
    host_set_backend(&kTapBackend);
    g_taps_left = 2;
    EXPECT_EQ(wait_key(), 193);
    EXPECT_EQ(wait_key(), 193);
    host_set_backend(nullptr);
    EXPECT_TRUE(heard_tones().empty());
}

TEST_F(WaitsTest, ClickCountsWhereTheButtonIsReleased) {
    add_region(193, 0, 0, 49, 49);
    add_region(194, 50, 0, 99, 49);
    script("press 10 10\nmove 30 10\nmove 70 10\nrelease 70 10\n");
    EXPECT_EQ(wait_key(), 194);
}

TEST_F(WaitsTest, PointerShownDuringTheWaitAndHiddenAfter) {
    accept_key(13);
    script("key Enter\nkey Enter\n");
    ASSERT_EQ(pointer_visibility(), -1);
    EXPECT_EQ(wait_key(), 13);
    EXPECT_EQ(pointer_visibility(), -1);
    EXPECT_FALSE(mouse_state().visible);
    show_pointer();
    EXPECT_EQ(wait_key(), 13);
    EXPECT_EQ(pointer_visibility(), 0);  // already shown: stays shown
    EXPECT_TRUE(mouse_state().visible);
}

TEST_F(WaitsTest, TimedWaitRunsOutInClockTicks) {
    struct {
        uint16_t seconds;
        uint32_t ticks;
    } cases[] = {{1, 18}, {5, 91}, {0, 0}};
    for (const auto& c : cases) {
        const uint32_t start = clock_ticks();
        EXPECT_EQ(wait_key_timed(c.seconds, 32), 32);
        const uint32_t elapsed = clock_ticks() - start;
        EXPECT_GE(elapsed, c.ticks) << c.seconds;
        EXPECT_LE(elapsed, c.ticks + 1) << c.seconds;
    }
}

TEST_F(WaitsTest, TimedWaitReturnsAnyKeyEarly) {
    // Not checked against the key set.
    script("wait 300\nkey Right\n");
    const uint64_t start = clock_ms();
    EXPECT_EQ(wait_key_timed(2, 32), kKeyRight);
    EXPECT_LT(clock_ms() - start, 1000u);
    EXPECT_TRUE(heard_tones().empty());
}

TEST_F(WaitsTest, PauseReturnsAWaitingKeyAtOnce) {
    keyboard_push('x', 0x2D);
    const uint64_t start = clock_us();
    EXPECT_EQ(pause_ms(500), 'x');
    EXPECT_EQ(clock_us(), start);
    EXPECT_EQ(keyboard_count(), 0);
}

TEST_F(WaitsTest, PauseWithoutKeyTakesItsTime) {
    const uint64_t start = clock_us();
    EXPECT_EQ(pause_ms(200), 0);
    const uint64_t elapsed = clock_us() - start;
    EXPECT_GE(elapsed, 200000u);
    EXPECT_LT(elapsed, 202000u);
}

}  // namespace
