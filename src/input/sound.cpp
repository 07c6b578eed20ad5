/*
 * Turns a sound kind into speaker activity. A note kind switches on its frequency and leaves it
 * sounding after the pause. A signal kind plays a fixed tone and then switches the speaker off.
 * Noise drives the speaker bit directly through the port from random bits. All timing goes through
 * delay_ms, so keys pressed during a sound stay in the buffer.
 */
#include "input/sound.h"

#include "input/waits.h"
#include "platform/clock/wall_time.h"
#include "platform/ports/ports.h"
#include "platform/random/random.h"
#include "platform/speaker/speaker.h"

// Entry k is the k-th key of an 88-key piano, 440 Hz at key 49, rounded; the
// lowest key is kept at 27 Hz as the original program's table had it.
const std::array<uint16_t, 89> kNoteTable = {
    0,    27,   29,   31,   33,   35,   37,   39,   41,   44,   46,   49,   52,   55,   58,
    62,   65,   69,   73,   78,   82,   87,   92,   98,   104,  110,  117,  123,  131,  139,
    147,  156,  165,  175,  185,  196,  208,  220,  233,  247,  262,  277,  294,  311,  330,
    349,  370,  392,  415,  440,  466,  494,  523,  554,  587,  622,  659,  698,  740,  784,
    831,  880,  932,  988,  1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865,
    1976, 2093, 2217, 2349, 2489, 2637, 2794, 2960, 3136, 3322, 3520, 3729, 3951, 4186};

namespace {

struct Tone {
    uint16_t hz;
    uint16_t ms;
};

// Kinds 128-134.
constexpr std::array<Tone, 7> kSignals = {Tone{100, 50},  Tone{500, 15},  Tone{100, 200},
                                          Tone{2400, 20}, Tone{2400, 20}, Tone{400, 90},
                                          Tone{100, 5}};

constexpr uint16_t kSpeakerPort = 0x61;

void tone(uint16_t hz, uint16_t ms) {
    speaker_tone(hz);
    delay_ms(ms);
    speaker_off();
}

void noise(uint16_t passes) {
    // Each call reseeds from the wall clock's seconds.
    random_seed(static_cast<uint32_t>(wall_time_seconds()));
    const uint8_t saved = port_in(kSpeakerPort);
    for (uint16_t pass = 0; pass < passes; ++pass) {
        const uint32_t bits = random_next();
        // Each pass uses 15 bits of one random word, one per millisecond, so a pass lasts about 15
        // ms.
        for (int b = 0; b < 15; ++b) {
            const uint8_t now = port_in(kSpeakerPort);
            const uint8_t data = ((bits >> b) & 1) != 0 ? 0x02 : 0x00;
            port_out(kSpeakerPort, static_cast<uint8_t>((now & ~0x02) | data));
            delay_ms(1);
        }
    }
    // Clears both low bits first, then writes back the port value read before the noise began.
    port_out(kSpeakerPort, static_cast<uint8_t>(port_in(kSpeakerPort) & ~0x03));
    port_out(kSpeakerPort, saved);
}

}  // namespace

void play_sound(uint16_t kind, uint16_t count) {
    if (kind == 0) {
        speaker_off();
        delay_ms(count);
    } else if (kind <= 88) {
        // Unlike a signal, the note keeps sounding after the pause until some later sound switches
        // the speaker off.
        speaker_tone(kNoteTable[kind]);
        delay_ms(count);
    } else if (kind >= 128 && kind <= 134) {
        const Tone t = kSignals[kind - 128];
        // A count of 0 still plays once; kind 131 with count 3 sounds 2400 Hz three times, 20 ms
        // each.
        const uint16_t times = count == 0 ? 1 : count;
        for (uint16_t i = 0; i < times; ++i)
            tone(t.hz, t.ms);
    } else if (kind == kSoundNoise) {
        noise(count == 0 ? 1 : count);
    } else if (kind == kSoundClick) {
        speaker_off();
        speaker_tone(300);
        delay_ms(10);
        speaker_tone(1500);
        delay_ms(5);
        speaker_off();
    }
}
