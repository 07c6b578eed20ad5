// Clip files built byte by byte for the loader tests.
#pragma once
#include <cstdint>
#include <vector>

#include "tool_support.h"

namespace clip_fixture {

using test_support::Bytes;

inline void put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Header of a 16-colour (104 bytes) or 256-colour (848 bytes) clip.
inline Bytes header(bool is256, uint8_t method, uint16_t width, uint16_t height,
                    uint16_t raw_mask = 0, std::vector<uint16_t> lengths = {}) {
    Bytes h(is256 ? 848 : 104, 0);
    const uint8_t id[6] = {0x07, 'C', 'L', 'I', 'P', 0x1A};
    std::copy(id, id + 6, h.begin());
    h[6] = is256 ? 4 : 3;
    h[7] = method;
    put16(h, 8, 16);  // x
    put16(h, 10, 5);  // y
    put16(h, 12, width);
    put16(h, 14, height);
    put16(h, 16, static_cast<uint16_t>(is256 ? (width + 7) / 8 : width / 8));
    put16(h, 30, raw_mask);
    const int colours = is256 ? 256 : 16;
    for (int i = 0; i < colours * 3; ++i)
        h[32 + i] = static_cast<uint8_t>(i % 64);
    const size_t length_at = 32 + 3 * colours;
    for (size_t p = 0; p < lengths.size(); ++p)
        put16(h, length_at + 2 * p, lengths[p]);
    // Pointer slots in a file hold anything.
    for (size_t i = length_at + 2 * (is256 ? 8 : 4); i < h.size(); ++i)
        h[i] = 0xA5;
    return h;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace clip_fixture
