/*
 * Drives the mouse driver through register calls, as a DOS program would, and the clock through
 * its virtual time. Each Mouse test resets the emulated PC and installs throw_on_exit as the host
 * exit hook. It then calls function 0 before the rest. Button and position changes come in through
 * mouse_buttons and mouse_move and are read back with function 3. The clock test checks the
 * conversion from microseconds to PIT counts, and that virtual sleeps move the tick count exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/mouse/mouse.h"
#include "platform/vga/vga.h"
#include "support/exit_trap.h"
#include "support/pc_reset.h"

namespace {

using test_support::throw_on_exit;

// Loads AX, CX and DX, runs mouse_driver, and returns the registers as the driver left them, so a
// test can read results from AX, BX, CX or DX.
Regs call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = ax;
    r.cx = cx;
    r.dx = dx;
    mouse_driver(r);
    return r;
}

// Passes the mode number in AX to bios_video. With AH zero this is the set-mode request, so a mode
// such as 0x13 fits in AL.
void set_mode(uint16_t mode) {
    Regs r;
    r.ax = mode;
    bios_video(r);
}

class Mouse : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        host_set_exit_hook(throw_on_exit);
    }
};

// Function 0 answers 0xFFFF in AX and 2 in BX and leaves the pointer hidden. Functions 1 and 2
// move a counter that cannot rise above shown, so after two hides and one show the pointer stays
// hidden, and a second show reveals it.
TEST_F(Mouse, ResetShowHideCounter) {
    Regs r = call(0);
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_FALSE(mouse_state().visible);
    call(1);
    EXPECT_TRUE(mouse_state().visible);
    call(1);  // shown already: stays at 0
    call(2);
    EXPECT_FALSE(mouse_state().visible);
    call(2);
    call(1);
    EXPECT_FALSE(mouse_state().visible);  // two hides, one show
    call(1);
    EXPECT_TRUE(mouse_state().visible);
}

// Function 3 must report a press that started and ended between two reads. The read after a tap
// shows the button down once, and the following reads show it up.
TEST_F(Mouse, TapsBetweenTwoReadsAreNotLost) {
    call(0);
    // Each case: button changes between two reads (1 held, 0 released), then
    // what the reads after them report.
    const struct {
        const char* what;
        std::vector<uint16_t> changes;
        std::vector<uint16_t> reads;
    } cases[] = {
        {"tap of the left button", {1, 0}, {1, 0, 0}},
        {"tap of the right button", {2, 0}, {2, 0}},
        {"tap of the middle button", {4, 0}, {4, 0}},
        {"double tap", {1, 0, 1, 0}, {1, 0, 1, 0, 0}},
        {"release and press again", {0, 1}, {0, 1, 1}},  // after a held press
        {"press still held", {1}, {1, 1}},
        {"left tapped while right held", {2, 3, 2}, {3, 2, 2}},
    };
    for (const auto& c : cases) {
        call(0);
        // This case needs the left button already held and already seen by a read. The release and
        // re-press then count as changes from a known held state.
        if (std::string(c.what) == "release and press again") {
            mouse_buttons(1);
            ASSERT_EQ(call(3).bx, 1);
        }
        for (uint16_t b : c.changes)
            mouse_buttons(b);
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(call(3).bx, c.reads[i]) << c.what << ", read " << i;
    }
}

// With the driver marked absent, reset answers AX 0, a pressed button reads as 0, and the pointer
// never becomes visible.
TEST_F(Mouse, AbsentDriverAnswersZero) {
    mouse_set_installed(false);
    Regs r = call(0);
    EXPECT_EQ(r.ax, 0);
    mouse_buttons(1);
    r = call(3);
    EXPECT_EQ(r.bx, 0);
    EXPECT_FALSE(mouse_state().visible);
}

// In mode 0x13 the ranges are set to x 0..638 and y 0..198, so a move to (5000, -20) reads as
// (638, 0). The 320-pixel mode moves x in steps of 2, so 301 reads 300. The reversed pair 600, 100
// becomes the range 100..600, so x = 50 reads 100.
TEST_F(Mouse, RangesClampAndModesSetTheGrid) {
    set_mode(0x13);
    call(0);
    call(7, 0, 638);
    call(8, 0, 198);
    mouse_move(5000, -20);
    Regs r = call(3);
    EXPECT_EQ(r.cx, 638);
    EXPECT_EQ(r.dx, 0);
    mouse_move(301, 77);  // 320-pixel mode: even x
    EXPECT_EQ(call(3).cx, 300);
    call(7, 600, 100);  // a reversed pair is taken the right way round
    mouse_move(50, 50);
    EXPECT_EQ(call(3).cx, 100);

    // After a reset in mode 0x12, (639, 479) is reachable. A vertical range of 1..348 then lifts y
    // = 0 to 1.
    set_mode(0x12);
    call(0);
    mouse_move(639, 479);
    r = call(3);
    EXPECT_EQ(r.cx, 639);
    EXPECT_EQ(r.dx, 479);
    call(8, 1, 348);
    mouse_move(0, 0);
    EXPECT_EQ(call(3).dx, 1);

    // Text mode 03h snaps positions to 8-pixel cells: 637 reads 632 and 199 reads 192.
    set_mode(0x03);
    call(0);
    mouse_move(637, 199);
    r = call(3);
    EXPECT_EQ(r.cx, 632);  // character cells of 8
    EXPECT_EQ(r.dx, 192);
    mouse_buttons(3);
    EXPECT_EQ(call(3).bx, 3);
    mouse_buttons(0);
}

// Counts are microseconds times 1.193182, rounded down. For example, 54925 us is 65535.1 counts
// and gives 65535. An hour is 3600000000 × 1.193182 = 4295455200 exactly, and a day is
// 103090924800, with no error carried over.
TEST(Clock, TicksFollowThePitRateWithoutDrift) {
    const struct {
        uint64_t us;
        uint64_t pit;
    } cases[] = {
        {0, 0},
        {1, 1},                          // 1.193182 counts
        {54925, 65535},                  // 65535.1 counts: just short of a tick
        {54926, 65536},                  // 65536.3: the first tick
        {1000000, 1193182},              // one second
        {3600000000ull, 4295455200ull},  // an hour: exact, no build-up
        {86400000000ull, 103090924800ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock_pit_counts(c.us), c.pit) << c.us;

    host_set_exit_hook(throw_on_exit);
    // In virtual mode time starts at zero and moves only by sleeps. A tick is 65536 counts: 54 ms
    // is 64431.8 counts and gives 0 ticks, while 55 ms is 65625 counts and gives 1 tick.
    clock_set_virtual(true);
    EXPECT_TRUE(clock_is_virtual());
    EXPECT_EQ(clock_ticks(), 0u);
    clock_sleep_ms(54);
    EXPECT_EQ(clock_ticks(), 0u);
    clock_sleep_ms(1);
    EXPECT_EQ(clock_ticks(), 1u);
    // The total is now 1000 ms, which is 1193182 counts; divided by 65536 that is 18.2, giving 18
    // ticks.
    clock_sleep_ms(1000 - 55);
    EXPECT_EQ(clock_ticks(), 18u);  // 18.2 ticks a second
    // The total is now 3600000 ms. 4295455200 / 65536 is 65543.08, so the count is 65543 ticks.
    clock_sleep_ms(3599000);
    EXPECT_EQ(clock_ticks(), 65543u);  // an hour: 4295455200 / 65536
    EXPECT_EQ(clock_ms(), 3600000u);
    // A polled device moves virtual time forward, never back.
    clock_advance_to_us(clock_us() + 250);
    EXPECT_EQ(clock_us(), 3600000250u);
    // 5 us lies behind the current virtual time, so clock_us keeps its value of 3600000250.
    clock_advance_to_us(5);
    EXPECT_EQ(clock_us(), 3600000250u);
}

}  // namespace
