// The VGA's built-in code-page-437 text fonts (generated data, see
// tools/make_font.py): 16 bytes a character for 400- and 480-line modes, 8
// bytes a character for the 200-line graphics modes. One byte a glyph row,
// most significant bit leftmost.
#pragma once
#include <array>
#include <cstdint>

extern const std::array<uint8_t, 4096> kFont8x16;
extern const std::array<uint8_t, 2048> kFont8x8;
