/*
 * Checks play_sound against the speaker changes that the fixture records on the virtual clock.
 * Kinds 128 to 136 repeat count times, 0 is silence for count milliseconds, and 49 holds a 440 Hz
 * note for count milliseconds and leaves it sounding. heard_tones turns the recorded changes into
 * tones, so each case clears the record before playing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "input/sound.h"
#include "pc_fixture.h"
#include "platform/ports/ports.h"

namespace {

class SoundTest : public PcTest {};

TEST_F(SoundTest, SignalsRepeatTheirToneCountTimes) {
    struct {
        uint16_t kind, count;
        std::vector<Heard> tones;
    } cases[] = {
        {128, 0, {{100, 50000}}},
        {128, 1, {{100, 50000}}},
        {128, 2, {{100, 50000}, {100, 50000}}},
        {129, 2, {{500, 15000}, {500, 15000}}},
        {130, 0, {{100, 200000}}},
        {131, 0, {{2400, 20000}}},
        {132, 1, {{2400, 20000}}},
        {133, 3, {{400, 90000}, {400, 90000}, {400, 90000}}},
        {134, 0, {{100, 5000}}},
        {136, 0, {{300, 10000}, {1500, 5000}}},
    };
    for (const auto& c : cases) {
        speaker_events().clear();
        // A count of 0 plays once, as 1 does; kind 136 plays two tones per pass, 300 Hz then 1500
        // Hz, and the speaker ends off after every signal.
        play_sound(c.kind, c.count);
        EXPECT_EQ(heard_tones(), c.tones) << "kind " << c.kind << " count " << c.count;
        EXPECT_FALSE(speaker_state().on) << c.kind;
    }
}

TEST_F(SoundTest, UnusedKindsDoNothing) {
    // 89 is one past the last note index, and 127 and 137 sit on either side of the signals; each
    // returns at once, with no speaker change and no time spent.
    for (uint16_t kind : {89, 127, 137, 200, 255, 1000}) {
        const uint64_t start = clock_us();
        play_sound(kind, 50);
        EXPECT_TRUE(speaker_events().empty()) << kind;
        EXPECT_EQ(clock_us(), start) << kind;
    }
}

TEST_F(SoundTest, NoteIsLeftOnAndSilenceTurnsItOff) {
    uint64_t start = clock_us();
    play_sound(49, 100);
    EXPECT_EQ(clock_us() - start, 100000u);
    EXPECT_TRUE(speaker_state().on);
    EXPECT_EQ(speaker_state().hz, 440u);
    start = clock_us();
    play_sound(0, 30);
    EXPECT_EQ(clock_us() - start, 30000u);
    EXPECT_FALSE(speaker_state().on);
    // The note counts as a single 440 Hz tone of 100000 us because heard_tones closes it when the
    // silence turns the speaker off.
    EXPECT_EQ(heard_tones(), std::vector<Heard>{Heard({440, 100000})});
}

TEST_F(SoundTest, NoteTableIsThePianoKeyboard) {
    EXPECT_EQ(kNoteTable[0], 0);
    EXPECT_EQ(kNoteTable[1], 27);  // kept as the original table had it
    EXPECT_EQ(kNoteTable[49], 440);
    EXPECT_EQ(kNoteTable[88], 4186);
    // For k from 2 to 88, each entry is 440 × 2^((k − 49) / 12) rounded, so k = 88 gives about
    // 4186.0; entry 1 is checked separately, since the formula would give 27.5, which rounds to
    // 28.
    for (int k = 2; k <= 88; ++k) {
        EXPECT_EQ(kNoteTable[k], std::lround(440.0 * std::pow(2.0, (k - 49) / 12.0))) << k;
    }
}

TEST_F(SoundTest, NoiseClicksTheDataBitAndRestoresThePort) {
    const uint8_t before = port_in(0x61);
    const uint64_t start = clock_us();
    play_sound(135, 2);
    EXPECT_EQ(clock_us() - start, 30000u);  // 2 passes of 15 one-millisecond steps
    EXPECT_EQ(port_in(0x61), before);
    int changes = 0;
    for (const SpeakerEvent& e : speaker_events()) {
        EXPECT_FALSE(e.state.gate);  // the timer never drives it
        ++changes;
    }
    // The clicks show up as recorded speaker changes, but heard_tones finds no tone among them.
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(heard_tones().empty());
}

}  // namespace
