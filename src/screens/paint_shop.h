// Screen 4: the paint shop. The vehicle's body is drawn in palette entries
// 160-227 only; each colour of its model line is a mix loaded into them.
#pragma once
#include <cstdint>

// Swatches of one page of the swatch bar, and the pages there can be.
inline constexpr int kSwatchesPerPage = 20;
inline constexpr int kSwatchPages = 2;

// The screen handler: returns 27.
int16_t paint_shop(int16_t previous_result);
// Loads mix `colour` into the palette band, writes its name in the name bar
// and draws the selected frame around `swatch` of the page shown.
void show_colour(int colour, int swatch);
// Layout rectangles 0-19 of the swatches; positions from `items` on get a
// rectangle no point lies in.
void layout_swatches(int items);
// The frames around swatch `swatch` (0-19) of the bar.
void draw_selected_frame(int swatch);
void draw_normal_frame(int swatch);
