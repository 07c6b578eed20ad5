// LZW decoder for streams of the Unix compress program, up to 12-bit codes.
//
// Reading follows the compressor's packing exactly: codes in groups of as
// many bytes as the current width (a whole group holds eight codes), a new
// group whenever the width grows or a clear code arrives (the rest of the
// old group is skipped). With 9-bit streams the width still moves to 10 bits
// once the table is full, as compress 4.0 always did, so that rule is kept.
//
// The string table holds, for every code, the first eight bytes of its
// string, its length and, for longer strings, where the string was first
// written in the destination: a short string is one eight-byte store from
// the table, a long one a copy of earlier output, never a walk down a prefix
// chain. The entry a code adds is the previous string and the first byte of
// this one. Once the table is full nothing is added, and a whole group of
// short strings is written in one unrolled pass.
//
// Bounds: nothing is written at or past the capacity (near it, strings are
// copied byte by byte and stop there), nothing is read past the coded block
// (groups near its end are copied to a padded local buffer first), and a code
// beyond the next free one stops decoding.
#include "pictures/lzw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kClear = 256;
constexpr int kInitBits = 9;
// Codes of up to 12 bits index the table; at 9 bits a stream widens to 10
// bits without growing its table, so codes up to 1023 are looked up there.
constexpr size_t kTableSize = size_t{1} << LZW_MAX_BITS;

// Heads and lengths apart from the places, which only long strings need, so
// that looking up short ones touches little of the cache.
struct Table {
    uint64_t head[kTableSize];        // the string's first bytes, little-endian
    uint16_t len[kTableSize];         // 0: no string (the clear code, or not yet defined)
    const uint8_t* from[kTableSize];  // where a longer string is in the destination
};

inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The eight codes of a whole group of n bytes at n bits.
template <int N>
inline void unpack_whole(const uint8_t* group, uint32_t* codes) {
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i)
        codes[i] = uint32_t(load64(group + (i * N) / 8) >> ((i * N) % 8)) & ((1u << N) - 1);
}

// The codes of a group of k bytes (k < n only at the end of the block) at n
// bits into codes; returns how many there are. Reads up to 18 bytes.
inline uint32_t unpack_group(const uint8_t* group, int n, uint32_t k, uint32_t* codes) {
    if (k == uint32_t(n)) {
        switch (n) {
            case 9:
                unpack_whole<9>(group, codes);
                return 8;
            case 10:
                unpack_whole<10>(group, codes);
                return 8;
            case 11:
                unpack_whole<11>(group, codes);
                return 8;
            case 12:
                unpack_whole<12>(group, codes);
                return 8;
            default:
                break;
        }
    }
    const uint32_t count = k * 8 / uint32_t(n);
    const uint32_t mask = (1u << n) - 1;
    for (uint32_t i = 0, bit = 0; i < count; ++i, bit += uint32_t(n))
        codes[i] = uint32_t(load64(group + (bit >> 3)) >> (bit & 7)) & mask;
    return count;
}

// Writes the strings of the codes of a whole group at N bits as long as they
// are defined strings of at most eight bytes (each one store of its head;
// the caller leaves room for eight such stores); returns how many it wrote.
template <int N>
inline uint32_t copy_short_strings(const uint8_t* group, const Table& table, uint8_t* out,
                                   size_t& w) {
#pragma GCC unroll 8
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t code =
            uint32_t(load64(group + (i * N) / 8) >> ((i * N) % 8)) & ((1u << N) - 1);
        const uint32_t len = table.len[code];
        if (len - 1 >= 8) return i;  // a longer string, a clear or a bad code
        std::memcpy(out + w, &table.head[code], 8);
        w += len;
    }
    return 8;
}

// head with byte c put after its first len bytes (when there is room).
inline uint64_t append(uint64_t head, uint32_t len, uint64_t c) {
    return len < 8 ? head | (c << (8 * len)) : head;
}

}  // namespace

size_t lzw_unpack(const uint8_t* source, uint8_t* destination, size_t source_length,
                  size_t capacity, LzwStatus* status) {
    LzwStatus result = LzwStatus::refused;
    size_t w = 0;
    auto* table = static_cast<Table*>(std::malloc(sizeof(Table)));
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
        result = LzwStatus::ok;
        const int maxbits = source[2] & 0x1F;
        const uint32_t maxmaxcode = 1u << maxbits;
        const bool block_mode = (source[2] & 0x80) != 0;
        for (uint32_t c = 0; c < 256; ++c) {
            table->head[c] = c;
            table->len[c] = 1;
            table->from[c] = nullptr;
        }
        for (size_t c = 256; c < kTableSize; ++c)
            table->len[c] = 0;

        const uint8_t* next_group = source + 3;
        const uint8_t* const end = source + source_length;
        int n_bits = kInitBits;
        uint32_t maxcode = (1u << kInitBits) - 1;
        uint32_t free_ent = block_mode ? 257 : 256;
        bool started = false;  // a first character has been written
        bool fresh = true;     // no previous string: at the start or after a clear
        // The previous string: where it was written, its length, its head.
        const uint8_t* prev = nullptr;
        uint32_t prev_len = 0;
        uint64_t prev_head = 0;

        while (result == LzwStatus::ok) {
            // A new group at the current width; a group too short to hold
            // one whole code ends the input.
            const size_t avail = size_t(end - next_group);
            const size_t k = avail < size_t(n_bits) ? avail : size_t(n_bits);
            if (k * 8 < size_t(n_bits)) break;
            const uint8_t* group = next_group;
            next_group += k;
            // Codes are taken with eight-byte loads up to 18 bytes into the
            // group; near the end of the block they come from a padded copy.
            uint8_t padded[24];
            if (avail < sizeof padded) {
                std::memset(padded, 0, sizeof padded);
                std::memcpy(padded, group, k);
                group = padded;
            }
            uint32_t i = 0;
            if (!fresh && k == size_t(n_bits) && free_ent >= maxmaxcode &&
                capacity - w >= 8 * (8 + 8)) {
                // The common case: a whole group, a full table (no entry to
                // add, so the previous string no longer matters), and room
                // for eight strings of up to eight bytes.
                switch (n_bits) {
                    case 9:
                        i = copy_short_strings<9>(group, *table, destination, w);
                        break;
                    case 10:
                        i = copy_short_strings<10>(group, *table, destination, w);
                        break;
                    case 11:
                        i = copy_short_strings<11>(group, *table, destination, w);
                        break;
                    case 12:
                        i = copy_short_strings<12>(group, *table, destination, w);
                        break;
                    default:
                        break;
                }
                if (i == 8) continue;
            }
            uint32_t codes[8];
            const uint32_t count = unpack_group(group, n_bits, uint32_t(k), codes);
            if (fresh) {
                // A group after a clear or at the start begins with a
                // character; after a clear a further clear is one more.
                const uint32_t code = codes[0];
                if (code == kClear && block_mode && started) continue;  // next group
                if (code >= 256) {
                    result = LzwStatus::bad_code;
                    break;
                }
                if (w >= capacity) {
                    result = LzwStatus::output_full;
                    break;
                }
                destination[w] = uint8_t(code);
                prev = destination + w;
                prev_len = 1;
                prev_head = code;
                ++w;
                started = true;
                fresh = false;
                i = 1;
            }
            for (; i < count; ++i) {
                const uint32_t code = codes[i];
                uint64_t head = table->head[code];
                uint32_t len = table->len[code];
                if (len == 0) {
                    // Not a defined string: the entry this code adds (the
                    // previous string and its own first byte), a clear, or
                    // a code beyond the table.
                    if (code == free_ent && free_ent < maxmaxcode) {
                        head = append(prev_head, prev_len, prev_head & 0xFF);
                        len = prev_len + 1;
                    } else if (code == kClear && block_mode) {
                        // Entries from here on are undefined until added.
                        std::memset(table->len + 257, 0, (free_ent - 257) * sizeof table->len[0]);
                        free_ent = 257;
                        n_bits = kInitBits;
                        maxcode = (1u << kInitBits) - 1;
                        fresh = true;
                        break;  // the rest of the group is skipped
                    } else {
                        result = LzwStatus::bad_code;
                        break;
                    }
                }
                uint8_t* to = destination + w;
                if (len + size_t{8} <= capacity - w) {
                    if (len <= 8) {
                        std::memcpy(to, &head, 8);  // the bytes past len are rewritten later
                    } else {
                        // Earlier output, ending before this place; or, for
                        // the entry being added, the previous string right
                        // before it, whose first byte comes out as the last
                        // (it is at least eight bytes back, so each eight-byte
                        // load reads bytes already written).
                        const uint8_t* from = code == free_ent ? prev : table->from[code];
                        for (uint32_t j = 0; j < len; j += 8)
                            std::memcpy(to + j, from + j, 8);
                    }
                    w += len;
                } else {
                    // Near the end of the destination: byte by byte, up to it.
                    const uint8_t* from = code == free_ent ? prev : table->from[code];
                    uint8_t bytes[8];
                    std::memcpy(bytes, &head, 8);
                    const size_t room = capacity - w;
                    const size_t n = len < room ? len : room;
                    for (size_t j = 0; j < n; ++j)
                        to[j] = j < 8 ? bytes[j] : from[j];
                    w += n;
                    if (n < len) {
                        result = LzwStatus::output_full;
                        break;
                    }
                }
                if (free_ent < maxmaxcode) {
                    table->head[free_ent] = append(prev_head, prev_len, head & 0xFF);
                    table->len[free_ent] = uint16_t(prev_len + 1);
                    table->from[free_ent] = prev;
                    ++free_ent;
                    if (free_ent > maxcode) {
                        // The width grows; the rest of the group is skipped.
                        ++n_bits;
                        maxcode = n_bits == maxbits ? maxmaxcode : (1u << n_bits) - 1;
                        prev = to;
                        prev_len = len;
                        prev_head = head;
                        break;
                    }
                }
                prev = to;
                prev_len = len;
                prev_head = head;
            }
        }
    }
    std::free(table);
    if (status != nullptr) *status = result;
    return result == LzwStatus::refused ? 0 : w;
}
