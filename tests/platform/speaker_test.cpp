#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/ports/ports.h"
#include "platform/speaker/speaker.h"
#include "support/exit_trap.h"
#include "support/files.h"
#include "support/pc_reset.h"
#include "support/scratch_dir.h"

namespace {

TEST(Speaker, PortsProgramTheToneAsTheHelpersDo) {
    speaker_off();
    speaker_tone(440);
    SpeakerState s = speaker_state();
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.hz, 440u);
    EXPECT_NEAR(s.exact_hz, 1193182.0 / 2711, 1e-9);  // divisor 1193182 / 440 = 2711
    EXPECT_EQ(speaker_port_in(0x61) & 3, 3);

    // The same through the ports: mode byte, divisor low then high, gate.
    speaker_off();
    speaker_port_out(0x43, 0xB6);
    speaker_port_out(0x42, 2386 & 0xFF);
    speaker_port_out(0x42, 2386 >> 8);
    EXPECT_FALSE(speaker_state().on);
    speaker_port_out(0x61, speaker_port_in(0x61) | 3);
    EXPECT_EQ(speaker_state().hz, 500u);
    // Gate on but data bit off: the wave does not reach the speaker.
    speaker_port_out(0x61, 1);
    EXPECT_FALSE(speaker_state().on);
    speaker_off();
    EXPECT_EQ(speaker_port_in(0x61) & 3, 0);
}

TEST(Speaker, WholeHertzComeBackForTheProgramsFrequencies) {
    // Truncated divisors, as the program computes them, give back the
    // frequency asked for.
    for (uint32_t hz : {27u, 100u, 300u, 400u, 440u, 500u, 1500u, 2400u, 4186u}) {
        speaker_tone(hz);
        EXPECT_EQ(speaker_state().hz, hz);
    }
    speaker_off();
}

TEST(Speaker, LogHasOneLinePerChangeInVirtualTime) {
    test_support::ScratchDir dir(test_support::ScratchDir::kKeepWorkingDir);
    test_support::reset_pc();
    host_set_exit_hook(test_support::throw_on_exit);
    ASSERT_TRUE(headless_set_speaker_log((dir / "speaker.log").string()));
    clock_sleep_ms(10);
    speaker_tone(100);  // a 50 ms refusal tone
    speaker_tone(100);  // the same tone again: no change
    clock_sleep_ms(50);
    speaker_off();
    speaker_off();
    clock_sleep_ms(5);
    speaker_tone(2400);
    clock_sleep_ms(20);
    speaker_tone(400);  // a new frequency while on
    clock_sleep_ms(90);
    speaker_off();
    // Noise: the data bit alone with the gate off.
    port_out(0x61, 2);
    clock_sleep_ms(1);
    port_out(0x61, 0);
    clock_sleep_ms(1);
    port_out(0x61, 0);
    // The end of the run closes the log.
    EXPECT_EQ(host_backend().finish(0), 0);
    EXPECT_EQ(test_support::read_text(dir / "speaker.log"),
              "10 on 100\n"
              "60 off\n"
              "65 on 2400\n"
              "85 on 400\n"
              "175 off\n"
              "175 click\n"
              "176 click\n");
}

}  // namespace
