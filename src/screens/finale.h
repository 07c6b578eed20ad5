// The two screens that frame the showroom: the finale with the brand
// pictures (screen 1) and the closing screen with the ordering and notice
// pages (screen 24).
#pragma once
#include <cstdint>

// Shows the backdrop and the three brand pictures, picks a random vehicle;
// returns 32. In return mode it shows nothing and keeps the vehicle.
int16_t finale(int16_t previous_result);
// The ordering page, then the notice page; returns the key that ended it
// (32 back to the finale, 27 to end the program).
int16_t closing_screen(int16_t previous_result);
