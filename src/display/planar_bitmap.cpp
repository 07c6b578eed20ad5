// One-colour bitmaps (font glyphs) on the planar screen or into a clip.
#include "display/planar.h"
#include "display/plane_set.h"
#include "display/vga_registers.h"

using namespace vga_regs;

namespace {

// Bytes in one row of each plane; put_pixel_mask uses it to find the byte holding (x, y).
constexpr int kFrameRowBytes = 80;

// The pixels of mask in the target byte holding (x, y) take colour; positions
// outside the target (or outside its plane blocks) are dropped.
void target_put_mask(const PlacedPlanes& t, int x, int y, uint8_t colour, uint8_t mask) {
    // width counts pixels, so a byte column past row_bytes can still pass this test; the next
    // check catches it.
    if (x < t.x || y < t.y || x >= t.x + t.width || y >= t.y + t.set.height) return;
    const int column = (x - t.x) >> 3;
    if (column >= t.set.row_bytes) return;
    // For (x - t.x, y - t.y) = (19, 2) and row_bytes 10 the byte is 2 * 10 + 2 = 22.
    const long offset = static_cast<long>(y - t.y) * t.set.row_bytes + column;
    for (int p = 0; p < 4; ++p) {
        uint8_t* plane = t.set.plane[p];
        if (plane == nullptr || offset >= t.length[p]) continue;
        // Bit p of the colour decides whether plane p gets the masked bits set or cleared.
        if (colour & (1 << p)) {
            plane[offset] |= mask;
        } else {
            plane[offset] &= static_cast<uint8_t>(~mask);
        }
    }
}

void put_mask(const PlacedPlanes* target, int x, int y, uint8_t colour, uint8_t mask) {
    if (target == nullptr) {
        put_pixel_mask(static_cast<int16_t>(x), static_cast<int16_t>(y), colour, mask);
    } else {
        target_put_mask(*target, x, y, colour, mask);
    }
}

}  // namespace

void put_pixel_mask(int16_t x, int16_t y, uint8_t colour, uint8_t mask) {
    gc(kBitMask, mask);
    const uint16_t offset = static_cast<uint16_t>(y * kFrameRowBytes + (x >> 3));
    // The read loads the latches, so pixels outside the bit mask are written back as they were.
    vram_read(offset);
    vram_write(offset, colour & 0x0F);
}

void draw_bitmap(int16_t x, int16_t y, uint8_t colour, int16_t rows, int16_t bytes_per_row,
                 const uint8_t* bits, const PlacedPlanes* target) {
    if (bits == nullptr) return;
    if (target == nullptr) gc_bitmap_mode();
    // Off a byte boundary a source byte spans two screen bytes: x & 7 = 3 gives shift 5, and FFh
    // becomes 1FE0h, split into 1Fh for the left byte and E0h for the right.
    const int shift = 8 - (x & 7);
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < bytes_per_row; ++j) {
            const uint8_t b = bits[r * bytes_per_row + j];
            if (b == 0) continue;
            const int cx = x + 8 * j;
            const int py = y + r;
            if ((x & 7) == 0) {
                put_mask(target, cx, py, colour, b);
            } else {
                const unsigned split = static_cast<unsigned>(b) << shift;
                const int left = cx & ~7;
                put_mask(target, left, py, colour, static_cast<uint8_t>(split >> 8));
                put_mask(target, left + 8, py, colour, static_cast<uint8_t>(split));
            }
        }
    }
    if (target == nullptr) gc_reset();
}
