// The 256-colour effects: a clip shown column or row at a time, the frame
// that closes over the screen and the box that opens from a clip's centre.
#include <algorithm>

#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_show.h"
#include "pictures/transitions.h"

namespace {

constexpr int kLinearRowBytes = 320;
constexpr int kLinearRows = 200;

void put(int x, int y, uint8_t colour) {
    put_pixel256(colour, static_cast<uint16_t>(y * kLinearRowBytes + x));
}

// bytes of the clip's row cy from its column cx to screen row sy from
// column sx; bytes outside the clip are not read.
void copy_row_part(const Clip256& clip, int cy, int cx, int bytes, int sx, int sy) {
    const int w = clip.hdr.width;
    if (cy < 0 || cy >= clip.hdr.height) return;
    const uint8_t* row = clip.plane[0] + static_cast<long>(cy) * w;
    for (int i = 0; i < bytes; ++i) {
        if (cx + i < 0 || cx + i >= w) continue;
        put(sx + i, sy, row[cx + i]);
    }
}

}  // namespace

void clip256_show(const Clip256* clip, int16_t delay, int16_t effect) {
    if (!clip256_pixels_complete(clip)) return;
    const int x = clip->hdr.x, y = clip->hdr.y, w = clip->hdr.width, h = clip->hdr.height;
    const uint8_t* pixels = clip->plane[0];
    auto show_column = [&](int c) {
        for (int r = 0; r < h; ++r)
            put(c, y + r, pixels[r * w + (c - x)]);
        pause_ms(static_cast<uint16_t>(delay));
    };
    auto show_row = [&](int r) {
        for (int c = 0; c < w; ++c)
            put(x + c, y + r, pixels[r * w + c]);
        pause_ms(static_cast<uint16_t>(delay));
    };
    switch (effect) {
        case kRevealColumnsRight:
            for (int c = x; c <= x + w - 1; ++c)
                show_column(c);
            break;
        case kRevealColumnsLeft:
            for (int c = x + w - 1; c >= x; --c)
                show_column(c);
            break;
        case kRevealRowsDown:
            for (int r = 0; r < h; ++r)
                show_row(r);
            break;
        case kRevealRowsUp:
            for (int r = h - 1; r >= 0; --r)
                show_row(r);
            break;
        default:
            break;
    }
}

void close_frame256(uint8_t colour, int16_t delay) {
    int left = 0, top = 0, width = kLinearRowBytes, height = kLinearRows;
    for (int k = 0; k < 100; ++k) {
        for (int c = left; c <= left + width - 1; ++c) {
            put(c, k, colour);
            put(c, kLinearRows - 1 - k, colour);
        }
        // Once the width is no longer positive the side columns keep
        // repainting pixels painted before, as the wipe always did.
        for (int r = top; r <= top + height - 1; ++r) {
            put(left, r, colour);
            put(left + 1, r, colour);
            put(left + width - 2, r, colour);
            put(left + width - 1, r, colour);
        }
        pause_ms(static_cast<uint16_t>(delay));
        left += 2;
        top += 1;
        width -= 4;
        height -= 2;
    }
}

void open_box256(const Clip256* clip, int16_t delay) {
    if (!clip256_pixels_complete(clip)) return;
    const int x = clip->hdr.x, y = clip->hdr.y, w = clip->hdr.width, h = clip->hdr.height;
    if (w == 0 || h == 0) return;
    const int n = std::min(w, h) / 4;
    if (n == 0) {
        // Under 4 pixels across or down the box has no step size: the clip is
        // shown whole in one step.
        for (int r = 0; r < h; ++r)
            copy_row_part(*clip, r, 0, w, x, y + r);
        pause_ms(static_cast<uint16_t>(delay));
        return;
    }
    const int cx = x + w / 2, cy = y + h / 2;
    int left = cx, top = cy, bw = 0, bh = 0;
    const int sx = w / n, sy = h / n;
    const int steps = (n + 2) / 2;
    for (int k = 0; k <= steps; ++k) {
        for (int r = cy; r >= top; --r)
            copy_row_part(*clip, r - y, left - x, bw, left, r);
        if (y + h >= top + bh) {
            for (int r = cy; r <= 2 * cy - top - 1; ++r) {
                copy_row_part(*clip, r - y, left - x, bw, left, r);
            }
        }
        pause_ms(static_cast<uint16_t>(delay));
        left = std::max(left - sx, x);
        top = std::max(top - sy, y);
        bw = std::min(bw + 2 * sx, w);
        bh = std::min(bh + 2 * sy, h);
    }
}
