// The help overlay of the showroom screens (F1).
#pragma once
#include <cstdint>

// Shows the overlay until it is closed; returns 0.
int16_t show_help();
