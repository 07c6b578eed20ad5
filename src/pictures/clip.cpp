// Clip files: the 16-colour and 256-colour loaders, empty clips, release.
#include "pictures/clip.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display_modes.h"
#include "library/file_layer.h"
#include "library/glib.h"
#include "library/lib_error.h"
#include "pictures/clip_format.h"
#include "pictures/lzw.h"
#include "pictures/rle.h"

namespace {

// The library member when the library holds the name, else the loose file;
// -1 after library error 4.
int open_clip_file(const char* name) {
    // glib_find leaves glib_handle standing at the member's first byte, so the header read that
    // follows starts inside the member. A name the library lacks, or a member it cannot reach
    // (length 0), falls through to the loose file.
    if (glib_handle != -1 && glib_find(name) != 0) return glib_handle;
    int handle = file_open(name, 0);
    if (handle == -1) lib_error(4, name);
    return handle;
}

// The library handle stays open for the whole run, so only a handle opened for a loose file is
// closed.
void close_clip_file(int handle) {
    if (handle != glib_handle) file_close(handle);
}

// Allocates length bytes and reads them from the absolute position.
uint8_t* read_block(int handle, uint16_t length, int32_t position) {
    // A zero-length plane still gets a 1-byte block, so a null result always means the allocation
    // failed; the read of 0 bytes then matches length 0.
    auto* block = static_cast<uint8_t*>(std::malloc(length == 0 ? 1 : length));
    if (block == nullptr) {
        std::fprintf(stderr, "Unable to malloc data\n");
        return nullptr;
    }
    // Each plane is read from its absolute position because planes are processed by size rather
    // than in file order. A failed seek or a short read frees the block and returns null.
    if (file_seek(handle, position, 0) == -1 || file_read(handle, block, length) != length) {
        std::fprintf(stderr, "Unable to read in a full pool\n");
        std::free(block);
        return nullptr;
    }
    return block;
}

// Reads a whole header; prints the loaders' messages on a short read.
bool read_header(int handle, uint8_t* bytes, int size) {
    int got = file_read(handle, bytes, static_cast<uint16_t>(size));
    // A result of 0 gets its own message; any other count, including a negative error result, is
    // reported with the count.
    if (got == 0) {
        std::fprintf(stderr, "End of file while reading header\n");
        return false;
    }
    if (got != size) {
        std::fprintf(stderr, "Error.  Unable to read in entire header.  %d\n", got);
        return false;
    }
    return true;
}

// Every plane slot is freed, whether allocated or still null, so this can end clip_load at any
// stage after the clip record exists; it also closes a loose file.
Clip* fail_clip(Clip* clip, int handle) {
    for (uint8_t*& plane : clip->plane) {
        std::free(plane);
        plane = nullptr;
    }
    std::free(clip);
    close_clip_file(handle);
    return nullptr;
}

// Decodes one coded plane into its block. A stream that would run past the
// block, ends early or carries impossible codes is cut and reported.
void decode_plane(Clip* clip, int p, const uint8_t* coded, uint16_t plane_size) {
    uint8_t* plane = clip->plane[p];
    // Capacity matches the plane_size + 2 bytes the block was allocated with. The block is
    // zero-filled, so bytes the decoder does not reach read as 0.
    size_t capacity = size_t{plane_size} + 2;
    size_t written;
    bool damaged = false;
    if (clip->hdr.method == CLIP_METHOD_LZW) {
        LzwStatus status;
        written = lzw_unpack(coded, plane, clip->plane_length[p], capacity, &status);
        if (status == LzwStatus::refused) return;  // the decoder said why
        damaged = status != LzwStatus::ok;
    } else {
        written = rle_unpack(coded, plane, clip->plane_length[p], capacity, &damaged);
    }
    // Output that is short or long is reported as damage, but the plane is kept and the load goes
    // on.
    if (damaged || written != plane_size) {
        std::fprintf(stderr, "Data plane #%d is damaged\n", p);
    }
}

}  // namespace

// Reads the 104-byte header and works out where each plane lies. Coded planes are decoded into
// plane_size blocks and raw planes are read directly, so the returned clip holds only raw planes,
// each plane_size long.
Clip* clip_load(const char* name) {
    int handle = open_clip_file(name);
    if (handle == -1) return nullptr;
    auto* clip = static_cast<Clip*>(std::calloc(1, sizeof(Clip)));
    if (clip == nullptr) {
        std::fprintf(stderr, "Error.  Unable to far malloc .ECP header\n");
        close_clip_file(handle);
        return nullptr;
    }
    uint8_t bytes[CLIP_HEADER_SIZE];
    if (!read_header(handle, bytes, CLIP_HEADER_SIZE)) return fail_clip(clip, handle);
    // After this the plane slots are null, so fail_clip below frees only blocks allocated here.
    clip_read_header(clip, bytes);
    if (!clip_id_ok(clip->hdr)) {
        std::fprintf(stderr, "Error.  Clip ID incomplete or missing\n");
        return fail_clip(clip, handle);
    }
    if (clip->hdr.method == CLIP_METHOD_CHUNKY) {
        std::fprintf(stderr, "Not ready to load CHUNKY data yet\n");
        return fail_clip(clip, handle);
    }
    if (clip->hdr.method == CLIP_METHOD_RAW_OLD) clip->hdr.method = CLIP_METHOD_RAW;
    const uint8_t method = clip->hdr.method;
    // For a 640 x 350 clip this is 640 * 350 / 8 = 28000 bytes per plane.
    const auto plane_size = static_cast<uint16_t>(uint32_t{clip->hdr.width} * clip->hdr.height / 8);

    // File positions of the planes, and the order to process them in: by
    // stored length, largest first (among equal lengths the higher plane).
    int32_t position[4];
    int order[4];
    int ordered = 0;
    for (int p = 0; p < 4; ++p) {
        if (method == CLIP_METHOD_RAW) clip->plane_length[p] = plane_size;
        // Planes lie back to back right after the header. For a loose file with stored lengths
        // 100, 300, 100, 200 the positions are 104, 204, 504, 604. A raw plane takes plane_size as
        // its length, set just above before it is used.
        position[p] =
            p == 0 ? file_seek(handle, 0, 1) : position[p - 1] + clip->plane_length[p - 1];
        int at = 0;
        // Insertion stops at the first entry that is not strictly longer, so a later plane goes
        // ahead of earlier equal ones. Lengths 100, 300, 100, 200 give the order 1, 3, 2, 0.
        while (at < ordered && clip->plane_length[order[at]] > clip->plane_length[p])
            ++at;
        for (int k = ordered; k > at; --k)
            order[k] = order[k - 1];
        order[at] = p;
        ++ordered;
    }
    // Only the first position is checked, because the others are derived from it; file_seek gives
    // -1 when the current position cannot be found.
    if (position[0] == -1) {
        std::fprintf(stderr, "Unable to read in data plane #%d\n", 0);
        return fail_clip(clip, handle);
    }
    if (method == CLIP_METHOD_RAW) {
        // Marking all four planes raw skips the decoding pass below, so the raw pass reads every
        // plane with plane_size bytes.
        clip->hdr.raw_plane_mask |= 0x0F;
    } else if (method != CLIP_METHOD_RLE && method != CLIP_METHOD_LZW) {
        std::fprintf(stderr, "Unknown storage method!\n");
        return fail_clip(clip, handle);
    }
    // Rows are drawn row_bytes at a time: a header whose rows do not fit its
    // planes would make the display read past them.
    if (uint32_t{clip->hdr.row_bytes} * clip->hdr.height > plane_size) {
        std::fprintf(stderr, "Error.  Clip size does not match its rows\n");
        return fail_clip(clip, handle);
    }
    const uint16_t mask = clip->hdr.raw_plane_mask;
    if (method != CLIP_METHOD_RAW) {
        // Every decode target is allocated before any coded plane is read; a failure frees those
        // already made through fail_clip.
        for (int p : order) {
            if (mask & (1u << p)) continue;
            clip->plane[p] = static_cast<uint8_t*>(std::calloc(size_t{plane_size} + 2, 1));
            if (clip->plane[p] == nullptr) return fail_clip(clip, handle);
        }
        for (int p : order) {
            if (mask & (1u << p)) continue;
            // The coded block is as long as the stored length from the header and is read from the
            // plane's own position.
            uint8_t* coded = read_block(handle, clip->plane_length[p], position[p]);
            if (coded == nullptr) {
                std::fprintf(stderr, "Unable to read in data plane #%d\n", p);
                return fail_clip(clip, handle);
            }
            decode_plane(clip, p, coded, plane_size);
            // From here on the plane's length is its decoded size, the same as a raw plane's.
            clip->plane_length[p] = plane_size;
            std::free(coded);
        }
    }
    for (int p : order) {
        if (!(mask & (1u << p))) continue;
        // A raw plane is as long as it says; a short one is filled up with 0
        // so that the clip never shows bytes from outside its block.
        uint16_t stored = clip->plane_length[p];
        uint8_t* block = read_block(handle, stored, position[p]);
        if (block == nullptr) {
            std::fprintf(stderr, "Unable to read in data plane #%d\n", p);
            return fail_clip(clip, handle);
        }
        // Example: a raw plane stored as 20000 bytes of a 28000-byte plane becomes a zeroed
        // 28000-byte block that starts with those 20000 bytes.
        if (stored < plane_size) {
            auto* full = static_cast<uint8_t*>(std::calloc(plane_size, 1));
            if (full == nullptr) {
                std::free(block);
                return fail_clip(clip, handle);
            }
            std::memcpy(full, block, stored);
            std::free(block);
            block = full;
            std::fprintf(stderr, "Data plane #%d is damaged\n", p);
        }
        clip->plane[p] = block;
        clip->plane_length[p] = plane_size;
    }
    // Every plane is now decoded or raw, so a loaded clip always reports the raw method.
    clip->hdr.method = CLIP_METHOD_RAW;
    close_clip_file(handle);
    return clip;
}

// Reads the 848-byte header, then width x height pixel bytes straight after it into block 0. The
// plane lengths from the header are replaced.
Clip256* clip256_load(const char* name) {
    int handle = open_clip_file(name);
    if (handle == -1) return nullptr;
    auto* clip = static_cast<Clip256*>(std::calloc(1, sizeof(Clip256)));
    if (clip == nullptr) {
        std::fprintf(stderr, "Error.  Unable to far malloc .ECP header\n");
        close_clip_file(handle);
        return nullptr;
    }
    auto fail = [&]() -> Clip256* {
        std::free(clip);
        close_clip_file(handle);
        return nullptr;
    };
    auto* bytes = static_cast<uint8_t*>(std::malloc(CLIP256_HEADER_SIZE));
    if (bytes == nullptr) {
        std::fprintf(stderr, "Error.  Unable to far malloc .ECP header\n");
        return fail();
    }
    bool ok = read_header(handle, bytes, CLIP256_HEADER_SIZE);
    // The header is parsed only after a full read; the byte buffer is freed on both paths.
    if (ok) clip256_read_header(clip, bytes);
    std::free(bytes);
    if (!ok) return fail();
    if (!clip_id_ok(clip->hdr)) {
        std::fprintf(stderr, "Error.  Clip ID incomplete or missing\n");
        return fail();
    }
    // One block of at most 65535 pixels; a larger picture cannot be held.
    const uint32_t pixel_count = uint32_t{clip->hdr.width} * clip->hdr.height;
    // Example: 320 x 200 = 64000 pixels fit, while 256 x 256 = 65536 are refused.
    if (pixel_count > 0xFFFF) {
        std::fprintf(stderr, "Error.  Clip size does not match its rows\n");
        return fail();
    }
    const auto n = static_cast<uint16_t>(pixel_count);
    auto* pixels = static_cast<uint8_t*>(std::malloc(n == 0 ? 1 : n));
    if (pixels == nullptr) {
        std::fprintf(stderr, "Unable to malloc data\n");
        return fail();
    }
    if (file_read(handle, pixels, n) != n) {
        std::fprintf(stderr, "Unable to read in a full pool\n");
        std::free(pixels);
        return fail();
    }
    clip->plane[0] = pixels;
    clip->plane_length[0] = n;
    // Blocks 1 to 7 stay empty, so clip256_free releases only block 0 of a loaded clip.
    for (int p = 1; p < 8; ++p) {
        clip->plane[p] = nullptr;
        clip->plane_length[p] = 0;
    }
    clip->hdr.method = CLIP_METHOD_RAW;
    close_clip_file(handle);
    return clip;
}

// Frees all four plane slots; free accepts null, so a clip with missing planes is released as
// well.
int clip_free(Clip* clip) {
    if (clip == nullptr) return 0;
    for (uint8_t* plane : clip->plane)
        std::free(plane);
    std::free(clip);
    return 0;
}

// Frees all eight slots, which covers both a loaded clip (block 0 only) and one from clip256_new
// (all eight).
int clip256_free(Clip256* clip) {
    if (clip == nullptr) return 0;
    for (uint8_t* plane : clip->plane)
        std::free(plane);
    std::free(clip);
    return 0;
}

namespace {

// Header fields common to both empty clips.
void init_empty(ClipHeader& hdr, int kind, int x, int y, int w, int h) {
    // The id is set so that clip_id_ok accepts the empty clip.
    std::memcpy(hdr.id, CLIP_ID, 6);
    hdr.display_kind = static_cast<uint8_t>(kind);
    hdr.method = CLIP_METHOD_RAW;
    // x is rounded down to a multiple of 8, and row_bytes covers the columns from there to x + w -
    // 1. Example: x = 13, w = 20 gives x = 8, row_bytes = (5 + 20 + 7) / 8 = 4 and width 32, so
    // columns 8..39 hold 13..32.
    hdr.x = static_cast<uint16_t>(x & ~7);
    hdr.y = static_cast<uint16_t>(y);
    hdr.row_bytes = static_cast<uint16_t>(((x & 7) + w + 7) / 8);
    hdr.width = static_cast<uint16_t>(8 * hdr.row_bytes);
    hdr.height = static_cast<uint16_t>(h);
    // These fixed values are set so that a clip written by clip_write_header carries them; loading
    // checks only the id.
    hdr.constant15 = 15;
    hdr.constant_afde = 0xAFDE;
    hdr.constant_defa = 0xDEFA;
    hdr.raw_plane_mask = 0;
}

// Gives every palette entry the bytes 'R', 'G', 'B' and every plane a zeroed block of row_bytes x
// height bytes, with 1 byte when that size is zero. On failure the blocks already made are freed
// and their slots set back to null, so the caller frees only the record.
template <int C, int P>
bool alloc_planes(uint8_t (&palette)[C][3], uint16_t (&lengths)[P], uint8_t* (&planes)[P],
                  const ClipHeader& hdr) {
    for (auto& entry : palette) {
        entry[0] = 'R';
        entry[1] = 'G';
        entry[2] = 'B';
    }
    const auto size = static_cast<uint16_t>(hdr.row_bytes * hdr.height);
    for (int p = 0; p < P; ++p) {
        lengths[p] = size;
        planes[p] = static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
        if (planes[p] == nullptr) {
            for (int q = 0; q < p; ++q) {
                std::free(planes[q]);
                planes[q] = nullptr;
            }
            return false;
        }
    }
    return true;
}

}  // namespace

Clip* clip_new(int kind, int x, int y, int w, int h) {
    auto* clip = static_cast<Clip*>(std::calloc(1, sizeof(Clip)));
    if (clip == nullptr) {
        std::fprintf(stderr, "Unable to allocate space for header\n");
        return nullptr;
    }
    init_empty(clip->hdr, kind, x, y, w, h);
    clip->hdr.screen_width = 640;
    // Display kind 2 gets 350 rows; every other kind gets 480.
    clip->hdr.screen_height = kind == 2 ? 350 : 480;
    clip->hdr.colour_count = 16;
    clip->hdr.palette_levels = 64;
    clip->hdr.planes = 4;
    if (!alloc_planes(clip->palette, clip->plane_length, clip->plane, clip->hdr)) {
        std::free(clip);
        return nullptr;
    }
    return clip;
}

Clip256* clip256_new(int kind, int x, int y, int w, int h) {
    auto* clip = static_cast<Clip256*>(std::calloc(1, sizeof(Clip256)));
    if (clip == nullptr) {
        std::fprintf(stderr, "Unable to allocate space for header\n");
        return nullptr;
    }
    init_empty(clip->hdr, kind, x, y, w, h);
    clip->hdr.screen_width = 320;
    clip->hdr.screen_height = 200;
    clip->hdr.colour_count = 0;
    clip->hdr.palette_levels = 0;
    clip->hdr.planes = 8;
    // Eight blocks of row_bytes x height bytes each are made here, while a loaded 256-colour clip
    // uses block 0 only.
    if (!alloc_planes(clip->palette, clip->plane_length, clip->plane, clip->hdr)) {
        std::free(clip);
        return nullptr;
    }
    return clip;
}

// A clip passes only if it has the CLIP id, rows no wider than g_row_bytes and all four plane
// blocks.
int clip_is_valid(const Clip* clip) {
    // No wider than a screen row of the planar display.
    if (clip == nullptr || !clip_id_ok(clip->hdr) ||
        clip->hdr.row_bytes > static_cast<uint16_t>(g_row_bytes)) {
        return 0;
    }
    for (const uint8_t* plane : clip->plane) {
        if (plane == nullptr) return 0;
    }
    return 1;
}

// The set shares the clip's blocks instead of copying them, so it must not be used after
// clip_free.
void clip_plane_set(PlaneSet* set, const Clip* clip) {
    set->row_bytes = clip->hdr.row_bytes;
    set->height = clip->hdr.height;
    for (int p = 0; p < 4; ++p)
        set->plane[p] = clip->plane[p];
}

// The target takes the clip's home column, row and width. Lengths are copied as recorded, which is
// plane_size for a loaded clip.
PlacedPlanes clip_placed_planes(const Clip* clip) {
    PlacedPlanes target;
    target.x = clip->hdr.x;
    target.y = clip->hdr.y;
    target.width = clip->hdr.width;
    clip_plane_set(&target.set, clip);
    for (int p = 0; p < 4; ++p)
        target.length[p] = clip->plane_length[p];
    return target;
}
