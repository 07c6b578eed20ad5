// Helpers for the tests that draw on the software VGA: mode set-up, pixel
// reads from the planes and the linear buffer, filled test screens.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "platform/vga/vga.h"
#include "support/pc_reset.h"

namespace planar_test {

// A fresh PC with its VGA detected, in display kind 3 (mode 12h).
inline void planar_mode() {
    test_support::reset_pc();
    detect_adapters();
    set_display_kind(kDisplayVga16);
}

// The same in display kind 4 (mode 13h).
inline void linear_mode() {
    test_support::reset_pc();
    detect_adapters();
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

inline uint8_t linear_pixel(int x, int y) {
    return vga_linear()[y * 320 + x];
}

}  // namespace planar_test
