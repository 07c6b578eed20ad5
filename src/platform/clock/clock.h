// Time of the substitute PC. In a window it is real time; headless it is a
// virtual clock that only sleeping and idling advance.
#pragma once
#include <cstdint>

// The PIT input frequency and the BIOS tick it drives (65536 counts a tick,
// about 18.2065 ticks a second).
inline constexpr uint32_t kPitHz = 1193182;

uint64_t clock_ms();     // milliseconds since start
uint32_t clock_ticks();  // BIOS ticks since start
void clock_sleep_ms(uint32_t ms);  // sleeps, presenting frames as due
