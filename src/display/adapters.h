// Helpers shared by the display-kind files (adapter record, BIOS calls).
#pragma once
#include <cstdint>

// BIOS video mode set (interrupt 10h, AH = 0): clears video memory.
void bios_set_mode(uint8_t mode);
// BIOS current video mode (interrupt 10h, AH = 0Fh).
uint8_t bios_get_mode();
// One DAC register (interrupt 10h, AX = 1010h); levels 0-63.
void set_dac_register(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// Attribute bit 7 selects bright backgrounds instead of blinking (AX = 1003h).
void select_bright_backgrounds();
// CGA: blink bit (and the two above it) cleared in the mode-control byte.
void cga_blink_off();
// True when the primary adapter is an EGA, MCGA or VGA.
bool adapter_has_attribute_controller();
