// The A000h window through the graphics controller, and the text buffer.
#include <bit>
#include "platform/host/backend.h"

#include "platform/vga/vga_state.h"

namespace {

// Spreads one bit of value over a whole byte. Example: value 5 gives FFh for bit 2 and 00h for bit
// 1.
inline uint8_t expand_bit(unsigned value, int bit) {
    return ((value >> bit) & 1U) ? 0xFF : 0x00;
}

// The function select of data rotate register bits 3-4.
inline uint8_t alu(uint8_t data, uint8_t latch, unsigned function) {
    // Function 0 passes data unchanged; 1-3 combine it with the latched byte.
    switch (function) {
        case 1:
            return data & latch;
        case 2:
            return data | latch;
        case 3:
            return data ^ latch;
        default:
            return data;
    }
}

inline bool chained() {
    // Sequencer memory mode bit 3 (chain 4) sends every A000h access to the linear buffer instead
    // of the planes.
    return (g_vga.seq[kSeqMemoryMode] & 0x08) != 0;
}

}  // namespace

uint8_t vga_mem_read(uint16_t offset) {
    auto& g = g_vga;
    if (chained()) return g.linear[offset];
    // Each planar read fills all four latches. Write mode 1 and the ALU later combine with these
    // latched bytes.
    for (int p = 0; p < 4; ++p)
        g.latch[p] = g.planes[p][offset];
    // Read mode 0 returns the one plane chosen by the read map select register.
    if ((g.gc[gcr::kMode] & 0x08) == 0) return g.latch[g.gc[gcr::kReadMap] & 3];
    // Read mode 1: a bit is 1 where every plane that matters matches the
    // colour compare value; planes left out by colour don't care always match.
    const uint8_t compare = g.gc[gcr::kColourCompare];
    const uint8_t care = g.gc[gcr::kColourDontCare];
    uint8_t result = 0xFF;
    for (int p = 0; p < 4; ++p) {
        // Example: compare 5 with don't care 0Fh gives 1 where planes 0 and 2 are set and planes 1
        // and 3 are clear. Don't care 0 gives FFh.
        if (care & (1 << p)) result &= static_cast<uint8_t>(~(g.latch[p] ^ expand_bit(compare, p)));
    }
    return result;
}

void vga_mem_write(uint16_t offset, uint8_t value) {
    // A program drawing into the frame buffer is busy, not waiting for input:
    // scripted input is held back until it polls again without drawing.
    host_note_activity();
    auto& g = g_vga;
    // vga_input_status compares this count to tell a drawing loop from one that only polls.
    ++g.writes;
    const uint8_t map_mask = g.seq[kSeqMapMask];
    if (chained()) {
        // Chain 4 picks the plane from the offset's low two bits, so offset 6 is written only when
        // map mask bit 2 is set.
        if (map_mask & (1 << (offset & 3))) g.linear[offset] = value;
        return;
    }
    const unsigned write_mode = g.gc[gcr::kMode] & 3;
    const unsigned rotate = g.gc[gcr::kDataRotate] & 7;
    const unsigned function = (g.gc[gcr::kDataRotate] >> 3) & 3;
    const uint8_t set_reset = g.gc[gcr::kSetReset];
    const uint8_t enable = g.gc[gcr::kEnableSetReset];
    uint8_t mask = g.gc[gcr::kBitMask];
    const uint8_t rotated = std::rotr(value, static_cast<int>(rotate));
    if (write_mode == 3) {
        // In write mode 3 the rotated CPU byte only narrows the bit mask over the set/reset
        // colour.
        mask &= rotated;
    }
    for (int p = 0; p < 4; ++p) {
        if ((map_mask & (1 << p)) == 0) continue;
        const uint8_t latch = g.latch[p];
        uint8_t data;
        switch (write_mode) {
            case 0:
                data = (enable & (1 << p)) ? expand_bit(set_reset, p) : rotated;
                break;
            case 1:
                // Write mode 1 copies the latches unaltered, skipping both the ALU and the bit
                // mask.
                g.planes[p][offset] = latch;
                continue;
            case 2:
                // Write mode 2 uses bit p of the CPU byte, not rotated, as the colour of plane p.
                data = expand_bit(value, p);
                break;
            default:
                data = expand_bit(set_reset, p);
                break;
        }
        data = alu(data, latch, function);
        // Bits cleared in the mask keep the latched byte, so the result depends on whatever the
        // last read loaded.
        g.planes[p][offset] = static_cast<uint8_t>((data & mask) | (latch & ~mask));
    }
}

uint8_t vga_text_read(uint16_t offset) {
    // The text buffer is addressed modulo 32 KB.
    return g_vga.text[offset & 0x7FFF];
}

void vga_text_write(uint16_t offset, uint8_t value) {
    ++g_vga.writes;
    g_vga.text[offset & 0x7FFF] = value;
}

std::span<uint8_t, 65536> vga_plane(int plane) {
    return g_vga.planes[plane & 3];
}
std::span<uint8_t, 64000> vga_linear() {
    return std::span<uint8_t, 64000>(g_vga.linear.data(), 64000);
}
std::span<uint8_t, 4000> vga_text_cells() {
    // Exposes the first 4000 bytes: 80 by 25 cells of two bytes, starting at offset 0.
    return std::span<uint8_t, 4000>(g_vga.text.data(), 4000);
}
DacEntry vga_dac(int index) {
    return g_vga.dac[index & 0xFF];
}
uint8_t vga_palette_register(int index) {
    // Index 16 returns the border colour. Other indices outside 0-15 read as 0.
    if (index == 16) return g_vga.attr[attr::kOverscan];
    return index >= 0 && index < 16 ? g_vga.attr[index] : 0;
}
uint8_t vga_gc_register(int index) {
    return index >= 0 && index <= 8 ? g_vga.gc[index] : 0;
}
uint8_t vga_map_mask() {
    return g_vga.seq[kSeqMapMask];
}
uint8_t vga_latch(int plane) {
    return g_vga.latch[plane & 3];
}
