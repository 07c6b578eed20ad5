// The raised buttons at the foot of the questionnaire's pages and the three
// bars they form. A bar's buttons are hot regions: a click gives the
// button's key in any wait, and ends a field's edit inside a form.
#pragma once
#include <cstdint>

// Height of every page button, and the row and label margin of the bars.
inline constexpr int16_t kPageButtonHeight = 22;
inline constexpr int16_t kPageButtonY = 360;
inline constexpr int16_t kPageButtonMargin = 5;

// A button with its top-left at (x, y), as wide as the label (in the current
// font) and `margin` pixels on each side: a colour-4 face with a colour-1
// light edge at the top and left, a colour-6 shadow at the bottom and right
// and the label in colour 0. Layout points `point` and `point` + 1 become
// its top-left and bottom-right corners.
void draw_page_button(int16_t x, int16_t y, int16_t margin, int point, const char* label);

// The bars: their buttons drawn on layout points 0, 2, 4 and the hot
// regions replaced by theirs.
// Introduction and overview: "PgDn-Next", "ESC-Showroom".
void draw_first_bar();
// Question pages: "PgUp-Prev.", "PgDn-Next", "ESC-Showroom".
void draw_middle_bar();
// Final page: "F7-Print", "PgUp-Prev.", "ESC-Showroom".
void draw_final_bar();

// Returns once no mouse button is down. A click on a button ends a field's
// edit while the button is still held; the page that follows waits for it
// to be let go, so that one click turns one page.
void wait_buttons_released();
