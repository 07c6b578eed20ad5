// The small yes/no box over the middle of the screen: drawn in graphics over
// a captured screen area, or in text mode over a saved block of cells, and
// answered with Y, N or Esc or a click on "Y for YES" or "N for NO.".
#pragma once
#include <cstdint>

// A click area: a point is inside when x <= px <= x + w - 1 and
// y <= py <= y + h - 1 (text cells in text mode, pixels in graphics).
struct YesNoRect {
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
};
inline constexpr YesNoRect kTextYes = {31, 13, 11, 1};
inline constexpr YesNoRect kTextNo = {44, 13, 10, 1};
inline constexpr YesNoRect kGraphicsYes = {248, 208, 87, 16};
inline constexpr YesNoRect kGraphicsNo = {352, 208, 79, 16};

int point_in_rect(const YesNoRect& r, int16_t x, int16_t y);

// error 0: "Is your printer attached and ready for printing?" in white on
// black; error 1: "Error writing to printer... Try again?" in white on red.
// Returns 89 (Y), 78 (N), 27 (Esc), or -1 when the screen under the box
// could not be saved (nothing drawn): also on the 256-colour display, where
// the box has no place.
int yes_no_box(int error);
// Waits for the answer: Y/y, N/n or Esc (other keys are ignored), or a click
// (89 on Yes, 78 on No, 27 anywhere else). The rectangle under the pointer
// is highlighted while it is there.
int yes_no_input(const YesNoRect& yes, const YesNoRect& no, uint8_t attribute);
