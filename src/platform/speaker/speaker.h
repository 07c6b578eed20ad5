// PC speaker: timer channel 2 (ports 42h/43h) and the control port 61h
// (bit 0 gate, bit 1 data) are modelled by the port dispatcher; these helpers
// program them the same way.
#pragma once
#include <cstdint>

void speaker_tone(uint32_t hz);  // divisor kPitHz / hz, gate and data on
void speaker_off();              // gate and data off

uint8_t speaker_port_in(uint16_t port);
void speaker_port_out(uint16_t port, uint8_t value);

// Backend side: the speaker's current output and every change. `on` is true
// while the timer's square wave reaches the speaker (gate and data bit set);
// `hz` is then its frequency in whole hertz, kPitHz / divisor truncated, which
// gives back the frequency a caller asked for when it truncated too. With
// the gate off the data bit alone moves the speaker (clicks).
struct SpeakerState {
    bool on = false;
    uint32_t hz = 0;  // tone frequency when the gate drives it
    bool data_bit = false;
    bool gate = false;    // port 61h bit 0: the timer drives the speaker
    double exact_hz = 0;  // kPitHz / divisor, for sound generation
};
SpeakerState speaker_state();
using SpeakerListener = void (*)(const SpeakerState&);
void speaker_set_listener(SpeakerListener listener);
