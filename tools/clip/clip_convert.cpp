// Indexed pictures to clip files and back.
#include "clip_convert.h"

#include <cstring>
#include <memory>

#include "pictures/clip_format.h"
#include "pictures/lzw_pack.h"
#include "pictures/rle_pack.h"

namespace {

// Fills the identification and fixed constants both clip kinds share. The 16-colour writer passes
// display kind 3 and the 256-colour writer kind 4.
void fill_header(ClipHeader& hdr, int kind, uint8_t method) {
    std::memcpy(hdr.id, CLIP_ID, 6);
    hdr.display_kind = static_cast<uint8_t>(kind);
    hdr.method = method;
    hdr.constant15 = 15;
    hdr.constant_afde = 0xAFDE;
    hdr.constant_defa = 0xDEFA;
}

// Checks that the palette and every pixel fit in four bits, then splits the pixels into four bit
// planes. Each plane is coded unless its raw-mask bit is set. The result is the header followed by
// planes 0 to 3 in order.
bool file_16(const IndexedImage& image, const ClipOptions& options, std::vector<uint8_t>& file,
             std::string& error) {
    if (image.palette.size() > 16) {
        error = "a 16-colour clip takes a palette of at most 16 entries (the picture has " +
                std::to_string(image.palette.size()) + ")";
        return false;
    }
    for (uint8_t v : image.pixels) {
        if (v >= 16) {
            error = "pixel colour " + std::to_string(v) + " is outside 16 colours";
            return false;
        }
    }
    // Width is rounded up to whole bytes: width 13 gives 2 row bytes and a header width of 16. The
    // three padding columns stay colour 0 in every plane.
    const uint32_t row_bytes = (image.width + 7) / 8;
    const uint32_t plane_size = row_bytes * image.height;
    // Plane size and padded width must both fit the 16-bit header fields, and an empty picture is
    // refused.
    if (row_bytes == 0 || image.height == 0 || plane_size > 0xFFFF || row_bytes * 8 > 0xFFFF) {
        error = "a 16-colour clip holds at most 65535 bytes per plane";
        return false;
    }
    Clip clip;
    uint8_t method = options.method == ClipMethod::raw   ? CLIP_METHOD_RAW
                     : options.method == ClipMethod::rle ? CLIP_METHOD_RLE
                                                         : CLIP_METHOD_LZW;
    fill_header(clip.hdr, 3, method);
    // The home column is rounded down to a multiple of 8, so 13 becomes 8.
    clip.hdr.x = static_cast<uint16_t>(options.home_x & ~7);  // byte columns only
    clip.hdr.y = static_cast<uint16_t>(options.home_y);
    clip.hdr.row_bytes = static_cast<uint16_t>(row_bytes);
    clip.hdr.width = static_cast<uint16_t>(row_bytes * 8);
    clip.hdr.height = static_cast<uint16_t>(image.height);
    clip.hdr.screen_width = 640;
    clip.hdr.screen_height = 480;
    clip.hdr.colour_count = 16;
    clip.hdr.palette_levels = 64;
    clip.hdr.planes = 4;
    // The raw method stores all four planes raw; with RLE or LZW only the planes in raw_planes
    // are.
    clip.hdr.raw_plane_mask =
        options.method == ClipMethod::raw ? 0x0F : static_cast<uint16_t>(options.raw_planes & 0x0F);
    for (size_t i = 0; i < image.palette.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            clip.palette[i][c] = level_to_dac(image.palette[i][c]);
    }
    // Planes: bit p of each pixel's colour, leftmost pixel in the top bit.
    std::vector<uint8_t> planes[4];
    for (auto& plane : planes)
        plane.assign(plane_size, 0);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            uint8_t v = image.pixels[size_t{y} * image.width + x];
            for (int p = 0; p < 4; ++p) {
                // A pixel of colour 5 (binary 0101) at x = 10 sets bit 0x20 of byte 1 of its row
                // in planes 0 and 2.
                if (v & (1 << p)) planes[p][y * row_bytes + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    std::vector<uint8_t> stored[4];
    for (int p = 0; p < 4; ++p) {
        if (clip.hdr.raw_plane_mask & (1 << p)) {
            stored[p] = planes[p];
        } else if (options.method == ClipMethod::rle) {
            // Each plane is coded on its own; RLE also receives the row length in bytes.
            stored[p] = rle_pack(planes[p], row_bytes);
        } else {
            stored[p] = lzw_pack(planes[p], 12, true);
        }
        // Plane lengths are 16-bit header fields, so a plane whose coded form outgrows 65535 bytes
        // is refused.
        if (stored[p].size() > 0xFFFF) {
            error = "plane " + std::to_string(p) + " takes more than 65535 bytes coded";
            return false;
        }
        clip.plane_length[p] = static_cast<uint16_t>(stored[p].size());
    }
    // The header area is zeroed, then filled; the stored planes are appended after it.
    file.assign(CLIP_HEADER_SIZE, 0);
    clip_write_header(clip, file.data());
    for (auto& plane : stored)
        file.insert(file.end(), plane.begin(), plane.end());
    return true;
}

// A 256-colour clip is one raw plane of one byte per pixel. It must hold between 1 and 65535
// pixels because its length is a 16-bit field.
bool file_256(const IndexedImage& image, const ClipOptions& options, std::vector<uint8_t>& file,
              std::string& error) {
    if (options.method != ClipMethod::raw) {
        error = "256-colour clips are stored raw only";
        return false;
    }
    const uint32_t count = image.width * image.height;
    if (count == 0 || count > 0xFFFF) {
        error = "a 256-colour clip holds at most 65535 pixels";
        return false;
    }
    auto clip = std::make_unique<Clip256>();
    fill_header(clip->hdr, 4, CLIP_METHOD_RAW);
    clip->hdr.x = static_cast<uint16_t>(options.home_x);
    clip->hdr.y = static_cast<uint16_t>(options.home_y);
    clip->hdr.width = static_cast<uint16_t>(image.width);
    clip->hdr.height = static_cast<uint16_t>(image.height);
    clip->hdr.row_bytes = static_cast<uint16_t>((image.width + 7) / 8);
    clip->hdr.screen_width = 320;
    clip->hdr.screen_height = 200;
    clip->hdr.planes = 8;
    // At most 256 palette entries are converted; a shorter palette fills only its own entries.
    for (size_t i = 0; i < image.palette.size() && i < 256; ++i) {
        for (int c = 0; c < 3; ++c)
            clip->palette[i][c] = level_to_dac(image.palette[i][c]);
    }
    clip->plane_length[0] = static_cast<uint16_t>(count);
    file.assign(CLIP256_HEADER_SIZE, 0);
    clip256_write_header(*clip, file.data());
    file.insert(file.end(), image.pixels.begin(), image.pixels.end());
    return true;
}

}  // namespace

bool clip_file_from_image(const IndexedImage& image, const ClipOptions& options,
                          std::vector<uint8_t>& file, std::string& error) {
    // Any colours value other than 256 takes the 16-colour path.
    if (options.colours == 256) return file_256(image, options, file, error);
    return file_16(image, options, file, error);
}

// Rebuilds each pixel from one bit of each of the four planes, the reverse of the split in
// file_16. The width is row_bytes * 8, so padding columns come back as pixels. All 16 palette
// entries are returned.
IndexedImage image_from_clip(const Clip& clip) {
    IndexedImage image;
    const uint32_t row_bytes = clip.hdr.row_bytes;
    image.width = row_bytes * 8;
    image.height = clip.hdr.height;
    image.pixels.assign(size_t{image.width} * image.height, 0);
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            uint8_t v = 0;
            for (int p = 0; p < 4; ++p) {
                if (clip.plane[p][y * row_bytes + x / 8] & (0x80 >> (x % 8))) v |= 1 << p;
            }
            image.pixels[size_t{y} * image.width + x] = v;
        }
    }
    image.palette.resize(16);
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < 3; ++c)
            image.palette[i][c] = level_from_dac(clip.palette[i][c]);
    }
    return image;
}

IndexedImage image_from_clip256(const Clip256& clip) {
    IndexedImage image;
    image.width = clip.hdr.width;
    image.height = clip.hdr.height;
    // Copies width * height bytes from the single plane; the palette is always returned with 256
    // entries.
    image.pixels.assign(clip.plane[0], clip.plane[0] + size_t{image.width} * image.height);
    image.palette.resize(256);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c)
            image.palette[i][c] = level_from_dac(clip.palette[i][c]);
    }
    return image;
}
