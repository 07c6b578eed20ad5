// The PC speaker: timer channel 2 (mode port 43h, counter port 42h) and the
// control port 61h (bit 0 gate of the timer to the speaker, bit 1 data).
#include "platform/speaker/speaker.h"

#include "platform/clock/clock.h"

namespace {

struct Speaker {
    uint8_t port61 = 0;
    uint32_t divisor = 65536;  // a count of 0 means 65536
    uint8_t access = 3;        // 1 low byte only, 2 high only, 3 low then high
    bool high_next = false;    // the low/high flip-flop
    uint8_t low = 0;
    SpeakerListener listener = nullptr;
};
Speaker g_s;

SpeakerState compute() {
    SpeakerState s;
    s.gate = (g_s.port61 & 1) != 0;
    s.data_bit = (g_s.port61 & 2) != 0;
    s.on = s.gate && s.data_bit;
    s.exact_hz = static_cast<double>(kPitHz) / g_s.divisor;
    s.hz = s.on ? kPitHz / g_s.divisor : 0;
    if (!s.on) s.exact_hz = 0;
    return s;
}

void changed() {
    if (g_s.listener) g_s.listener(compute());
}

void set_divisor(uint32_t count) {
    g_s.divisor = count == 0 ? 65536 : count;
    if (g_s.port61 & 3) changed();
}

}  // namespace

uint8_t speaker_port_in(uint16_t port) {
    switch (port) {
        case 0x61:
            return g_s.port61;
        case 0x42: {
            // The counter's reload value stands in for the running count.
            uint32_t count = g_s.divisor & 0xFFFF;
            bool high = g_s.access == 2 || (g_s.access == 3 && g_s.high_next);
            if (g_s.access == 3) g_s.high_next = !g_s.high_next;
            return static_cast<uint8_t>(high ? count >> 8 : count);
        }
        default:
            return 0xFF;
    }
}

void speaker_port_out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x61: {
            uint8_t old = g_s.port61;
            g_s.port61 = value;
            if ((old & 3) != (value & 3)) changed();
            break;
        }
        case 0x43:
            // Only channel 2 (bits 7-6 = 10) reaches the speaker; a latch
            // command (access 0) changes nothing here.
            if ((value >> 6) == 2 && ((value >> 4) & 3) != 0) {
                g_s.access = (value >> 4) & 3;
                g_s.high_next = false;
            }
            break;
        case 0x42:
            if (g_s.access == 1) {
                set_divisor(value);
            } else if (g_s.access == 2) {
                set_divisor(uint32_t{value} << 8);
            } else if (!g_s.high_next) {
                g_s.low = value;
                g_s.high_next = true;
            } else {
                g_s.high_next = false;
                set_divisor(uint32_t{value} << 8 | g_s.low);
            }
            break;
        default:
            break;
    }
}

void speaker_tone(uint32_t hz) {
    if (hz == 0) {
        speaker_off();
        return;
    }
    uint32_t divisor = kPitHz / hz;
    if (divisor > 0xFFFF) divisor = 0xFFFF;
    if (divisor == 0) divisor = 1;
    speaker_port_out(0x43, 0xB6);
    speaker_port_out(0x42, static_cast<uint8_t>(divisor));
    speaker_port_out(0x42, static_cast<uint8_t>(divisor >> 8));
    speaker_port_out(0x61, static_cast<uint8_t>(speaker_port_in(0x61) | 3));
}

void speaker_off() {
    speaker_port_out(0x61, static_cast<uint8_t>(speaker_port_in(0x61) & ~3));
}

SpeakerState speaker_state() {
    return compute();
}

void speaker_set_listener(SpeakerListener listener) {
    g_s.listener = listener;
}
