// The help overlay of the showroom screens (F1) and the wait that opens it.
#pragma once
#include <cstdint>

// Shows the overlay until it is closed; returns 0.
int16_t show_help();
// Waits until wait_key gives a nonzero code. F1 opens the help overlay on
// the 256-colour display (and waiting goes on).
uint16_t wait_accepted_key();
