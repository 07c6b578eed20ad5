// The speaker's sound. The program's changes are stamped with the clock on
// the main thread; the audio callback places each at the sample its time
// falls on, a fixed latency ahead, so tone lengths are exact to the sample
// however the main thread sleeps. The mapping from clock to samples is kept
// fixed and only re-anchored when the device drifts by more than 50 ms.
#include "platform/sdl/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/sdl/speaker_synth.h"
#include "platform/speaker/speaker.h"

namespace {

struct StampedChange {
    uint64_t us;
    SpeakerState state;
};

struct Audio {
    SDL_AudioDeviceID device = 0;
    std::mutex lock;
    std::vector<StampedChange> queue;  // filled by the main thread
    SpeakerSynth synth;
    bool anchored = false;
    uint64_t anchor_us = 0;
    uint64_t anchor_sample = 0;
    uint64_t latency = 0;  // samples between a change's time and its sound
};
Audio g_audio;

void on_change(const SpeakerState& s) {
    std::lock_guard<std::mutex> guard(g_audio.lock);
    g_audio.queue.push_back({clock_us(), s});
}

uint64_t sample_of(uint64_t us) {
    const Audio& a = g_audio;
    int64_t delta = static_cast<int64_t>(us) - static_cast<int64_t>(a.anchor_us);
    int64_t samples = delta * a.synth.rate / 1000000;
    int64_t at = static_cast<int64_t>(a.anchor_sample + a.latency) + samples;
    return at < 0 ? 0 : static_cast<uint64_t>(at);
}

void callback(void*, Uint8* stream, int bytes) {
    Audio& a = g_audio;
    const uint64_t now = clock_us();
    const uint64_t position = a.synth.position;
    if (!a.anchored) {
        a.anchored = true;
        a.anchor_us = now;
        a.anchor_sample = position;
    } else {
        int64_t expected = static_cast<int64_t>(a.anchor_sample) +
                           static_cast<int64_t>((now - a.anchor_us) * a.synth.rate / 1000000);
        int64_t drift = expected - static_cast<int64_t>(position);
        if (drift > a.synth.rate / 20 || drift < -a.synth.rate / 20) {
            a.anchor_us = now;
            a.anchor_sample = position;
        }
    }
    std::vector<StampedChange> changes;
    {
        std::lock_guard<std::mutex> guard(a.lock);
        changes.swap(a.queue);
    }
    for (const StampedChange& c : changes) {
        SpeakerChange sc;
        sc.sample = sample_of(c.us);
        sc.tone = c.state.on;
        sc.hz = c.state.exact_hz;
        sc.gate = c.state.gate;
        sc.data_bit = c.state.data_bit;
        synth_queue(a.synth, sc);
    }
    synth_render(a.synth, reinterpret_cast<float*>(stream),
                 static_cast<size_t>(bytes) / sizeof(float));
}

// Standard error sent to /dev/null while it lives: the sound libraries
// below SDL print their own complaints there when no device can be opened,
// and the caller says it in one line instead.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved = dup(2);
        if (saved >= 0) dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace

bool speaker_audio_start(std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = callback;
    SDL_AudioSpec have{};
    g_audio.device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (g_audio.device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    synth_init(g_audio.synth, have.freq);
    // Two device buffers ahead: a change stamped just after a callback still
    // lands in the future of the next one.
    g_audio.latency = uint64_t{have.samples} * 2;
    g_audio.anchored = false;
    speaker_set_listener(on_change);
    SDL_PauseAudioDevice(g_audio.device, 0);
    return true;
}

void speaker_audio_stop() {
    if (g_audio.device == 0) return;
    QuietStderr quiet;
    speaker_set_listener(nullptr);
    SDL_CloseAudioDevice(g_audio.device);
    g_audio.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
