// Screen 3: the vehicle chooser, a scrolling list of the vehicle list.
#pragma once
#include <cstdint>

// The screen handler: 9 after a vehicle was chosen (the vehicle number is
// then set), 27 after Esc or the button.
int16_t vehicle_chooser(int16_t previous_result);
