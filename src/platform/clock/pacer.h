// Pacing of the program's pauses against the host's monotonic clock, and the
// choice of when a window may show a frame without making a pause longer.
//
// Two rules keep animations at their true speed whatever the host costs:
// - Pauses of one animation continue one timeline: a pause ends `ms` after
//   the previous one ended, not after it started, so the time spent between
//   two steps (drawing the step, showing a frame, waking late on a busy
//   machine) is taken from the next pauses instead of adding up. A wait for
//   input, or a gap longer than kPaceCarryUs, starts a new timeline.
// - A frame is shown only while a sleep has time for it (the cost of the
//   last frames, measured), at most at the host's refresh rate; a frame that
//   does not fit is dropped. At least one frame every kSlowFrameUs is shown
//   even when it does not fit, the timeline absorbing the delay.
// Pure logic over a host given as functions, so a fake clock can drive it.
#pragma once
#include <cstdint>

inline constexpr uint64_t kPaceCarryUs = 1000000;  // the most delay later pauses take back
inline constexpr uint64_t kSlowFrameUs = 100000;   // a frame at least this often

struct PaceHost {
    uint64_t (*now_us)();
    // Sleep up to `us`; may return early when the host has events.
    void (*wait_us)(uint64_t us);
    // Handle the host's events; true when the program has input waiting
    // (a key), which ends a sleep early.
    bool (*pump)();
    // Show the current frame; false when nothing changed since the last one
    // (then nothing was drawn and it cost next to nothing).
    bool (*present)();
};

struct Pacer {
    uint64_t frame_us = 16667;   // the host's refresh period
    uint64_t cost_us = 4000;     // what showing a frame costs, measured
    uint64_t last_frame_us = 0;  // when the last frame was shown
    uint64_t checked_us = 0;     // when the frame was last found unchanged
    uint64_t timeline_us = 0;    // end of the last pause
    bool has_timeline = false;
    bool waited = false;   // the program waited for input since
    uint64_t frames = 0;   // frames shown
    uint64_t dropped = 0;  // due frames not shown for lack of time
};

// The end of a pause of `ms` milliseconds that starts at `now`.
uint64_t pacer_pause_end(Pacer& p, uint64_t now, uint32_t ms);
// The program waits for input: the next pause starts a new timeline.
void pacer_note_waiting(Pacer& p);
// Sleep until `target` on the host's clock, showing frames as they fit.
// Returns early (false) when the program has a key waiting; true at target.
bool pacer_sleep_until(Pacer& p, const PaceHost& host, uint64_t target);
// A chance to show a frame outside a sleep (a retrace, an input poll): shown
// when one is due and its cost fits in `budget_us`.
void pacer_offer_frame(Pacer& p, const PaceHost& host, uint64_t budget_us);
