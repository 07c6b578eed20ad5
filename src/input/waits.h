// The input waits every screen uses, and the timed pause of the animations.
#pragma once
#include <cstdint>

// One event: an accepted key code (1-255), the key of the hot region clicked,
// or 0 (refused key or click outside every region; the refusal signal sounds).
uint16_t wait_key();
// The next key from read_key (not checked against the key set), or
// timeout_code when `seconds` (18.2 ticks each) run out first.
uint16_t wait_key_timed(uint16_t seconds, uint16_t timeout_code);
// If a key is waiting: reads it and returns its code at once. Otherwise
// pauses ms milliseconds (ending early, with the key, when one arrives) and
// returns 0 if none came.
uint16_t pause_ms(uint16_t ms);
// The calibrated pause itself: ms milliseconds, keys left in the buffer.
void delay_ms(uint16_t ms);
