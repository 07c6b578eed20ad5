// Byte-aligned copies inside video memory (write mode 1) and the copy of a
// plane set held in memory into video memory, one plane at a time.
#include "display/display_modes.h"
#include "display/planar.h"
#include "display/plane_set.h"
#include "display/vga_registers.h"

using namespace vga_regs;

namespace {

// Pass i uses row pattern[i][(h - r) % 4] for row r of h rows: every bit of
// every 8 x 4 cell is in exactly one pass.
constexpr uint8_t kDissolve[8][4] = {
    {0x02, 0x08, 0x10, 0x01}, {0x10, 0x80, 0x02, 0x40}, {0x04, 0x20, 0x01, 0x80},
    {0x80, 0x02, 0x20, 0x04}, {0x08, 0x40, 0x04, 0x20}, {0x01, 0x04, 0x40, 0x10},
    {0x40, 0x10, 0x80, 0x08}, {0x20, 0x01, 0x08, 0x02},
};

constexpr int kFrameRowBytes = 80;
constexpr int kLastBlitRow = 819;  // an unpacked blit may end at row 818

void latched_copy(int16_t dx, int16_t dy, int16_t sx, int16_t sy, int16_t w, int16_t h,
                  int source_advance_is_packed) {
    gc_latch_copy();
    // w is in pixels and cut to whole bytes (w = 20 copies 2 bytes per row); sx and dx are
    // likewise taken as byte columns.
    const int n = w / 8;
    uint16_t src = static_cast<uint16_t>(sy * kFrameRowBytes + sx / 8);
    uint16_t dst = static_cast<uint16_t>(dy * kFrameRowBytes + dx / 8);
    // Packed source rows lie n bytes apart, one after another; otherwise they are a full 80-byte
    // screen row apart.
    const int src_advance = source_advance_is_packed ? n : kFrameRowBytes;
    for (int row = 0; row < h; ++row) {
        for (int i = 0; i < n; ++i) {
            vram_read(static_cast<uint16_t>(src + i));  // loads the four latches
            // Write mode 1 stores the latches into all four planes, so the value written is
            // ignored and one read plus one write moves a byte of every plane.
            vram_write(static_cast<uint16_t>(dst + i), 0);
        }
        src = static_cast<uint16_t>(src + src_advance);
        dst = static_cast<uint16_t>(dst + kFrameRowBytes);
    }
}

// The window must lie inside the plane set: a memory picture is read only
// within its own rows.
bool window_inside(int column, int sy, int n, int h, const PlaneSet& set) {
    // An empty window reads nothing, so its position is not checked.
    if (n <= 0 || h <= 0) return true;  // nothing is read
    return column >= 0 && sy >= 0 && column + n <= set.row_bytes && sy + h <= set.height;
}

}  // namespace

void copy_rect(int16_t dx, int16_t dy, int16_t sx, int16_t sy, int16_t w, int16_t h) {
    latched_copy(dx, dy, sx, sy, w, h, 0);
}

void copy_packed_rect(int16_t dx, int16_t dy, int16_t sx, int16_t sy, int16_t w, int16_t h) {
    latched_copy(dx, dy, sx, sy, w, h, 1);
}

int blit_planes(int16_t sx, int16_t sy, int16_t n, int16_t h, const PlaneSet& set, int16_t dx,
                int16_t dy, int packed) {
    // For dy = 800 a height of 20 reaches 820 and is refused, while a height of 19 ends at row 818
    // and is drawn.
    if (packed == 0 && dy + h > kLastBlitRow) return -1;
    const int column = sx / 8;
    if (!window_inside(column, sy, n, h, set)) return -1;
    // The window starts sy rows of row_bytes bytes into each plane block, at byte column sx / 8.
    const int src_start = sy * set.row_bytes + column;
    const uint16_t dst_start = static_cast<uint16_t>(dy * kFrameRowBytes + dx / 8);

    gc(kDataRotate, kReplace);
    gc(kMode, kMode0Read1);
    gc(kColourDontCare, 0);
    gc(kBitMask, 0xFF);
    // Each plane is selected alone by the map mask so writes reach only it; for a null plane that
    // screen plane keeps its pixels.
    for (int p = 3; p >= 0; --p) {
        map_mask(static_cast<uint8_t>(1 << p));
        const uint8_t* plane = set.plane[p];
        if (plane == nullptr) continue;
        int src = src_start;
        uint16_t dst = dst_start;
        for (int row = 0; row < h; ++row) {
            for (int i = 0; i < n; ++i) {
                const uint16_t at = static_cast<uint16_t>(dst + i);
                vram_read(at);
                vram_write(at, plane[src + i]);
            }
            src += set.row_bytes;
            // Packed output puts destination rows n bytes apart, the layout copy_packed_rect reads
            // back.
            dst = static_cast<uint16_t>(dst + (packed ? n : kFrameRowBytes));
        }
    }
    return 0;
}

int blit_set_at(int16_t dx, int16_t dy, int16_t bytes, int16_t h, const PlaneSet& set) {
    return blit_planes(0, 0, bytes, h, set, dx, dy, 0);
}

int blit_window_packed(int16_t sx, int16_t sy, int16_t bytes, int16_t h, const PlaneSet& set) {
    return blit_planes(sx, sy, bytes, h, set, 0, g_screen_height, 1);
}

void blit_planes_masked(int16_t dx, int16_t dy, int16_t n, int16_t h, const PlaneSet& set,
                        int pattern) {
    // Out-of-range passes draw nothing.
    if (pattern < 0 || pattern > 7) return;
    // Only the set's own rows are read.
    if (n > set.row_bytes || h > set.height) return;
    gc(kDataRotate, kReplace);
    gc(kMode, kMode0Read1);
    gc(kColourDontCare, 0);
    const uint16_t start = static_cast<uint16_t>(dy * kFrameRowBytes + dx / 8);
    for (int r = 0; r < h; ++r) {
        // For h = 6, rows 0 to 5 use entries 2, 1, 0, 3, 2, 1; the bit mask limits each write to
        // the pass's pixels, and the read before each write loads the latches that keep the rest.
        gc(kBitMask, kDissolve[pattern][(h - r) % 4]);
        const uint16_t dst = static_cast<uint16_t>(start + r * kFrameRowBytes);
        for (int p = 3; p >= 0; --p) {
            map_mask(static_cast<uint8_t>(1 << p));
            const uint8_t* plane = set.plane[p];
            if (plane == nullptr) continue;
            // Source rows always start at the set's top-left: row r is r * row_bytes into the
            // plane.
            const uint8_t* src = plane + r * set.row_bytes;
            for (int i = 0; i < n; ++i) {
                const uint16_t at = static_cast<uint16_t>(dst + i);
                vram_read(at);
                vram_write(at, src[i]);
            }
        }
    }
}

void capture_planes(int16_t x, int16_t y, const PlaneSet& set) {
    gc(kMode, 0);
    gc(kColourDontCare, 0);
    gc(kBitMask, 0xFF);
    const int n = set.row_bytes;
    for (int p = 3; p >= 0; --p) {
        // In read mode 0 the read map select picks the plane a read returns; plane p is read into
        // set.plane[p].
        gc(kReadMapSelect, static_cast<uint8_t>(p));
        uint16_t src = static_cast<uint16_t>(y * kFrameRowBytes + x / 8);
        uint8_t* dst = set.plane[p];
        // A null plane ends this loop at once, so nothing is read for it.
        for (int row = 0; row < set.height && dst != nullptr; ++row) {
            for (int i = 0; i < n; ++i)
                dst[i] = vram_read(static_cast<uint16_t>(src + i));
            src = static_cast<uint16_t>(src + kFrameRowBytes);
            dst += n;
        }
    }
    // Afterwards writes reach all planes again and colour don't care is back to 0Fh.
    map_mask(0x0F);
    gc(kDataRotate, kReplace);
    gc(kReadMapSelect, 0);
    gc(kMode, 0);
    gc(kColourDontCare, 0x0F);
}
