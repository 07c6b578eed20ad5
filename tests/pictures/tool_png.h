// Indexed PNG files for the tool tests, written and read with libpng.
#pragma once
#include <png.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace tool_png {

// A decoded indexed image: pixels are row-major, with width × height entries that index into
// palette. The defaulted == compares all four members, so a test can check a write-then-read round
// trip with one comparison.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;  // one index per pixel
    std::vector<std::array<uint8_t, 3>> palette;
    bool operator==(const Picture&) const = default;
};

// Writes an indexed PNG of the given bit depth, or (colour_type RGB) a
// true-colour one that the tools must refuse.
inline bool write(const std::string& path, const Picture& pic, int depth = 8,
                  int colour_type = PNG_COLOR_TYPE_PALETTE) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Converted to libpng's png_color layout. It reaches the file only for palette images; the RGB
    // path reads pic.palette directly.
    std::vector<png_color> plte;
    for (auto& c : pic.palette)
        plte.push_back({c[0], c[1], c[2]});
    // All vectors are built before setjmp, so a libpng error that jumps back never skips the
    // destructor of an object created after the jump point.
    std::vector<std::vector<uint8_t>> rows(pic.height);
    for (uint32_t y = 0; y < pic.height; ++y) {
        if (colour_type == PNG_COLOR_TYPE_RGB) {
            for (uint32_t x = 0; x < pic.width; ++x) {
                // True-colour rows hold three bytes per pixel, taken from the palette entry of its
                // index; width 2 gives a 6-byte row.
                auto& c = pic.palette[pic.pixels[y * pic.width + x]];
                rows[y].insert(rows[y].end(), c.begin(), c.end());
            }
        } else {
            // Indexed rows hold one index byte per pixel, from pixels[y*width] up to
            // pixels[(y+1)*width].
            rows[y].assign(pic.pixels.begin() + y * pic.width,
                           pic.pixels.begin() + (y + 1) * pic.width);
        }
    }
    // libpng reports errors by longjmp back to this point; the handler frees both structures,
    // closes the file and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, pic.width, pic.height, depth, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    }
    png_write_info(png, info);
    // Rows hold one index per byte. Below depth 8, packing has libpng squeeze several indices into
    // each file byte; depth 2, for example, puts four pixels in a byte.
    if (depth < 8) png_set_packing(png);
    for (auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Returns false for a missing file, a libpng error or any colour type but palette, so a
// true-colour file made by write is refused.
inline bool read(const std::string& path, Picture& pic) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    // Packing expands sub-byte depths to one index per byte, and png_read_update_info makes the
    // row size match, so each row fills exactly width bytes of pixels.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    pic.width = png_get_image_width(png, info);
    pic.height = png_get_image_height(png, info);
    pic.pixels.assign(pic.width * pic.height, 0);
    for (uint32_t y = 0; y < pic.height; ++y)
        png_read_row(png, pic.pixels.data() + y * pic.width, nullptr);
    png_colorp plte;
    int n = 0;
    // n starts at 0, so with no PLTE chunk the palette is left empty.
    png_get_PLTE(png, info, &plte, &n);
    pic.palette.clear();
    for (int i = 0; i < n; ++i)
        pic.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

// A palette whose levels come from 6-bit DAC levels (v * 255 / 63), so a
// trip through a clip keeps them exactly.
inline std::vector<std::array<uint8_t, 3>> dac_palette(int n) {
    std::vector<std::array<uint8_t, 3>> p;
    for (int i = 0; i < n; ++i) {
        // Reduces any int into 0..63 first; the extra +64 handles negatives (−1 becomes 63). The
        // result is then scaled to 0..255: level(63) = 255 and level(3) = 765/63 = 12.
        auto level = [](int v) { return static_cast<uint8_t>((((v % 64) + 64) % 64) * 255 / 63); };
        // Entry 0 is {level(0), level(63), level(3)} = {0, 255, 12}.
        p.push_back({level(i * 5), level(63 - i), level(i * 11 + 3)});
    }
    return p;
}

}  // namespace tool_png
