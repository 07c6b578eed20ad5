// Byte-level form of clip headers, shared by the loaders and the clip tool.
#pragma once
#include <cstdint>

#include "pictures/clip.h"

// Decode / encode the 32 common header bytes.
void clip_header_read(ClipHeader* hdr, const uint8_t* bytes);
void clip_header_write(const ClipHeader& hdr, uint8_t* bytes);

// Whole headers: 104 bytes for Clip, 848 for Clip256. Plane pointers are not
// part of a file; the writers put zeros in their slots.
void clip_read_header(Clip* clip, const uint8_t* bytes);
void clip_write_header(const Clip& clip, uint8_t* bytes);
void clip256_read_header(Clip256* clip, const uint8_t* bytes);
void clip256_write_header(const Clip256& clip, uint8_t* bytes);

// True when the six identification bytes are 07h "CLIP" 1Ah.
bool clip_id_ok(const ClipHeader& hdr);
