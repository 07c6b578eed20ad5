// The colour text screen (B800h) written directly, the BIOS text cursor and
// the vertical retrace.
#pragma once
#include <cstdint>

// BIOS cursor on the active page; a position off the 25 x 80 screen hides it.
void set_text_cursor(uint8_t row, uint8_t column);
// Returns at the start of a vertical retrace.
void wait_retrace_start();

// Direct text-screen writes; cells run on into the following rows.
void text_fill_cells(uint8_t ch, uint8_t attr, uint8_t row, uint8_t column, uint16_t count);
void text_fill_chars(uint8_t ch, uint8_t row, uint8_t column, uint16_t count);
// One cell per character of the NUL-terminated string; returns its length.
int16_t text_write(const char* str, uint8_t attr, uint8_t row, uint8_t column);
// Blanks the screen with the attribute, bottom row first.
void text_clear(uint8_t attr);
// text_clear with attribute 7 (light grey on black).
void text_clear_default();
