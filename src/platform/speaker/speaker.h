// PC speaker: timer channel 2 (ports 42h/43h) and the control port 61h
// (bit 0 gate, bit 1 data) are modelled by the port dispatcher; these helpers
// program them the same way.
#pragma once
#include <cstdint>

void speaker_tone(uint32_t hz);  // divisor kPitHz / hz, gate and data on
void speaker_off();              // gate and data off

uint8_t speaker_port_in(uint16_t port);
void speaker_port_out(uint16_t port, uint8_t value);

// Backend side: the speaker's current output as a square wave frequency
// (0 when silent or driven by the data bit alone), and every change.
struct SpeakerState {
    bool on = false;
    uint32_t hz = 0;      // tone frequency when the gate drives it
    bool data_bit = false;
};
SpeakerState speaker_state();
using SpeakerListener = void (*)(const SpeakerState&);
void speaker_set_listener(SpeakerListener listener);
