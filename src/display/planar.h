// Drawing on the four-plane 16-colour frame buffer (640 x 480 visible, rows
// 480-818 of every plane used as off-screen scratch rows).
//
// Every routine programs the graphics controller and sequencer through the
// I/O ports and reads and writes the A000h window, so the result is what the
// VGA's latches and write modes make of it. Pixel (x, y) is bit 7 - x % 8 of
// byte y * 80 + x / 8 in each plane; bit p of a colour number is plane p.
#pragma once
#include <cstdint>

struct PlaneSet;
struct PlacedPlanes;

// Register presets.
void gc_reset();                    // bit mask FFh, mode 0, replace, set/reset disabled
void gc_set_fill(uint16_t colour);  // gc_reset plus set/reset := colour, enabled on all planes
void gc_latch_copy();               // write mode 1, map mask 0Fh
void gc_write_mode2();              // write mode 2, map mask 0Fh
void gc_bitmap_mode();              // write mode 2, replace

// Lines and rectangles in one colour. The colour's low nibble is the colour;
// bit 15 set draws by XOR. End points are inclusive; a line with an end at
// x >= 640 or y >= 820 is not drawn, and a rectangle whose bottom passes
// row 819 is not drawn at all. They leave the graphics controller reset.
inline constexpr uint16_t kXorColour = 0x8000;
void draw_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour);
void fill_rect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t colour);
void frame_rect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t colour);

// Byte-aligned copies inside video memory with write mode 1 (all planes at
// once). Rows are copied top to bottom. copy_packed_rect reads source rows
// that follow one another (w / 8 bytes each), as blit_window_packed leaves
// them. Both leave write mode 1 set: call gc_reset afterwards.
void copy_rect(int16_t dx, int16_t dy, int16_t sx, int16_t sy, int16_t w, int16_t h);
void copy_packed_rect(int16_t dx, int16_t dy, int16_t sx, int16_t sy, int16_t w, int16_t h);

// Copies the window of n bytes by h rows at (sx, sy) of a plane set into
// video memory at (dx, dy), one plane at a time (3, 2, 1, 0); a null plane is
// skipped. packed != 0 writes the rows one after another. Returns 0, or -1
// when an unpacked destination would pass row 818 or the window does not lie
// inside the plane set (nothing is drawn then). Leaves its modes set.
int blit_planes(int16_t sx, int16_t sy, int16_t n, int16_t h, const PlaneSet& set, int16_t dx,
                int16_t dy, int packed);
// Copies n bytes by h rows of the set (from its top-left) to (dx, dy), each
// row through the bit mask of dissolve pattern pass (0-7).
void blit_planes_masked(int16_t dx, int16_t dy, int16_t n, int16_t h, const PlaneSet& set,
                        int pattern);
// Reads the screen rectangle of the set's size with its top-left at (x, y)
// (x in whole bytes) into the set's planes, plane 3 first. Leaves the
// graphics controller reset for reading plane 0.
void capture_planes(int16_t x, int16_t y, const PlaneSet& set);
// The whole set (bytes x h from its top-left corner) at (dx, dy).
int blit_set_at(int16_t dx, int16_t dy, int16_t bytes, int16_t h, const PlaneSet& set);
// The window at (sx, sy) packed into video memory from row 480, column 0.
int blit_window_packed(int16_t sx, int16_t sy, int16_t bytes, int16_t h, const PlaneSet& set);

// With write mode 2 already set: the pixels of mask in the byte holding
// (x, y) take colour.
void put_pixel_mask(int16_t x, int16_t y, uint8_t colour, uint8_t mask);

// A one-colour bitmap of rows x bytes_per_row bytes (MSB leftmost) with its
// top-left at (x, y): on the screen when target is null, else into the
// target's planes (pixels outside the target are dropped).
void draw_bitmap(int16_t x, int16_t y, uint8_t colour, int16_t rows, int16_t bytes_per_row,
                 const uint8_t* bits, const PlacedPlanes* target);

// Whole 640-pixel rows in one colour. order != 0 fills first..last, else
// last..first.
void fill_screen_row(int16_t row, uint16_t colour);
void fill_screen_rows(int16_t first, int16_t last, uint16_t colour, int order);
// Wipes the off-screen rows, then the visible rows from the bottom up.
void clear_planar_screen(uint16_t colour);
