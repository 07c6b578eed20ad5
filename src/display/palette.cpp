// Palette records, the staging buffers and loading them into the DAC (VGA)
// or the palette registers (EGA).
#include "display/palette.h"

#include <algorithm>
#include <iterator>

#include "display/adapters.h"
#include "display/text_screen.h"
#include "platform/bios/regs.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

namespace {

// 16 x red, green, blue on a VGA; on an EGA the 16 colour codes and the
// overscan byte.
uint8_t g_stage16[48] = {};
// 256 x red, green, blue.
uint8_t g_stage256[768] = {};

constexpr uint16_t kPelMaskPort = 0x3C6;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;

uint8_t adapter() {
    return g_adapters.primary_subsystem;
}

// The two bits of one channel: level > 42 both, > 21 the two-thirds bit,
// > 0 the one-third bit.
uint8_t channel_bits(int level, uint8_t two_thirds, uint8_t one_third) {
    if (level > 42) return two_thirds | one_third;
    if (level > 21) return two_thirds;
    if (level > 0) return one_third;
    return 0;
}

}  // namespace

void palette_apply(const Palette16& record) {
    for (int i = 0; i < 16; ++i) {
        palette_stage(static_cast<int16_t>(i), static_cast<uint8_t>(record[i].red),
                      static_cast<uint8_t>(record[i].green), static_cast<uint8_t>(record[i].blue));
    }
    palette_flush(0, 16);
}

void palette_stage(int16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index < 0 || index > 15) return;
    if (adapter() == kAdapterVga) {
        g_stage16[3 * index] = red;
        g_stage16[3 * index + 1] = green;
        g_stage16[3 * index + 2] = blue;
    } else if (adapter() == kAdapterEga) {
        g_stage16[index] = ega_colour_code(red, green, blue, 64);
    }
}

void palette_flush(int16_t first, int16_t count) {
    if (adapter() == kAdapterEga) {
        g_stage16[16] = 0;  // overscan
        wait_retrace_start();
        Regs r;
        r.ax = 0x1002;
        r.es_dx = g_stage16;
        bios_video(r);
    } else if (adapter() == kAdapterVga) {
        // The block never reaches past the 16 staged entries.
        if (first < 0 || first > 15 || count <= 0) return;
        if (first + count > 16) count = static_cast<int16_t>(16 - first);
        wait_retrace_start();
        Regs r;
        r.ax = 0x1012;
        r.bx = static_cast<uint16_t>(first);
        r.cx = static_cast<uint16_t>(count);
        r.es_dx = g_stage16 + 3 * first;
        bios_video(r);
    }
}

uint8_t ega_colour_code(int16_t red, int16_t green, int16_t blue, int16_t range) {
    if (range == 256) {
        red = static_cast<int16_t>(red >> 2);
        green = static_cast<int16_t>(green >> 2);
        blue = static_cast<int16_t>(blue >> 2);
    } else if (range != 64) {
        return 0;
    }
    return static_cast<uint8_t>(channel_bits(blue, 0x01, 0x08) | channel_bits(green, 0x02, 0x10) |
                                channel_bits(red, 0x04, 0x20));
}

void palette256_apply(const Palette256& record) {
    if (adapter() == kAdapterVga) {
        for (int i = 0; i < 256; ++i) {
            g_stage256[3 * i] = static_cast<uint8_t>(record[i].red);
            g_stage256[3 * i + 1] = static_cast<uint8_t>(record[i].green);
            g_stage256[3 * i + 2] = static_cast<uint8_t>(record[i].blue);
        }
    }
    // The DAC is written on every adapter, from whatever the buffer holds.
    wait_retrace_start();
    port_out(kPelMaskPort, 0xFF);
    for (int i = 0; i < 256; ++i) {
        port_out(kDacWriteIndexPort, static_cast<uint8_t>(i));
        port_out(kDacDataPort, g_stage256[3 * i]);
        port_out(kDacDataPort, g_stage256[3 * i + 1]);
        port_out(kDacDataPort, g_stage256[3 * i + 2]);
    }
}

void palette_copy_band(std::span<const PaletteEntry, kBandSize> source, Palette256& destination) {
    for (int k = 0; k < kBandSize; ++k)
        destination[kBandFirst + k] = source[k];
}

void palette_reset() {
    std::fill(std::begin(g_stage16), std::end(g_stage16), uint8_t{0});
    std::fill(std::begin(g_stage256), std::end(g_stage256), uint8_t{0});
}
