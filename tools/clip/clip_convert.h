// Conversions between indexed pictures and clip files for the clip tool.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/clip.h"
#include "png_io.h"

enum class ClipMethod { raw, rle, lzw };

struct ClipOptions {
    int colours = 16;  // 16 or 256
    ClipMethod method = ClipMethod::raw;
    uint16_t raw_planes = 0;  // planes stored raw with rle or lzw
    int home_x = 0;
    int home_y = 0;
};

// Palette levels: 8-bit to the DAC's 6 bits, rounded to the nearest level,
// and back as v * 255 / 63; the pair is exact for levels that came from 6 bits.
inline uint8_t level_to_dac(uint8_t v) {
    return static_cast<uint8_t>((v * 63 + 127) / 255);
}
inline uint8_t level_from_dac(uint8_t v) {
    return static_cast<uint8_t>((v & 63) * 255 / 63);
}

// Builds the bytes of a clip file; false with a message when the picture
// does not fit the format.
bool clip_file_from_image(const IndexedImage& image, const ClipOptions& options,
                          std::vector<uint8_t>& file, std::string& error);
// The picture of a loaded clip (width = the clip's width).
IndexedImage image_from_clip(const Clip& clip);
IndexedImage image_from_clip256(const Clip256& clip);
