// Showing 16-colour clips on the planar screen and capturing screen
// rectangles into clips; single pixels and colour replacement on the
// 256-colour screen.
#pragma once
#include <cstdint>

struct Clip;
struct Clip256;

// Whole clip with its top-left at (x rounded down to a byte, y). 0, or -1 for
// a null clip, a missing plane or a clip wider than the screen (the last with
// a message and a key wait). A destination passing row 818 draws nothing.
int clip_show(int16_t x, int16_t y, Clip* clip);
// Makes the planar graphics display current and shows the clip at home.
int clip_show_home(Clip* clip);
// Composes the clip in the off-screen rows and copies it home in one pass.
void clip_show_offscreen(Clip* clip);
// Shows the w x h window at column sx, row sy of the clip with its top-left
// at screen (dx, dy), clipped to the clip; horizontal values in whole bytes.
void clip_show_window(Clip* clip, int16_t dx, int16_t dy, int16_t w, int16_t h, int16_t sx,
                      int16_t sy);
// Reads the screen rectangle at (x, y) of the clip's size into its planes and
// makes (x, y) its home. Returns the clip.
Clip* clip_capture(int16_t x, int16_t y, Clip* clip);

// True when the clip is there, has all four planes and each plane block holds
// row bytes x height bytes (the plane lengths say how long the blocks are).
// The display routines read and write a clip's planes only when this holds.
bool clip_planes_complete(const Clip* clip);
// True when the 256-colour clip's pixel block holds width x height bytes.
bool clip256_pixels_complete(const Clip256* clip);

// 256-colour screen: byte offset := colour.
void put_pixel256(uint8_t colour, uint16_t offset);
// Every pixel of colour from in (x1, y1)-(x2, y2) inclusive becomes to.
void recolour256(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t from, uint8_t to);
