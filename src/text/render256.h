// The 256-colour renderer (320 x 200, one byte per pixel at A000h) and its
// drawing primitives. Nothing is clipped: callers stay inside the screen.
#pragma once
#include <cstdint>

void pixel256(int colour, int y, int x);
void line256(int colour, int x1, int y1, int x2, int y2);
void box256(int colour, int x1, int y1, int x2, int y2, int filled);
void bits256(int x, int y, int rows, int width, int colour, const uint8_t* bitmap);

// The renderer pair for the text engine.
void glyph_hook256(int x, int y, int colour, uint8_t c);
void reset_hook256();
// Installs the pair (does not run the reset).
void install_text256();
