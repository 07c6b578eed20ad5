// Text drawing: the text state, the character interpreter with its escapes,
// and the string operations built on it. Pixels are put by the installed
// glyph_hook (render256.h, render_planar.h).
#pragma once
#include <array>
#include <cstdint>

struct ShadowLayer {
    uint16_t colour = 0;
    int16_t dx = 0;
    int16_t dy = 0;
};

struct TextState {
    int16_t x = 0;  // pen: top-left corner of the next glyph
    int16_t y = 0;
    uint16_t colour = 0;
    int16_t left = 0;   // x to which a new line returns
    int16_t right = 0;  // a word may end at x = right
    uint8_t typing = 0;
    uint16_t typing_delay = 20;  // milliseconds
    uint8_t outline = 0;
    uint8_t shadow = 0;
    uint16_t shadow_count = 0;
    std::array<ShadowLayer, 10> shadows{};
};

// Escape state, kept between calls and between strings.
struct EscapeState {
    uint8_t pending = 0;     // a backslash came
    uint8_t command = 0;     // pending command letter (c, l, p, q, x, y) or 0
    uint8_t have_digit = 0;  // a digit of its number came
    int16_t number = 0;
    int16_t sign = 0;  // -1, 0, +1
    uint16_t saved_colour = 0;
    int16_t saved_left = 0;
    int16_t saved_x = 0;
    int16_t saved_y = 0;
};

extern TextState g_text;
extern EscapeState g_escape;

// The installed renderer pair. The glyph hook receives the character as it
// stood in the string, before the character map.
using GlyphHook = void (*)(int x, int y, int colour, uint8_t c);
using ResetHook = void (*)();
extern GlyphHook glyph_hook;
extern ResetHook reset_hook;

// Characters 80h-FFh of a string are drawn with the glyph this table names.
uint8_t map_char(uint8_t c);
// Advance of one character in the current font (space width for a space, 0
// outside the font's range, else the width-table entry; no character gap).
int char_width(uint8_t c);

void text_reset();
// Back to the start of a run: text and escape state at their defaults, no
// renderer installed.
void text_draw_reset();
int draw_char(uint8_t c);
int draw_text(int x, int y, int colour, const char* s);
int draw_centred(int left, int right, int y, int colour, const char* s);
int draw_right(int right, int y, int colour, const char* s);
void draw_flow(const char* text);
int text_width(const char* s);
void new_line();
void draw_glyph(int x, int y, int colour, uint8_t c);
