// The effects with which pictures appear, and the 256-colour screen wipes.
#pragma once
#include <cstdint>

struct Clip;
struct Clip256;
struct PlaneSet;

// Effect numbers of clip_reveal.
inline constexpr int16_t kRevealColumnsRight = 1;  // left to right
inline constexpr int16_t kRevealColumnsLeft = 2;   // right to left
inline constexpr int16_t kRevealRowsDown = 9;
inline constexpr int16_t kRevealRowsUp = 10;
inline constexpr int16_t kRevealDissolve = 20;
inline constexpr int16_t kRevealOffscreen = 99;  // drawn at (0, 480) only

// 0 when delay is 0; else delay * 10 / a (a != 0) / b (b != 0), at least 1.
int16_t scale_wait(int16_t delay, int16_t a, int16_t b);

// Shows a 16-colour clip at its home position with an effect (any other
// number: composed off-screen and copied, or rows down for tall clips). The
// pointer is hidden meanwhile. Returns 0 (also for a null clip).
int clip_reveal(Clip* clip, int16_t delay, int16_t effect);
// Row by row (from_bottom != 0: bottom first). 0, or -1 for an unusable clip.
int reveal_rows(Clip* clip, int from_bottom, int16_t delay);
// 8-pixel columns; mode 3 left to right, any other right to left.
int reveal_columns(Clip* clip, int mode, int16_t delay);
// Eight ordered-dither passes through the off-screen rows.
int reveal_dissolve(Clip* clip, int16_t delay);

// Shows a 256-colour clip at its home position: effect 1 columns left to
// right, 2 right to left, 9 rows down, 10 rows up; pause_ms(delay) after each
// column or row. Other effects draw nothing.
void clip256_show(const Clip256* clip, int16_t delay, int16_t effect);
// A frame closing from the screen's edges to its centre in colour, 100 steps.
void close_frame256(uint8_t colour, int16_t delay);
// A box growing from the clip's centre until it covers the clip.
void open_box256(const Clip256* clip, int16_t delay);
