// The planar renderer for the 16-colour display kinds (640 pixels across),
// drawing glyphs through draw_bitmap.
#pragma once
#include <cstdint>

void glyph_hook_planar(int x, int y, int colour, uint8_t c);
void reset_hook_planar();
// Installs the pair (does not run the reset).
void install_text_planar();
