// Time of the substitute PC. In a window it is real time; headless it is a
// virtual clock that only sleeping, idling and polled waits advance.
#pragma once
#include <cstdint>

// The PIT input frequency and the BIOS tick it drives (65536 counts a tick,
// about 18.2065 ticks a second).
inline constexpr uint32_t kPitHz = 1193182;

uint64_t clock_us();               // microseconds since start
uint64_t clock_ms();               // milliseconds since start
uint32_t clock_ticks();            // BIOS ticks since start
void clock_sleep_ms(uint32_t ms);  // sleeps, presenting frames as due
// The end of a pause of `ms` milliseconds starting now. In real time pauses
// that follow each other closely continue one timeline (platform/clock/
// pacer.h), so an animation of many short steps takes the sum of its pauses
// however long the host takes between them; in virtual time it is now + ms.
uint64_t clock_pause_end_us(uint32_t ms);
// Sleep until the clock reaches `us`; in a window a key arriving ends the
// sleep early (the caller reads it), and frames are shown as they fit.
void clock_sleep_until_us(uint64_t us);

// A device polled in a loop (the retrace bits of the VGA's input status
// register) tells the clock when its state next changes. In virtual time the
// clock jumps there, so polling loops end; in real time nothing happens.
void clock_advance_to_us(uint64_t us);
// True when the clock is virtual (headless).
bool clock_is_virtual();

// A loop that waits for input only until a time of its own notes that time
// on each turn. In virtual time a wait for input otherwise jumps straight to
// the next thing due (the script's next command); it jumps no further than a
// noted time, so the loop ends when it would in real time.
void clock_note_deadline_us(uint64_t us);
void clock_note_deadline_ticks(uint32_t ticks);
// The first microsecond at which clock_ticks() reaches `ticks`.
uint64_t clock_us_at_ticks(uint32_t ticks);

// Host side: choose real or virtual time (restarts the clock at 0), advance
// virtual time while the headless backend idles, and the PIT counts elapsed
// in `us` microseconds (ticks are these / 65536).
void clock_set_virtual(bool is_virtual);
void clock_virtual_advance_us(uint64_t us);
uint64_t clock_pit_counts(uint64_t us);
// The pacer of real time (timeline and frame costs), for the window backend.
struct Pacer;
Pacer& clock_pacer();
// The time noted by clock_note_deadline_* (0: none). It holds, reached or
// not, until the loop notes again (a reached note is replaced, an earlier one
// kept) or clock_clear_deadline() is called when the wait for input ends.
uint64_t clock_deadline_us();
void clock_clear_deadline();
