// Helpers for the tests that draw on the software VGA: mode set-up, pixel
// reads from the planes and the linear buffer, filled test screens and
// clips with a known picture.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "pictures/clip.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"

namespace planar_test {

// Display kind 3 (mode 12h) on a VGA, screen cleared, keyboard empty.
inline void planar_mode() {
    vga_reset();
    keyboard_clear();
    g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
    init_display_kind(kDisplayUnknown);
    set_display_kind(kDisplayVga16);
}

// Display kind 4 (mode 13h).
inline void linear_mode() {
    vga_reset();
    keyboard_clear();
    g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
    init_display_kind(kDisplayUnknown);
    set_display_kind(kDisplayVga256);
}

// Colour number of pixel (x, y) of the planar frame buffer (rows up to 818).
inline int pixel(int x, int y) {
    const int offset = y * 80 + x / 8;
    const int bit = 7 - x % 8;
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        colour |= ((vga_plane(p)[offset] >> bit) & 1) << p;
    return colour;
}

// Sets a pixel directly in the planes (test set-up only).
inline void poke_pixel(int x, int y, int colour) {
    const int offset = y * 80 + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
        if (colour & (1 << p)) {
            vga_plane(p)[offset] |= bit;
        } else {
            vga_plane(p)[offset] &= static_cast<uint8_t>(~bit);
        }
    }
}

// Deterministic noise in all four planes (every byte, also off-screen).
inline void noise_planes(uint32_t seed) {
    for (int p = 0; p < 4; ++p) {
        for (auto& b : vga_plane(p)) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<uint8_t>(seed >> 16);
        }
    }
}

using Planes = std::array<std::vector<uint8_t>, 4>;
inline Planes planes_copy() {
    Planes out;
    for (int p = 0; p < 4; ++p)
        out[p].assign(vga_plane(p).begin(), vga_plane(p).end());
    return out;
}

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

// Number of plane bytes that differ from `before` in rows [first, last],
// leaving out the rectangle of byte columns [bx0, bx1) and rows [ry0, ry1).
inline int changed_outside(const Planes& before, int first, int last, int bx0 = 0, int bx1 = 0,
                           int ry0 = 0, int ry1 = 0) {
    int changed = 0;
    for (int p = 0; p < 4; ++p) {
        for (int row = first; row <= last; ++row) {
            for (int b = 0; b < 80; ++b) {
                if (row >= ry0 && row < ry1 && b >= bx0 && b < bx1) continue;
                const int offset = row * 80 + b;
                if (vga_plane(p)[offset] != before[p][offset]) ++changed;
            }
        }
    }
    return changed;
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

inline uint8_t linear_pixel(int x, int y) {
    return vga_linear()[y * 320 + x];
}

}  // namespace planar_test
