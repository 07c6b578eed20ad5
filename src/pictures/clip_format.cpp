// Clip headers byte by byte, little-endian.
#include "pictures/clip_format.h"

#include <cstring>

#include "platform/bytes/little_endian.h"

namespace {

// The palette starts at byte 32 with 3 bytes per entry, followed by the lengths and then 4 bytes
// per pointer slot. For 16 colours and 4 planes that is 32..79, 80..87 and 88..103, 104 bytes in
// all; for 256 and 8 it is 32..799, 800..815 and 816..847.
template <int C, int P>
void read_tail(uint8_t (&palette)[C][3], uint16_t (&lengths)[P], uint8_t* (&planes)[P],
               const uint8_t* bytes) {
    std::memcpy(palette, bytes + 32, 3 * C);
    for (int p = 0; p < P; ++p) {
        lengths[p] = le16(bytes + 32 + 3 * C + 2 * p);
        planes[p] = nullptr;  // pointer slots in a file mean nothing
    }
}

template <int C, int P>
void write_tail(const uint8_t (&palette)[C][3], const uint16_t (&lengths)[P], uint8_t* bytes) {
    std::memcpy(bytes + 32, palette, 3 * C);
    for (int p = 0; p < P; ++p)
        put_le16(bytes + 32 + 3 * C + 2 * p, lengths[p]);
    // The pointer area is written as zeros, so no memory addresses go into the file.
    std::memset(bytes + 32 + 3 * C + 2 * P, 0, 4 * P);
}

}  // namespace

// Fields are copied from fixed offsets with no checks; the callers test the id with clip_id_ok.
void clip_header_read(ClipHeader* hdr, const uint8_t* b) {
    std::memcpy(hdr->id, b, 6);
    hdr->display_kind = b[6];
    hdr->method = b[7];
    hdr->x = le16(b + 8);
    hdr->y = le16(b + 10);
    hdr->width = le16(b + 12);
    hdr->height = le16(b + 14);
    hdr->row_bytes = le16(b + 16);
    hdr->screen_width = le16(b + 18);
    hdr->screen_height = le16(b + 20);
    hdr->colour_count = b[22];
    hdr->palette_levels = b[23];
    hdr->planes = b[24];
    hdr->constant15 = b[25];
    hdr->constant_afde = le16(b + 26);
    hdr->constant_defa = le16(b + 28);
    hdr->raw_plane_mask = le16(b + 30);
}

// Mirrors clip_header_read exactly, offset for offset.
void clip_header_write(const ClipHeader& hdr, uint8_t* b) {
    std::memcpy(b, hdr.id, 6);
    b[6] = hdr.display_kind;
    b[7] = hdr.method;
    put_le16(b + 8, hdr.x);
    put_le16(b + 10, hdr.y);
    put_le16(b + 12, hdr.width);
    put_le16(b + 14, hdr.height);
    put_le16(b + 16, hdr.row_bytes);
    put_le16(b + 18, hdr.screen_width);
    put_le16(b + 20, hdr.screen_height);
    b[22] = hdr.colour_count;
    b[23] = hdr.palette_levels;
    b[24] = hdr.planes;
    b[25] = hdr.constant15;
    put_le16(b + 26, hdr.constant_afde);
    put_le16(b + 28, hdr.constant_defa);
    put_le16(b + 30, hdr.raw_plane_mask);
}

// A 16-colour header is the shared 32 bytes followed by the tail for 16 colours and 4 planes.
void clip_read_header(Clip* clip, const uint8_t* bytes) {
    clip_header_read(&clip->hdr, bytes);
    read_tail(clip->palette, clip->plane_length, clip->plane, bytes);
}

void clip_write_header(const Clip& clip, uint8_t* bytes) {
    clip_header_write(clip.hdr, bytes);
    write_tail(clip.palette, clip.plane_length, bytes);
}

// A 256-colour header is the same 32 bytes followed by the tail for 256 colours and 8 blocks.
void clip256_read_header(Clip256* clip, const uint8_t* bytes) {
    clip_header_read(&clip->hdr, bytes);
    read_tail(clip->palette, clip->plane_length, clip->plane, bytes);
}

void clip256_write_header(const Clip256& clip, uint8_t* bytes) {
    clip_header_write(clip.hdr, bytes);
    write_tail(clip.palette, clip.plane_length, bytes);
}

// Only the six id bytes are compared; the method and the constant fields are not checked here.
bool clip_id_ok(const ClipHeader& hdr) {
    return std::memcmp(hdr.id, CLIP_ID, 6) == 0;
}
