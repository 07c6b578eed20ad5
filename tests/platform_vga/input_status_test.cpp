// Input status register 1 in virtual time: the retrace and blanking bits
// change as on a 31.5 kHz monitor, and polling loops end because each read
// moves the clock to the next change.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock/clock.h"
#include "vga_test_util.h"

namespace {

constexpr double kLineUs = 31.778;

// The program's wait for the start of a vertical retrace; returns the number
// of reads it took.
int wait_retrace_start() {
    int reads = 0;
    while (++reads, port_in(0x3DA) & 0x08) {
    }
    while (++reads, !(port_in(0x3DA) & 0x08)) {
    }
    return reads;
}

// The wait of the text-cell writers: the end, then the start of a blanking.
void wait_blanking_start() {
    while (port_in(0x3DA) & 0x01) {
    }
    while (!(port_in(0x3DA) & 0x01)) {
    }
}

struct TimingCase {
    uint8_t mode;
    int lines;         // scan lines a frame
    int retrace_line;  // where the retrace starts
};

class RetraceTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(RetraceTiming, RetraceStartsOncePerFrameAtItsLine) {
    ASSERT_TRUE(clock_is_virtual());
    const TimingCase& c = GetParam();
    set_mode(c.mode);
    const double frame_us = kLineUs * c.lines;
    const int reads = wait_retrace_start();
    const uint64_t first = clock_us();
    // A bounded number of reads: two changes a line at most.
    EXPECT_LT(reads, 4 * c.lines + 4);
    const double line = std::fmod(static_cast<double>(first), frame_us) / kLineUs;
    EXPECT_NEAR(line, c.retrace_line, 0.1);
    // Reading again is a poll that waits for the next change: the retrace
    // ends two lines later, still inside the vertical blanking.
    EXPECT_EQ(port_in(0x3DA), 0x01);
    EXPECT_NEAR(static_cast<double>(clock_us() - first), 2 * kLineUs, 1.0);

    wait_retrace_start();
    wait_retrace_start();
    EXPECT_NEAR(static_cast<double>(clock_us() - first), 2 * frame_us, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Modes, RetraceTiming,
                         ::testing::Values(TimingCase{0x12, 525, 490}, TimingCase{0x13, 449, 412},
                                           TimingCase{0x03, 449, 412}, TimingCase{0x10, 449, 387}),
                         NamedByMode{});

TEST(InputStatus, BlankingComesOncePerLineInThePicture) {
    set_mode(0x12);
    wait_retrace_start();
    // Past the retrace and the rest of the blanking into the picture.
    while (port_in(0x3DA) & 0x01) {
    }
    wait_blanking_start();
    const uint64_t start = clock_us();
    for (int i = 0; i < 100; ++i)
        wait_blanking_start();
    EXPECT_NEAR(static_cast<double>(clock_us() - start), 100 * kLineUs, 1.5);
    // Reading in the picture does not show a retrace.
    EXPECT_EQ(port_in(0x3DA) & 0x08, 0);
}

TEST(InputStatus, ReadResetsTheAttributeFlipFlop) {
    set_mode(0x12);
    (void)port_in(0x3DA);
    port_out(0x3C0, 0x05);  // address
    (void)port_in(0x3DA);   // back to address
    port_out(0x3C0, 0x07);  // address again, not data for register 5
    port_out(0x3C0, 0x2B);  // data for register 7
    port_out(0x3C0, 0x20);
    EXPECT_EQ(vga_palette_register(5), 0x05);
    EXPECT_EQ(vga_palette_register(7), 0x2B);
}

TEST(CrtController, ColourPortsAnswerMonochromePortsAreAbsent) {
    set_mode(0x03);
    port_out(0x3D4, 0x0F);
    const uint8_t kept = port_in(0x3D5);
    port_out(0x3D5, 0x66);
    EXPECT_EQ(port_in(0x3D5), 0x66);
    port_out(0x3D5, kept);
    port_out(0x3B4, 0x0F);
    port_out(0x3B5, 0x66);
    EXPECT_EQ(port_in(0x3B5), 0xFF);
    EXPECT_EQ(port_in(0x3BA), 0xFF);
    // In mode 7 the roles change.
    set_mode(0x07);
    EXPECT_EQ(port_in(0x3DA), 0xFF);
    port_out(0x3B4, 0x0F);
    port_out(0x3B5, 0x66);
    EXPECT_EQ(port_in(0x3B5), 0x66);
    EXPECT_EQ(port_in(0x0300), 0xFF);  // a port nobody answers
    set_mode(0x03);
}

}  // namespace
