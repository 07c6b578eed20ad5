// PNG pictures read as 0xRRGGBB pixels: the program's snapshots and the
// tools' output, compared pixel by pixel.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // rows top to bottom, 0xRRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return pixels.empty(); }
};

// The picture, or an empty one when the file cannot be read as a PNG.
inline RgbImage read_png(const std::string& path) {
    RgbImage out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        out.pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return out;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between two
// pictures of one size.
inline int pixels_changed(const RgbImage& a, const RgbImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            n += a.at(x, y) != b.at(x, y);
    }
    return n;
}

}  // namespace test_support
