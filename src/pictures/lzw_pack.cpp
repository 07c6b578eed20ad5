// LZW encoder writing the streams of the Unix compress program: codes from
// 9 bits up packed LSB first in groups of as many bytes as the width, the
// rest of a group written out when the width changes or after a clear code.
//
// Block mode clears the table the way compress decides it: once the table
// is full, the compression ratio (input bytes * 256 / output bytes so far)
// is taken every 10000 input bytes at the first code boundary, and a clear
// code is sent as soon as it has fallen below the last one taken. Taking it
// at the same points with the same arithmetic gives the same stream as
// compress at 10 to 12 bits.
//
// At 9 bits compress's own streams are not readable: decoders widen the codes
// to 10 bits when the table fills, which compress does not do. This encoder
// keeps to what the decoders read and clears the table as soon as it fills,
// so the codes stay 9 bits wide.
#include "pictures/lzw_pack.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kInitBits = 9;
constexpr uint32_t kClear = 256;
constexpr uint32_t kFirst = 257;
constexpr uint64_t kCheckGap = 10000;

struct Writer {
    std::vector<uint8_t>& out;
    uint8_t group[16] = {};
    int offset = 0;  // bits written into group
    int n_bits = kInitBits;
    uint32_t maxcode = (1u << kInitBits) - 1;
    uint32_t maxmaxcode = 0;
    int maxbits = 0;

    // Bytes of output so far, the whole bytes of the open group included.
    uint64_t bytes_out() const { return out.size() + uint64_t(offset >> 3); }

    void flush_group(int bytes) {
        out.insert(out.end(), group, group + bytes);
        std::memset(group, 0, sizeof group);
        offset = 0;
    }

    // Emits one code at the current width; free_ent is the encoder's next
    // free code (before this code's string is added). The width grows after
    // the code that the decoder reads just before its table passes maxcode.
    void put(uint32_t code, uint32_t free_ent) {
        const uint32_t v = code << (offset & 7);
        uint8_t* p = group + (offset >> 3);
        p[0] = uint8_t(p[0] | v);
        p[1] = uint8_t(p[1] | (v >> 8));
        p[2] = uint8_t(p[2] | (v >> 16));
        offset += n_bits;
        if (offset == n_bits * 8) flush_group(n_bits);
        if (free_ent > maxcode) {
            // The width changes: the rest of the group goes out as it is.
            if (offset > 0) flush_group(n_bits);
            ++n_bits;
            maxcode = n_bits == maxbits ? maxmaxcode : (1u << n_bits) - 1;
        }
    }

    // A clear code at the current width; the rest of its group is skipped
    // and the codes start again at 9 bits.
    void clear() {
        const uint32_t v = kClear << (offset & 7);
        uint8_t* p = group + (offset >> 3);
        p[0] = uint8_t(p[0] | v);
        p[1] = uint8_t(p[1] | (v >> 8));
        p[2] = uint8_t(p[2] | (v >> 16));
        offset += n_bits;
        flush_group(n_bits);
        n_bits = kInitBits;
        maxcode = (1u << kInitBits) - 1;
    }

    void finish() {
        if (offset > 0) flush_group((offset + 7) / 8);
    }
};

}  // namespace

std::vector<uint8_t> lzw_pack(std::span<const uint8_t> data, int maxbits, bool block_mode) {
    if (maxbits < kInitBits) maxbits = kInitBits;
    if (maxbits > 12) maxbits = 12;
    std::vector<uint8_t> out;
    out.reserve(data.size() / 2 + 16);
    out.push_back(0x1F);
    out.push_back(0x9D);
    out.push_back(static_cast<uint8_t>(maxbits | (block_mode ? 0x80 : 0)));
    if (data.empty()) return out;

    Writer wr{out};
    wr.maxbits = maxbits;
    wr.maxmaxcode = 1u << maxbits;
    // child[(code << 8) | c]: the code of string(code) + c, 0 when absent.
    std::vector<uint16_t> child(size_t{1} << (maxbits + 8), 0);
    uint32_t free_ent = block_mode ? kFirst : 256;
    uint64_t checkpoint = kCheckGap;
    uint64_t ratio = 0;
    const bool clear_when_full = block_mode && maxbits == kInitBits;

    uint32_t ent = data[0];
    uint64_t in_count = 1;
    for (size_t i = 1; i < data.size(); ++i) {
        const uint8_t c = data[i];
        ++in_count;
        uint16_t& slot = child[(size_t{ent} << 8) | c];
        if (slot != 0) {
            ent = slot;
            continue;
        }
        wr.put(ent, free_ent);
        ent = c;
        if (free_ent < wr.maxmaxcode) slot = static_cast<uint16_t>(free_ent++);
        if (!block_mode || free_ent < wr.maxmaxcode) continue;
        bool clear = clear_when_full;
        if (!clear && in_count >= checkpoint) {
            // The table is full: clear it when the ratio has fallen.
            checkpoint = in_count + kCheckGap;
            const uint64_t bytes_out = wr.bytes_out();
            uint64_t rat;
            if (in_count > 0x007fffff) {
                rat = bytes_out >> 8;
                rat = rat == 0 ? 0x7fffffff : in_count / rat;
            } else {
                rat = (in_count << 8) / bytes_out;
            }
            if (rat >= ratio) {
                ratio = rat;
            } else {
                ratio = 0;
                clear = true;
            }
        }
        if (clear) {
            std::fill(child.begin(), child.end(), 0);
            free_ent = kFirst;
            wr.clear();
        }
    }
    wr.put(ent, free_ent);
    wr.finish();
    return out;
}
