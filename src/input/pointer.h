// The mouse layer over the mouse driver: presence, the pointer's visibility
// counter, position in the current display's coordinates, movement limits.
// Without a driver every operation does nothing and reports no buttons.
#pragma once
#include <cstdint>

// 1 when a driver with at least two buttons is there, -1 otherwise.
int16_t start_mouse();
void show_pointer();
void hide_pointer();
// Button bits (nonzero while any button is down); x and y in display
// coordinates: text cells in kind 0, pixels 0-319 across in kinds 1 and 4,
// the driver's values otherwise.
uint16_t read_pointer(int16_t& x, int16_t& y);
// Movement range for the current display kind.
void set_pointer_limits();
// 0 = pointer shown, negative = hidden; never above 0.
int16_t pointer_visibility();
// 1 after a successful start_mouse, else 0.
int16_t mouse_present();
// Back to the start of a run: no driver started, the pointer hidden.
void pointer_reset();
