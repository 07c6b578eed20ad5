// The backend interface: what the program's loops call to let the host run.
#pragma once
#include <cstdint>

// Called on every turn of every loop that waits for input, and by a blocking
// key read while the buffer is empty. In a window it pumps events, presents
// the frame when one is due and sleeps briefly; headless it delivers due
// script events and advances virtual time.
void host_idle();
// Present the frame now if one is due (pauses and retrace waits call it).
void host_present();
// A wait for input, from begin to end: the program does nothing but wait
// for a key or the mouse (wait_key, a key read on an empty buffer, ...).
// Headless, only such waits take the script's events and count as waiting
// for its `wait`; a loop that merely checks for a key between two steps of
// an animation gets none. Waits may nest.
void host_input_wait_begin();
void host_input_wait_end();
bool host_in_input_wait();
struct HostInputWait {
    HostInputWait() { host_input_wait_begin(); }
    ~HostInputWait() { host_input_wait_end(); }
    HostInputWait(const HostInputWait&) = delete;
    HostInputWait& operator=(const HostInputWait&) = delete;
};
// End the run: write snapshot, launch memory, logs; then exit with code.
[[noreturn]] void host_exit(int code);
// `--wait-log FILE`: each time the program starts waiting for input, the
// clock's milliseconds on a line (virtual headless, real in a window), to
// compare the timing of a run in a window with the intended one; and each
// video mode set, as "<ms> mode <hex>" (a screen starting to draw). False
// when the file cannot be created.
bool host_set_wait_log(const char* path);
void host_log_mode(uint8_t mode);
// True in the headless backend.
bool host_headless();

// Called first by host_exit(code) when set (nullptr clears it). A hook may
// throw to unwind back to its caller instead of ending the process (fuzz
// targets do); if it returns, host_exit ends the run as usual.
using ExitHook = void (*)(int code);
void host_set_exit_hook(ExitHook hook);
