// The speaker's sound as samples: a band-limited square wave (polyBLEP)
// with short fades at the tone's edges, and the clicks of the data bit
// driven directly. No SDL here; the audio callback drives it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

struct SpeakerChange {
    uint64_t sample = 0;  // stream position at which it takes effect
    bool tone = false;    // the timer's wave reaches the speaker
    double hz = 0;        // its exact frequency
    bool gate = false;
    bool data_bit = false;
};

struct SpeakerSynth {
    int rate = 48000;
    double volume = 0.5;
    uint64_t position = 0;              // samples rendered so far
    std::deque<SpeakerChange> pending;  // in order of `sample`
    double phase = 0;                   // 0-1, wrapped
    double increment = 0;               // hz / rate
    bool tone = false;
    double envelope = 0;   // 0-1
    double fade_step = 0;  // envelope change a sample
    double level = 0;      // where the data bit holds the cone (0 or 1)
    double smoothed = 0;   // the level through a gentle low-pass
    double dc_in = 0;      // DC blocker state
    double dc_out = 0;
};

void synth_init(SpeakerSynth& s, int rate);
// Queue a change (its sample is moved up to keep the queue in order).
void synth_queue(SpeakerSynth& s, SpeakerChange change);
// Render `count` mono samples from s.position on, applying due changes.
void synth_render(SpeakerSynth& s, float* out, size_t count);
