// The table of functions a backend (window or headless) gives the host
// layer. main sets one; without one the headless backend runs with an empty
// script and virtual time (unit tests).
#pragma once
#include <cstdint>

struct HostBackend {
    // One turn of a loop that polls for input. `waiting` is true once the
    // program has polled several times in a row without doing anything else
    // (no pause, no retrace wait, no drawing). The window sleeps a little
    // then; the headless backend also asks host_in_input_wait(), since only
    // a real wait for input takes the script's events.
    void (*idle)(bool waiting);
    void (*present)();
    // Sleep until the clock reaches `us`, presenting frames as due.
    void (*sleep_until_us)(uint64_t us);
    // End of run: write what the backend owes (snapshot, logs); returns the
    // exit code to use (a failure to write turns success into 1).
    int (*finish)(int code);
    bool headless;
};

void host_set_backend(const HostBackend* backend);  // nullptr: headless default
const HostBackend& host_backend();

// Consecutive host_idle() calls after which the program counts as waiting.
inline constexpr int kWaitingStreak = 3;
// The program did something other than wait for input (slept, waited for a
// retrace, drew into the graphics frame buffer) or just received input: the
// next polls start a new streak.
void host_note_activity();
