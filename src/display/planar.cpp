// Lines, rectangles, whole-row fills and the screen wipe on the planar frame
// buffer, and the graphics controller presets. The plane copies and bitmaps
// are in planar_copy.cpp and planar_bitmap.cpp.
#include "display/planar.h"

#include <algorithm>
#include <utility>

#include "display/display_modes.h"
#include "display/vga_registers.h"
#include "input/pointer.h"

using namespace vga_regs;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kFrameRowBytes = 80;  // bytes per row of every plane in mode 12h
// Lines may reach row 819 (the off-screen rows end at 818; row 819 would
// overrun a 64 KiB plane and wraps to its start, as 16-bit offsets do).
constexpr int kLineRowLimit = 820;

uint16_t byte_offset(int x, int y) {
    return static_cast<uint16_t>(y * kFrameRowBytes + (x >> 3));
}

void write_masked(uint16_t offset, uint8_t mask) {
    gc(kBitMask, mask);
    vram_touch(offset);
}

void draw_horizontal(int x1, int x2, int y) {
    const uint8_t left = static_cast<uint8_t>(0xFF >> (x1 & 7));
    const uint8_t right = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
    const int n = (x2 >> 3) - (x1 >> 3);
    uint16_t offset = byte_offset(x1, y);
    if (n == 0) {
        write_masked(offset, left & right);
        return;
    }
    int full = n;
    if ((x1 & 7) != 0) {
        write_masked(offset++, left);
        full = n - 1;
    }
    for (int i = 0; i < full; ++i)
        write_masked(offset++, 0xFF);
    write_masked(offset, right);
}

void draw_sloped(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1;
    int dy = y2 - y1;
    int ystep = 1;
    if (dy < 0) {
        dy = -dy;
        ystep = -1;
    }
    const bool steep = dy > dx;
    const int major = steep ? dy : dx;
    const int minor = steep ? dx : dy;
    int d = 2 * minor - major;
    const int incr1 = 2 * minor;
    const int incr2 = 2 * (minor - major);
    int x = x1;
    int y = y1;
    if (steep) {
        // One pixel per byte write.
        for (int i = 0; i <= major; ++i) {
            write_masked(byte_offset(x, y), static_cast<uint8_t>(0x80 >> (x & 7)));
            y += ystep;
            if (d < 0) {
                d += incr1;
            } else {
                d += incr2;
                ++x;
            }
        }
        return;
    }
    // Shallow: the pixels of one byte and one row are written together.
    uint8_t mask = 0;
    for (int i = 0; i <= major; ++i) {
        mask |= static_cast<uint8_t>(0x80 >> (x & 7));
        const int nx = x + 1;
        int ny = y;
        if (d < 0) {
            d += incr1;
        } else {
            d += incr2;
            ny += ystep;
        }
        if (i == major || ny != y || (nx >> 3) != (x >> 3)) {
            write_masked(byte_offset(x, y), mask);
            mask = 0;
        }
        x = nx;
        y = ny;
    }
}

}  // namespace

void gc_reset() {
    gc(kBitMask, 0xFF);
    gc(kMode, 0);
    gc(kDataRotate, kReplace);
    gc(kEnableSetReset, 0);
}

void gc_set_fill(uint16_t colour) {
    gc(kBitMask, 0xFF);
    gc(kMode, 0);
    gc(kDataRotate, kReplace);
    gc(kSetReset, static_cast<uint8_t>(colour & 0x0F));
    gc(kEnableSetReset, 0x0F);
}

void gc_latch_copy() {
    gc(kMode, 1);
    map_mask(0x0F);
}

void gc_write_mode2() {
    gc(kMode, 2);
    map_mask(0x0F);
}

void gc_bitmap_mode() {
    gc(kMode, 2);
    gc(kDataRotate, kReplace);
}

void draw_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour) {
    if (x1 >= kScreenWidth || x2 >= kScreenWidth || y1 >= kLineRowLimit || y2 >= kLineRowLimit) {
        return;
    }
    gc(kSetReset, static_cast<uint8_t>(colour));
    gc(kEnableSetReset, 0x0F);
    gc(kDataRotate, (colour & kXorColour) ? kXor : kReplace);

    int ax = x1, ay = y1, bx = x2, by = y2;
    if (ax == bx) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (ax & 7));
        for (int y = std::min(ay, by); y <= std::max(ay, by); ++y) {
            write_masked(byte_offset(ax, y), mask);
        }
    } else {
        if (bx < ax) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        if (ay == by) {
            draw_horizontal(ax, bx, ay);
        } else {
            draw_sloped(ax, ay, bx, by);
        }
    }

    gc(kSetReset, 0);
    gc(kEnableSetReset, 0);
    gc(kDataRotate, kReplace);
    gc(kBitMask, 0xFF);
}

void fill_rect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t colour) {
    if (static_cast<uint16_t>(y + h) > kLineRowLimit) return;
    // A rectangle without width draws nothing (as a row line it would come out
    // as the two pixels x - 1 and x).
    if (w == 0) return;
    gc_set_fill(colour);
    const uint16_t right = static_cast<uint16_t>(x + w - 1);
    for (uint16_t i = 0; i < h; ++i) {
        const uint16_t row = static_cast<uint16_t>(y + i);
        draw_line(x, row, right, row, colour);
    }
    gc_reset();
}

void frame_rect(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t colour) {
    if (static_cast<uint16_t>(y + h) > kLineRowLimit) return;
    if (w == 0 || h == 0) return;
    const uint16_t x2 = static_cast<uint16_t>(x + w - 1);
    const uint16_t y2 = static_cast<uint16_t>(y + h - 1);
    gc_set_fill(colour);
    draw_line(x, y, x2, y, colour);
    draw_line(x, y2, x2, y2, colour);
    // With a height of 1 the side lines run from y + 1 up to y - 1, as they
    // always did: kept so that the frames look as they did.
    draw_line(x, static_cast<uint16_t>(y + 1), x, static_cast<uint16_t>(y2 - 1), colour);
    draw_line(x2, static_cast<uint16_t>(y + 1), x2, static_cast<uint16_t>(y2 - 1), colour);
    gc_reset();
}

void fill_screen_row(int16_t row, uint16_t colour) {
    gc_set_fill(colour);
    uint16_t offset = static_cast<uint16_t>(row * kFrameRowBytes);
    for (int i = 0; i < kFrameRowBytes; ++i)
        vram_touch(offset++);
    gc_reset();
}

void fill_screen_rows(int16_t first, int16_t last, uint16_t colour, int order) {
    if (order != 0) {
        for (int row = first; row <= last; ++row) {
            fill_screen_row(static_cast<int16_t>(row), colour);
        }
    } else {
        for (int row = last; row >= first; --row) {
            fill_screen_row(static_cast<int16_t>(row), colour);
        }
    }
}

void clear_planar_screen(uint16_t colour) {
    hide_pointer();
    const uint16_t top = static_cast<uint16_t>(g_screen_height);
    fill_rect(0, top, kScreenWidth, static_cast<uint16_t>(819 - top), colour);
    gc_write_mode2();
    fill_screen_rows(0, g_screen_height, colour, 0);
    gc_reset();
    show_pointer();
}
