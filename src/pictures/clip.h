// Clip pictures: the 16-colour planar clip and the 256-colour clip, their
// loaders, empty clips for capture, release, validity and the plane-set view.
//
// The records keep the fields of the file header in file order; the loaders
// fill them byte by byte (little-endian), never by casting. In a loaded clip
// the plane pointer slots hold the plane blocks the clip owns.
#pragma once
#include <cstdint>

#include "display/plane_set.h"

constexpr int CLIP_HEADER_SIZE = 104;     // 16 colours, 4 planes
constexpr int CLIP256_HEADER_SIZE = 848;  // 256 colours, 8 blocks

// Storage methods (header byte 7).
constexpr uint8_t CLIP_METHOD_RAW = 0x44;      // 'D': planes raw
constexpr uint8_t CLIP_METHOD_RAW_OLD = 0x01;  // read as 'D'
constexpr uint8_t CLIP_METHOD_RLE = 0x43;      // 'C': run-length planes
constexpr uint8_t CLIP_METHOD_LZW = 0x5A;      // 'Z': LZW planes
constexpr uint8_t CLIP_METHOD_CHUNKY = 0x45;   // 'E': byte per pixel (refused)

// The six identification bytes: 07h "CLIP" 1Ah.
constexpr uint8_t CLIP_ID[6] = {0x07, 'C', 'L', 'I', 'P', 0x1A};

// Header fields shared by both clip kinds (file offsets 0..31).
struct ClipHeader {
    uint8_t id[6] = {};           // 0: 07h "CLIP" 1Ah
    uint8_t display_kind = 0;     // 6: kind the clip was made for (not read)
    uint8_t method = 0;           // 7: storage method; 44h once loaded
    uint16_t x = 0;               // 8: home column (multiple of 8 for 16 colours)
    uint16_t y = 0;               // 10: home row
    uint16_t width = 0;           // 12: pixels (8 x row_bytes for 16 colours)
    uint16_t height = 0;          // 14: rows
    uint16_t row_bytes = 0;       // 16: bytes per row of one plane
    uint16_t screen_width = 0;    // 18
    uint16_t screen_height = 0;   // 20
    uint8_t colour_count = 0;     // 22
    uint8_t palette_levels = 0;   // 23
    uint8_t planes = 0;           // 24
    uint8_t constant15 = 0;       // 25: 15
    uint16_t constant_afde = 0;   // 26: AFDEh
    uint16_t constant_defa = 0;   // 28: DEFAh
    uint16_t raw_plane_mask = 0;  // 30: bit p set = plane p stored raw
};

// 16-colour clip: header, 16 palette entries, 4 plane lengths, 4 planes.
struct Clip {
    ClipHeader hdr;
    uint8_t palette[16][3] = {};    // 32: red, green, blue levels 0..63
    uint16_t plane_length[4] = {};  // 80
    uint8_t* plane[4] = {};         // 88: plane blocks (owned)
};

// 256-colour clip: header, 256 palette entries, 8 lengths, 8 blocks. A loaded
// clip keeps all its pixels in block 0 (width x height bytes, rows top down).
struct Clip256 {
    ClipHeader hdr;
    uint8_t palette[256][3] = {};   // 32
    uint16_t plane_length[8] = {};  // 800
    uint8_t* plane[8] = {};         // 816
};

// Loaders: from the open library when it holds the name, else the loose file.
// Null on failure (message on standard error, or library error 4).
Clip* clip_load(const char* name);
Clip256* clip256_load(const char* name);

// Release a clip and the blocks it owns; null is accepted. Result 0.
int clip_free(Clip* clip);
int clip256_free(Clip256* clip);

// Empty clips covering a screen rectangle, as capture buffers; null on failure.
Clip* clip_new(int kind, int x, int y, int w, int h);
Clip256* clip256_new(int kind, int x, int y, int w, int h);

// 1 when the clip can be shown by the display effects, else 0.
int clip_is_valid(const Clip* clip);

// The clip's planes as a plane set.
void clip_plane_set(PlaneSet* set, const Clip* clip);
// The clip's planes placed at its home position, as a drawing target.
PlacedPlanes clip_placed_planes(const Clip* clip);
