// The time of day of the substitute PC: the host's calendar time in a
// window; headless, a fixed moment moved on by the virtual clock, so that a
// scripted run gives the same results every time.
#pragma once
#include <cstdint>

// Seconds since 1970-01-01 00:00 UTC.
int64_t wall_time_seconds();
