// Showing 16-colour clips on the planar screen, capturing screen rectangles
// into clips, and the 256-colour pixel operations.
#include "pictures/clip_show.h"

#include <cstdio>

#include "display/display_modes.h"
#include "display/planar.h"
#include "display/plane_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "pictures/clip.h"
#include "platform/memory/memory.h"

namespace {

// Bytes per row of the linear 256-colour screen: recolour256 turns (x, y) into the offset y * 320
// + x.
constexpr int kLinearRowBytes = 320;
// Segment that put_pixel256 and recolour256 pass to mem_read8 and mem_write8.
constexpr uint16_t kVideoSegment = 0xA000;

}  // namespace

bool clip_planes_complete(const Clip* clip) {
    if (clip == nullptr) return false;
    // Widened before multiplying; e.g. 40 row bytes by 480 rows needs 19200 bytes in every plane.
    const long size = static_cast<long>(clip->hdr.row_bytes) * clip->hdr.height;
    for (int p = 0; p < 4; ++p) {
        if (clip->plane[p] == nullptr || clip->plane_length[p] < size) return false;
    }
    return true;
}

bool clip256_pixels_complete(const Clip256* clip) {
    if (clip == nullptr || clip->plane[0] == nullptr) return false;
    const long size = static_cast<long>(clip->hdr.width) * clip->hdr.height;
    return clip->plane_length[0] >= size;
}

int clip_show(int16_t x, int16_t y, Clip* clip) {
    if (clip == nullptr) return -1;
    for (const uint8_t* plane : clip->plane) {
        if (plane == nullptr) return -1;
    }
    // Compared with the screen's own row width in bytes, so a clip exactly as wide as the screen
    // still passes.
    if (clip->hdr.row_bytes > static_cast<uint16_t>(g_row_bytes)) {
        std::fputs("Error.  Clip is too wide to be displayed\n", stderr);
        read_key();
        return -1;
    }
    // A clip whose plane blocks are shorter than its header says is damaged:
    // nothing of it is read.
    if (!clip_planes_complete(clip)) return -1;
    PlaneSet set;
    clip_plane_set(&set, clip);
    // A destination passing row 818 is refused by the blit; the result stays 0.
    blit_set_at(x, y, static_cast<int16_t>(clip->hdr.row_bytes),
                static_cast<int16_t>(clip->hdr.height), set);
    gc_reset();
    return 0;
}

int clip_show_home(Clip* clip) {
    // The display kind is set before drawing, and the result is 0 even when clip_show refuses the
    // clip.
    set_display_kind(g_graphics_kind);
    if (clip != nullptr) {
        clip_show(static_cast<int16_t>(clip->hdr.x), static_cast<int16_t>(clip->hdr.y), clip);
    }
    gc_reset();
    return 0;
}

void clip_show_offscreen(Clip* clip) {
    if (clip == nullptr) return;
    // Copying home is skipped when the clip could not be composed, so that no
    // stale off-screen rows are shown in its place.
    if (clip_show(0, g_screen_height, clip) == 0) {
        copy_rect(static_cast<int16_t>(clip->hdr.x), static_cast<int16_t>(clip->hdr.y), 0,
                  g_screen_height, static_cast<int16_t>(clip->hdr.width),
                  static_cast<int16_t>(clip->hdr.height));
    }
    gc_reset();
}

void clip_show_window(Clip* clip, int16_t dx, int16_t dy, int16_t w, int16_t h, int16_t sx,
                      int16_t sy) {
    if (clip == nullptr) return;
    PlaneSet set;
    clip_plane_set(&set, clip);
    // Clip bounds in pixels, eight to each row byte; the window is clipped against these before
    // any plane is read.
    const int full_w = 8 * clip->hdr.row_bytes;
    const int full_h = clip->hdr.height;
    int x = dx, y = dy, ww = w, hh = h, cx = sx, cy = sy;
    // A negative source column moves the screen position right and shrinks the width by the same
    // amount; e.g. sx -16, w 64 gives cx 0, ww 48, x dx + 16.
    if (cx < 0) {
        ww += cx;
        x -= cx;
        cx = 0;
    }
    if (cy < 0) {
        hh += cy;
        y -= cy;
        cy = 0;
    }
    // Then the window is cut at the clip's right and bottom edges; e.g. full_w 320, cx 300, ww 40
    // becomes ww 20.
    if (cx + ww > full_w) ww = full_w - cx;
    if (cy + hh > full_h) hh = full_h - cy;
    // After clipping, a window starting beyond the clip or left with no width or height draws
    // nothing.
    if (cx > full_w || cy > full_h || ww < 1 || hh < 1) return;
    // The plane blocks must hold what the header promises; a null plane is
    // skipped by the blit.
    const long size = static_cast<long>(clip->hdr.row_bytes) * clip->hdr.height;
    for (int p = 0; p < 4; ++p) {
        if (clip->plane[p] != nullptr && clip->plane_length[p] < size) return;
    }
    // The window is composed off-screen first, its width passed in bytes, and copied to (x, y)
    // only when that step returns 0.
    if (blit_window_packed(static_cast<int16_t>(cx), static_cast<int16_t>(cy),
                           static_cast<int16_t>(ww >> 3), static_cast<int16_t>(hh), set) != 0) {
        return;
    }
    copy_packed_rect(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, g_screen_height,
                     static_cast<int16_t>(ww), static_cast<int16_t>(hh));
}

// Returns the clip it was given in every case; home is set before the width check, so a too-wide
// clip still gets its x and y changed.
Clip* clip_capture(int16_t x, int16_t y, Clip* clip) {
    if (clip == nullptr) return clip;
    for (const uint8_t* plane : clip->plane) {
        if (plane == nullptr) return clip;
    }
    clip->hdr.x = static_cast<uint16_t>(x);
    clip->hdr.y = static_cast<uint16_t>(y);
    if (clip->hdr.row_bytes > static_cast<uint16_t>(g_row_bytes)) {
        std::fputs("Error.  Clip is too wide to be captured\n", stderr);
        read_key();
        return clip;
    }
    if (!clip_planes_complete(clip)) return clip;
    // The pointer is hidden around the read and shown again afterwards, so the capture sees the
    // screen without it.
    hide_pointer();
    PlaneSet set;
    clip_plane_set(&set, clip);
    capture_planes(x, y, set);
    show_pointer();
    return clip;
}

void put_pixel256(uint8_t colour, uint16_t offset) {
    mem_write8(kVideoSegment, offset, colour);
}

// Scans row by row with both corners inclusive; x1 > x2 or y1 > y2 changes nothing. E.g. (10, 2)
// is offset 2 * 320 + 10 = 650, kept to 16 bits.
void recolour256(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t from, uint8_t to) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const uint16_t offset = static_cast<uint16_t>(y * kLinearRowBytes + x);
            if (mem_read8(kVideoSegment, offset) == from) mem_write8(kVideoSegment, offset, to);
        }
    }
}
