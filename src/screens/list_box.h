// List boxes: a bevelled panel with rows of text, a scroll arrow at each end
// and an "ESC-Return" button; the choice box built on one.
#pragma once
#include <cstdint>

// The box most recently laid out: its rectangle and the row metrics taken
// from the font current at that moment (pitch = character height + gap).
struct ListBoxGeometry {
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;
    int16_t rows = 0;
    int16_t font_height = 0;
    int16_t pitch = 0;
};
extern ListBoxGeometry g_list_box;

// Keys of the hot regions: row k gives kKeyFirstRegion + k; the arrows give Up
// and Down; the button gives Esc.

// Writes the hot rectangles of the rows, the arrows and the button into the
// layout points (rows + 3 rectangles) and remembers the box for drawing and
// marking.
void list_box_layout(int16_t rows, int16_t x, int16_t y, int16_t w, int16_t h);
// Registers the rows + 3 hot regions laid out by list_box_layout.
void list_box_regions();
// Draws the box with strings top ... top + rows - 1. full != 0: panel and
// title too; full == 0: clears the inside and redraws the contents.
void list_box_draw(int top, int16_t rows, int16_t x, int16_t y, int16_t w, int16_t h,
                   const char* const* strings, const char* title, int full);
// Turns every pixel of colour `from` in the bar of row k into `to`:
// (251, 241) highlights the row, (241, 251) removes the highlight.
void list_box_mark(int k, uint8_t from, uint8_t to);

// A list box without scrolling: Up and Down wrap around, Enter or a click on
// a row chooses. Returns the row chosen, 0 ... n - 1, or 27 for Esc or the
// button.
int16_t choice_box(const char* const* strings, int16_t n, int16_t x, int16_t y, int16_t w,
                   int16_t h, const char* title);
