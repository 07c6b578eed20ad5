// Strings written through the BIOS teletype service.
#pragma once
#include <cstdint>

// Writes s from (row, column) on, one character at a time with the BIOS
// teletype (interrupt 10h, AH = 0Eh, page 0) in colour; the cursor is put
// back where it was. In text mode the cells keep their attribute; in
// graphics bit 7 of the colour draws the characters by XOR.
void teletype_string(const char* s, uint8_t colour, uint8_t row, uint8_t column);
