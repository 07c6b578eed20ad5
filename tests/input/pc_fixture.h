// The software PC reset for each test, with the speaker's changes recorded
// against virtual time and scripted input for the waits.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/display_kind.h"
#include "platform/bios/regs.h"
#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/speaker/speaker.h"
#include "platform/vga/vga.h"
#include "support/pc_reset.h"

struct SpeakerEvent {
    uint64_t us;
    SpeakerState state;
};

inline std::vector<SpeakerEvent>& speaker_events() {
    static std::vector<SpeakerEvent> events;
    return events;
}

inline void record_speaker(const SpeakerState& s) {
    speaker_events().push_back({clock_us(), s});
}

// A tone heard: frequency and how long it sounded, in microseconds.
struct Heard {
    uint32_t hz;
    uint64_t us;
    bool operator==(const Heard&) const = default;
};

// The tones in the recorded changes, each ended by the speaker going off or
// changing frequency.
inline std::vector<Heard> heard_tones() {
    std::vector<Heard> out;
    bool on = false;
    uint32_t hz = 0;
    uint64_t since = 0;
    for (const SpeakerEvent& e : speaker_events()) {
        if (on && (!e.state.on || e.state.hz != hz)) out.push_back({hz, e.us - since});
        if (e.state.on && (!on || e.state.hz != hz)) since = e.us;
        on = e.state.on;
        hz = e.state.hz;
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << h.hz << " Hz for " << h.us << " us";
}

class PcTest : public test_support::PcTest {
  protected:
    void SetUp() override {
        test_support::PcTest::SetUp();
        speaker_events().clear();
        speaker_set_listener(record_speaker);
    }
    // The BIOS mode of a display kind set, and the kind recorded, as the
    // display layer would do it (the input layer only reads the kind).
    static void use_display(int16_t kind) {
        constexpr uint8_t kModes[] = {0x03, 0x04, 0x10, 0x12, 0x13};
        Regs r;
        r.ax = kModes[kind];
        bios_video(r);
        init_display_kind(kind);
    }
    // Input delivered while the program waits; the run ends (exit 124) if a
    // wait outlasts it, so each script carries all the input its test needs.
    static void script(const char* text) {
        std::string error;
        ASSERT_TRUE(headless_load_script_text(text, &error)) << error;
    }
};
