#include "platform/vga/default_palettes.h"

namespace {

// The 16 colours of the colour text modes (black, blue, green, cyan, red,
// magenta, brown, light grey, then their bright forms).
constexpr std::array<DacEntry, 16> kTextColours = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                            28, 32, 36, 40, 45, 50, 56, 63};

// Each ring runs blue, magenta, red, yellow, green, cyan and back, stepping
// one channel at a time through five levels from low to high.
struct RingLevels {
    uint8_t v[5];
};
constexpr std::array<RingLevels, 9> kRings = {{
    {{0, 16, 31, 47, 63}},
    {{31, 39, 47, 55, 63}},
    {{45, 49, 54, 58, 63}},
    {{0, 7, 14, 21, 28}},
    {{14, 17, 21, 24, 28}},
    {{20, 22, 24, 26, 28}},
    {{0, 4, 8, 12, 16}},
    {{8, 10, 12, 14, 16}},
    {{11, 12, 13, 15, 16}},
}};

DacEntry ring_colour(const RingLevels& l, int hue) {
    const uint8_t lo = l.v[0];
    const uint8_t hi = l.v[4];
    const int step = hue % 4;
    switch (hue / 4) {
        case 0:
            return {l.v[step], lo, hi};  // blue towards magenta: red rises
        case 1:
            return {hi, lo, l.v[4 - step]};  // magenta towards red: blue falls
        case 2:
            return {hi, l.v[step], lo};  // red towards yellow: green rises
        case 3:
            return {l.v[4 - step], hi, lo};  // yellow towards green: red falls
        case 4:
            return {lo, hi, l.v[step]};  // green towards cyan: blue rises
        default:
            return {lo, l.v[4 - step], hi};  // cyan towards blue: green falls
    }
}

}  // namespace

std::array<DacEntry, 256> default_dac_256() {
    std::array<DacEntry, 256> dac{};
    for (int i = 0; i < 16; ++i) {
        dac[i] = kTextColours[i];
        dac[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
    }
    for (int ring = 0; ring < 9; ++ring) {
        for (int hue = 0; hue < 24; ++hue)
            dac[32 + ring * 24 + hue] = ring_colour(kRings[ring], hue);
    }
    return dac;  // 248-255 stay black
}

std::array<DacEntry, 256> default_dac_ega() {
    std::array<DacEntry, 256> dac{};
    auto level = [](int value, int high_bit, int low_bit) {
        return static_cast<uint8_t>(((value >> high_bit) & 1) * 42 + ((value >> low_bit) & 1) * 21);
    };
    for (int i = 0; i < 64; ++i)
        dac[i] = {level(i, 2, 5), level(i, 1, 4), level(i, 0, 3)};
    return dac;
}

std::array<DacEntry, 256> default_dac_cga() {
    std::array<DacEntry, 256> dac{};
    for (int i = 0; i < 64; ++i)
        dac[i] = kTextColours[(i & 7) | ((i & 0x10) ? 8 : 0)];
    return dac;
}

std::array<DacEntry, 256> default_dac_mono() {
    std::array<DacEntry, 256> dac{};
    for (int i = 0; i < 64; ++i) {
        const auto v = static_cast<uint8_t>(((i & 0x08) ? 42 : 0) + ((i & 0x10) ? 21 : 0));
        dac[i] = {v, v, v};
    }
    return dac;
}
