// Indexed PNG pictures for the clip tool.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;                  // one palette index per pixel
    std::vector<std::array<uint8_t, 3>> palette;  // 8-bit levels
};

// Reads an indexed PNG (bit depth 1, 2, 4 or 8). On failure returns false
// with a message in error.
bool png_read_indexed(const std::string& path, IndexedImage& image, std::string& error);
// Writes an 8-bit indexed PNG.
bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string& error);
