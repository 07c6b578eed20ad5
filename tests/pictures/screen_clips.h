// Clips with a known picture for the tests that show them on the software
// VGA, and checks that the screen shows them.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "display/planar_support.h"
#include "pictures/clip.h"

namespace planar_test {

// The picture the test clips carry: a colour for every (column, row) of the
// clip that differs between neighbours in both directions.
inline int clip_colour(int cx, int cy) {
    return (cx * 7 + cy * 3 + (cx >> 3) * 5) & 15;
}

struct ClipDeleter {
    void operator()(Clip* c) const { clip_free(c); }
};
using ClipPtr = std::unique_ptr<Clip, ClipDeleter>;

// A 16-colour clip at home (x, y) of w x h pixels holding clip_colour.
inline ClipPtr make_clip(int x, int y, int w, int h) {
    ClipPtr clip(clip_new(kDisplayVga16, x, y, w, h));
    if (!clip) return clip;
    const int n = clip->hdr.row_bytes;
    for (int p = 0; p < 4; ++p)
        std::memset(clip->plane[p], 0, static_cast<size_t>(n) * h);
    for (int cy = 0; cy < h; ++cy) {
        for (int cx = 0; cx < 8 * n; ++cx) {
            const int colour = clip_colour(cx, cy);
            for (int p = 0; p < 4; ++p) {
                if (colour & (1 << p)) clip->plane[p][cy * n + cx / 8] |= 0x80 >> (cx % 8);
            }
        }
    }
    return clip;
}

// True when the screen rectangle with top-left (x, y) shows the clip's window
// of w x h pixels from its column sx, row sy.
inline bool screen_shows_clip(int x, int y, int w, int h, int sx = 0, int sy = 0) {
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (pixel(x + c, y + r) != clip_colour(sx + c, sy + r)) return false;
        }
    }
    return true;
}

// A 256-colour clip record owning its pixel block (rows of w bytes).
struct TestClip256 {
    Clip256 clip;
    std::vector<uint8_t> pixels;
};
inline uint8_t clip256_colour(int cx, int cy) {
    return static_cast<uint8_t>(1 + (cx * 13 + cy * 7) % 250);
}
inline std::unique_ptr<TestClip256> make_clip256(int x, int y, int w, int h) {
    auto t = std::make_unique<TestClip256>();
    std::memcpy(t->clip.hdr.id, CLIP_ID, sizeof CLIP_ID);
    t->clip.hdr.display_kind = kDisplayVga256;
    t->clip.hdr.method = CLIP_METHOD_RAW;
    t->clip.hdr.x = static_cast<uint16_t>(x);
    t->clip.hdr.y = static_cast<uint16_t>(y);
    t->clip.hdr.width = static_cast<uint16_t>(w);
    t->clip.hdr.height = static_cast<uint16_t>(h);
    t->pixels.resize(static_cast<size_t>(w) * h);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c)
            t->pixels[r * w + c] = clip256_colour(c, r);
    }
    t->clip.plane[0] = t->pixels.data();
    t->clip.plane_length[0] = static_cast<uint16_t>(t->pixels.size());
    return t;
}

}  // namespace planar_test
