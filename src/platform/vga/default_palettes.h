// The palettes the video BIOS loads on a mode set.
#pragma once
#include <array>
#include <cstdint>

#include "platform/vga/vga.h"

// The 256-colour default of mode 13h: 16 colours as in text mode, 16 greys
// and nine rings of 24 hues (three intensities times three saturations),
// then 8 blacks.
std::array<DacEntry, 256> default_dac_256();
// The 64 colours of the 6-bit palette-register values in 350/400/480-line
// modes: bits 0-2 blue, green, red at 2/3, bits 3-5 at 1/3 (the rest black).
std::array<DacEntry, 256> default_dac_ega();
// 200-line CGA modes: the 16 CGA colours, bit 4 of the value as intensity.
std::array<DacEntry, 256> default_dac_cga();
// Monochrome text: bit 3 of the value gives 2/3 and bit 4 1/3 of white.
std::array<DacEntry, 256> default_dac_mono();
