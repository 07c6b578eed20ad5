// LZW encoder writing the streams of the Unix compress program: codes from
// 9 bits up packed LSB first in groups, the rest of a group written out when
// the width changes, and in block mode a clear code whenever the compression
// ratio stops improving once the table is full (checked every 10000 input
// bytes). With 9-bit streams the width moves to 10 bits when the table fills,
// as compress 4.0 does and its decoders expect.
#include "pictures/lzw_pack.h"

#include <algorithm>

namespace {

constexpr int kInitBits = 9;
constexpr uint32_t kClear = 256;
constexpr uint32_t kFirst = 257;
constexpr uint64_t kCheckGap = 10000;

struct Writer {
    std::vector<uint8_t>& out;
    uint8_t buf[16] = {};
    int offset = 0;  // bits in buf
    int n_bits = kInitBits;
    uint32_t maxcode = (1u << kInitBits) - 1;
    uint32_t maxmaxcode = 0;
    int maxbits = 0;
    bool clear_flag = false;

    void flush_group(int bytes) {
        out.insert(out.end(), buf, buf + bytes);
        for (uint8_t& b : buf)
            b = 0;
        offset = 0;
    }

    // Emits one code at the current width; free_ent is the encoder's next code.
    void put(uint32_t code, uint32_t free_ent) {
        for (int i = 0; i < n_bits; ++i) {
            if ((code >> i) & 1)
                buf[(offset + i) >> 3] |= static_cast<uint8_t>(1u << ((offset + i) & 7));
        }
        offset += n_bits;
        if (offset == n_bits * 8) flush_group(n_bits);
        if (free_ent > maxcode || clear_flag) {
            // The width changes: the rest of the group goes out as it is.
            if (offset > 0) flush_group(n_bits);
            if (clear_flag) {
                n_bits = kInitBits;
                maxcode = (1u << kInitBits) - 1;
                clear_flag = false;
            } else {
                ++n_bits;
                maxcode = n_bits == maxbits ? maxmaxcode : (1u << n_bits) - 1;
            }
        }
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

    uint32_t ent = data[0];
    uint64_t in_count = 1;
    for (size_t i = 1; i < data.size(); ++i) {
        uint8_t c = data[i];
        ++in_count;
        uint16_t& slot = child[(static_cast<size_t>(ent) << 8) | c];
        if (slot != 0) {
            ent = slot;
            continue;
        }
        wr.put(ent, free_ent);
        ent = c;
        if (free_ent < wr.maxmaxcode) {
            slot = static_cast<uint16_t>(free_ent++);
        } else if (in_count >= checkpoint && block_mode) {
            // Table full: clear it when the ratio no longer improves.
            checkpoint = in_count + kCheckGap;
            uint64_t bytes_out = out.size();
            uint64_t rat;
            if (in_count > 0x007fffff) {
                rat = bytes_out >> 8;
                rat = rat == 0 ? 0x7fffffff : in_count / rat;
            } else {
                rat = (in_count << 8) / bytes_out;
            }
            if (rat > ratio) {
                ratio = rat;
            } else {
                ratio = 0;
                std::fill(child.begin(), child.end(), 0);
                free_ent = kFirst;
                wr.clear_flag = true;
                wr.put(kClear, free_ent);
            }
        }
    }
    wr.put(ent, free_ent);
    wr.finish();
    return out;
}
