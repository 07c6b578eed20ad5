// LZW decoder for streams of the Unix compress program, up to 12-bit codes.
//
// Reading follows the compressor's packing exactly: codes in groups of as
// many bytes as the current width, a new group whenever the width grows or a
// clear code arrives (the rest of the old group is skipped). With 9-bit
// streams the width still moves to 10 bits once the table is full, as
// compress 4.0 always did, so that rule is kept here.
//
// The string table holds, for every code, where its string was first written
// in the destination and its length: a code then costs one copy of earlier
// output instead of a walk down a prefix chain.
#include "pictures/lzw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kClear = 256;
constexpr int kInitBits = 9;

struct Entry {
    size_t pos;    // where the string starts in the destination
    uint32_t len;  // its length
};

// Bit reader over one stream: groups of n_bits bytes, codes LSB first.
struct Reader {
    const uint8_t* next_group;
    const uint8_t* end;
    const uint8_t* group = nullptr;
    size_t offset = 0;     // bit offset into the group
    size_t size_bits = 0;  // usable bits of the group
    int n_bits = kInitBits;
    uint32_t maxcode = (1u << kInitBits) - 1;
    uint32_t maxmaxcode = 0;
    int maxbits = 0;
    bool clear_flag = false;
};

inline int32_t read_code(Reader& r, uint32_t free_ent) {
    if (r.clear_flag || r.offset >= r.size_bits || free_ent > r.maxcode) {
        if (free_ent > r.maxcode) {
            ++r.n_bits;
            r.maxcode = r.n_bits == r.maxbits ? r.maxmaxcode : (1u << r.n_bits) - 1;
        }
        if (r.clear_flag) {
            r.n_bits = kInitBits;
            r.maxcode = (1u << kInitBits) - 1;
            r.clear_flag = false;
        }
        size_t avail = static_cast<size_t>(r.end - r.next_group);
        size_t k = avail < static_cast<size_t>(r.n_bits) ? avail : static_cast<size_t>(r.n_bits);
        // A group too short to hold one whole code ends the input.
        if (k * 8 < static_cast<size_t>(r.n_bits)) return -1;
        r.group = r.next_group;
        r.next_group += k;
        r.offset = 0;
        r.size_bits = k * 8 - static_cast<size_t>(r.n_bits - 1);
    }
    const uint8_t* p = r.group + (r.offset >> 3);
    unsigned shift = r.offset & 7;
    uint32_t v = p[0] | (static_cast<uint32_t>(p[1]) << 8);
    if (shift + r.n_bits > 16) v |= static_cast<uint32_t>(p[2]) << 16;
    r.offset += r.n_bits;
    return static_cast<int32_t>((v >> shift) & ((1u << r.n_bits) - 1));
}

// Forward copy of len bytes from dst + pos to dst + w (pos < w; the regions
// may overlap when the string repeats its own start).
inline void copy_run(uint8_t* dst, size_t w, size_t pos, size_t len, size_t cap) {
    uint8_t* d = dst + w;
    const uint8_t* s = dst + pos;
    if (w - pos >= 8 && w + len + 7 <= cap) {
        // Eight bytes at a time; the tail beyond len is overwritten later.
        for (size_t i = 0; i < len; i += 8) {
            uint64_t t;
            std::memcpy(&t, s + i, 8);
            std::memcpy(d + i, &t, 8);
        }
    } else {
        for (size_t i = 0; i < len; ++i)
            d[i] = s[i];
    }
}

}  // namespace

size_t lzw_unpack(const uint8_t* source, uint8_t* destination, size_t source_length,
                  size_t capacity, LzwStatus* status) {
    LzwStatus result = LzwStatus::refused;
    size_t w = 0;
    auto* table = static_cast<Entry*>(std::malloc(sizeof(Entry) << LZW_MAX_BITS));
    if (table == nullptr) {
        if (status != nullptr) *status = result;
        return 0;
    }
    if (source_length < 3 || source[0] != 0x1F || source[1] != 0x9D) {
        std::fprintf(stderr, "Input not in compressed format\n");
    } else if ((source[2] & 0x1F) > LZW_MAX_BITS) {
        std::fprintf(stderr, "data compressed with %d bits, can only handle %d bits\n",
                     source[2] & 0x1F, LZW_MAX_BITS);
    } else {
        Reader r{source + 3, source + source_length};
        r.maxbits = source[2] & 0x1F;
        r.maxmaxcode = 1u << r.maxbits;
        const bool block_mode = (source[2] & 0x80) != 0;
        uint32_t free_ent = block_mode ? 257 : 256;
        result = LzwStatus::ok;

        int32_t code = read_code(r, free_ent);
        if (code >= 256) {
            result = LzwStatus::bad_code;  // the first code must be a character
        } else if (code >= 0 && capacity == 0) {
            result = LzwStatus::output_full;
        } else if (code >= 0) {
            destination[w++] = static_cast<uint8_t>(code);
            size_t old_pos = 0;
            uint32_t old_len = 1;
            while ((code = read_code(r, free_ent)) >= 0) {
                if (block_mode && static_cast<uint32_t>(code) == kClear) {
                    r.clear_flag = true;
                    free_ent = 256;
                    if ((code = read_code(r, free_ent)) < 0) break;
                }
                uint32_t c = static_cast<uint32_t>(code);
                size_t pos = w;
                uint32_t len;
                if (c < 256) {
                    if (w >= capacity) {
                        result = LzwStatus::output_full;
                        break;
                    }
                    destination[w] = static_cast<uint8_t>(c);
                    len = 1;
                } else {
                    size_t from;
                    if (c < free_ent) {
                        from = table[c].pos;
                        len = table[c].len;
                    } else if (c == free_ent) {
                        // Not yet in the table: the previous string followed
                        // by its own first character.
                        from = old_pos;
                        len = old_len + 1;
                    } else {
                        result = LzwStatus::bad_code;
                        break;
                    }
                    if (len > capacity - w) {
                        copy_run(destination, w, from, capacity - w, capacity);
                        w = capacity;
                        result = LzwStatus::output_full;
                        break;
                    }
                    copy_run(destination, w, from, len, capacity);
                }
                w += len;
                if (free_ent < r.maxmaxcode) {
                    table[free_ent].pos = old_pos;
                    table[free_ent].len = old_len + 1;
                    ++free_ent;
                }
                old_pos = pos;
                old_len = len;
            }
        }
    }
    std::free(table);
    if (status != nullptr) *status = result;
    return result == LzwStatus::refused ? 0 : w;
}
