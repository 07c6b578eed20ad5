// Screen 5: the profile of the current vehicle, nine labelled values.
#pragma once
#include <cstdint>

// The screen handler: returns the key that ends it (27).
int16_t vehicle_profile(int16_t previous_result);
