// Square wave with polyBLEP edges: the naive square minus a polynomial
// correction around each jump, so that harmonics above the Nyquist frequency
// do not fold back as aliases. The phase runs on across frequency changes
// and tone edges fade over 1.5 ms, so nothing clicks but the data bit.
#include "platform/sdl/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kFadeSeconds = 0.0015;

double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

void apply(SpeakerSynth& s, const SpeakerChange& c) {
    s.tone = c.tone;
    // Frequencies at or above half the sample rate cannot be played.
    if (c.tone && c.hz > 0 && c.hz < s.rate / 2.0) {
        s.increment = c.hz / s.rate;
    } else if (c.tone) {
        s.tone = false;
    }
    // With the gate off the data bit alone holds the cone in or out.
    if (!c.gate) s.level = c.data_bit ? 1.0 : 0.0;
}

}  // namespace

void synth_init(SpeakerSynth& s, int rate) {
    s = SpeakerSynth{};
    s.rate = rate;
    s.fade_step = 1.0 / (kFadeSeconds * rate);
}

void synth_queue(SpeakerSynth& s, SpeakerChange change) {
    if (change.sample < s.position) change.sample = s.position;
    if (!s.pending.empty() && change.sample < s.pending.back().sample)
        change.sample = s.pending.back().sample;
    s.pending.push_back(change);
}

namespace {

// Nothing sounds and nothing is settling: the samples are zeros until the
// next change (this keeps the audio thread idle while the speaker is).
bool quiet(SpeakerSynth& s) {
    if (s.tone || s.envelope > 0) return false;
    if (std::fabs(s.smoothed - s.level) > 1e-7 || std::fabs(s.dc_out) > 1e-7) return false;
    s.smoothed = s.level;
    s.dc_in = s.level;
    s.dc_out = 0;
    return true;
}

}  // namespace

void synth_render(SpeakerSynth& s, float* out, size_t count) {
    // Low-pass for the clicks (about 6 kHz) and DC blocker (about 20 Hz).
    const double lp = 1.0 - std::exp(-2.0 * std::numbers::pi * 6000.0 / s.rate);
    const double hp = 1.0 - 2.0 * std::numbers::pi * 20.0 / s.rate;
    size_t i = 0;
    while (i < count) {
        while (!s.pending.empty() && s.pending.front().sample <= s.position) {
            apply(s, s.pending.front());
            s.pending.pop_front();
        }
        if (quiet(s)) {
            uint64_t room = count - i;
            if (!s.pending.empty()) room = std::min(room, s.pending.front().sample - s.position);
            std::fill(out + i, out + i + room, 0.0f);
            i += room;
            s.position += room;
            continue;
        }
        double target = s.tone ? 1.0 : 0.0;
        if (s.envelope < target) {
            s.envelope = std::fmin(target, s.envelope + s.fade_step);
        } else if (s.envelope > target) {
            s.envelope = std::fmax(target, s.envelope - s.fade_step);
        }
        double wave = 0;
        if (s.envelope > 0) {
            const double dt = s.increment;
            double half = s.phase + 0.5;
            if (half >= 1.0) half -= 1.0;
            wave = (s.phase < 0.5 ? 1.0 : -1.0) + poly_blep(s.phase, dt) - poly_blep(half, dt);
            wave *= s.envelope;
        }
        s.phase += s.increment;
        if (s.phase >= 1.0) s.phase -= std::floor(s.phase);

        s.smoothed += lp * (s.level - s.smoothed);
        double click = s.smoothed - s.dc_in + hp * s.dc_out;
        s.dc_in = s.smoothed;
        s.dc_out = click;

        out[i] = static_cast<float>(s.volume * (wave + click));
        ++i;
        ++s.position;
    }
}
