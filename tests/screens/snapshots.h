// The program's snapshots checked against what should be on the screen: the
// demo content's pictures through a palette, and the DAC's colours.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/clip.h"
#include "platform/vga/vga.h"
#include "support/png_image.h"

namespace snapshots {

using test_support::RgbImage;

// A snapshot's colour of six-bit levels (each widened to level * 255 / 63).
inline uint32_t widened(int r, int g, int b) {
    auto w = [](int level) { return static_cast<uint32_t>((level & 63) * 255 / 63); };
    return w(r) << 16 | w(g) << 8 | w(b);
}

// The colour the DAC shows for a palette entry now.
inline uint32_t dac_rgb(int index) {
    const DacEntry e = vga_dac(index);
    return widened(e.r, e.g, e.b);
}

struct Clip256Deleter {
    void operator()(Clip256* c) const { clip256_free(c); }
};
using Picture = std::unique_ptr<Clip256, Clip256Deleter>;

inline Picture load_picture(const std::string& name) {
    return Picture(clip256_load(name.c_str()));
}

inline bool inside(const Clip256& clip, int x, int y) {
    return x >= clip.hdr.x && x < clip.hdr.x + clip.hdr.width && y >= clip.hdr.y &&
           y < clip.hdr.y + clip.hdr.height;
}

// The colour pixel (x, y) of the screen has where `clip` is shown at its
// home, through the palette of `colours`.
inline uint32_t clip_rgb(const Clip256& clip, const Clip256& colours, int x, int y) {
    const uint8_t index = clip.plane[0][(y - clip.hdr.y) * clip.hdr.width + (x - clip.hdr.x)];
    const uint8_t* level = colours.palette[index];
    return widened(level[0], level[1], level[2]);
}

// Whether the snapshot shows `clip` in its rectangle through the palette of
// `colours`; the first pixel that differs is named.
inline ::testing::AssertionResult shows(const RgbImage& shot, const Clip256& clip,
                                        const Clip256& colours) {
    if (shot.width != 320 || shot.height != 200) {
        return ::testing::AssertionFailure() << "snapshot of " << shot.width << "x" << shot.height;
    }
    for (int y = clip.hdr.y; y < clip.hdr.y + clip.hdr.height && y < 200; ++y) {
        for (int x = clip.hdr.x; x < clip.hdr.x + clip.hdr.width && x < 320; ++x) {
            if (shot.at(x, y) != clip_rgb(clip, colours, x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << shot.at(x, y)
                       << ", the picture's is " << clip_rgb(clip, colours, x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct ClipDeleter {
    void operator()(Clip* c) const { clip_free(c); }
};
using Picture16 = std::unique_ptr<Clip, ClipDeleter>;

// The colour of pixel (x, y) of the screen where the 16-colour `clip` is
// shown at its home, in its own palette.
inline uint32_t clip16_rgb(const Clip& clip, int x, int y) {
    const int offset = (y - clip.hdr.y) * clip.hdr.row_bytes + (x - clip.hdr.x) / 8;
    const int bit = 7 - (x - clip.hdr.x) % 8;
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        colour |= ((clip.plane[p][offset] >> bit) & 1) << p;
    return widened(clip.palette[colour][0], clip.palette[colour][1], clip.palette[colour][2]);
}

}  // namespace snapshots
