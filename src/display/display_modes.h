// Switching between the display kinds: BIOS modes, the mouse limits and the
// graphics geometry the planar drawing reads.
#pragma once
#include <cstdint>

#include "display/display_kind.h"

// Graphics geometry the planar modules read: the display kind the planar
// screens use, its visible rows (also the first off-screen row) and the bytes
// per row in each plane.
extern int16_t g_graphics_kind;  // 3
extern int16_t g_screen_height;  // 480
extern int16_t g_row_bytes;      // 80
// The geometry back at its values at the start of a run.
void display_modes_reset();

// Programs the mode for the kind unless already current (kinds 2 and 3 reload
// the palette registers always). An unknown kind shows an error, waits for a
// key and ends in mode 10h with kind 2.
void set_display_kind(int16_t kind);
// Clears the old screen, sets the kind and the mouse limits, pauses 200 ms;
// returns the previous kind.
int16_t change_display_kind(int16_t kind);
// Text mode 3 (7 on a monochrome adapter), blink off, colour 12 dark red.
void restore_text_mode();
