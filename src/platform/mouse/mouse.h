// Mouse driver (interrupt 33h). Functions in AX:
//   0  reset: AX = FFFFh and BX = buttons when installed, AX = 0 otherwise;
//      pointer hidden (internal counter -1), ranges reset for the mode
//   1  show pointer (counter + 1, shown at 0)
//   2  hide pointer (counter - 1)
//   3  BX = button bits (bit 0 left, bit 1 right, bit 2 middle), CX = x,
//      DX = y; a press is reported down at least once even when it was
//      released before the read, and its release after it (press counters)
//   7  horizontal range CX..DX;  8  vertical range CX..DX
// Coordinates are the driver's virtual screen: 640 wide in every graphics
// mode (so 320-pixel modes report even x 0-638), 200/350/480 high, text
// cells times 8.
#pragma once
#include <cstdint>

#include "platform/bios/regs.h"

void mouse_driver(Regs& r);

// Backend side. Position in the driver's coordinates (clamped to the range).
void mouse_set_installed(bool installed);
void mouse_move(int x, int y);
void mouse_buttons(uint16_t bits);  // the buttons held now (bits as function 3)
// Where the pointer is and whether it is drawn (for the overlay when a frame
// is presented); the pointer is never written into video memory.
struct PointerState {
    int x = 0;
    int y = 0;
    bool visible = false;
    uint16_t buttons = 0;
};
PointerState mouse_state();

// The driver coordinates of a point given as the program's mouse layer
// reports it on the current display (x * 2 in 320-pixel modes, cells * 8 in
// text modes): used by scripted clicks.
int mouse_display_to_driver_x(int x);
int mouse_display_to_driver_y(int y);
// The other way: what the program's mouse layer reports for a driver point.
int mouse_driver_to_display_x(int x);
int mouse_driver_to_display_y(int y);
