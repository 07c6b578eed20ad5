// Real-mode memory the program touches directly: the VGA window at A000h,
// the text buffer at B800h (B000h for mode 7), the BIOS data area at 0040h
// and DOS's device headers at 0070h (read only). Any other address reads 0
// and ignores writes; the parts of the A000h-BFFFh window the current mode
// does not map read FFh.
#pragma once
#include <cstdint>

uint8_t mem_read8(uint16_t segment, uint16_t offset);
void mem_write8(uint16_t segment, uint16_t offset, uint8_t value);
