// Register-level helpers shared by the planar drawing, transition and clip
// display code: graphics controller and sequencer writes through the I/O
// ports and byte access to the A000h window.
#pragma once
#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/ports/ports.h"

namespace vga_regs {

inline constexpr uint16_t kGcPort = 0x3CE;   // graphics controller index/data
inline constexpr uint16_t kSeqPort = 0x3C4;  // sequencer index/data
inline constexpr uint16_t kVideoSegment = 0xA000;

// Graphics controller register indexes.
inline constexpr uint8_t kSetReset = 0;
inline constexpr uint8_t kEnableSetReset = 1;
inline constexpr uint8_t kDataRotate = 3;
inline constexpr uint8_t kReadMapSelect = 4;
inline constexpr uint8_t kMode = 5;
inline constexpr uint8_t kColourDontCare = 7;
inline constexpr uint8_t kBitMask = 8;
// Sequencer register index of the map mask.
inline constexpr uint8_t kMapMask = 2;

inline constexpr uint8_t kReplace = 0x00;
inline constexpr uint8_t kXor = 0x18;
// Write mode 0 with read mode 1: with colour don't care 0 every read answers
// FFh and only loads the latches.
inline constexpr uint8_t kMode0Read1 = 0x08;

inline void gc(uint8_t index, uint8_t value) {
    port_outw(kGcPort, static_cast<uint16_t>(index | (value << 8)));
}
inline void map_mask(uint8_t planes) {
    port_outw(kSeqPort, static_cast<uint16_t>(kMapMask | (planes << 8)));
}
inline uint8_t vram_read(uint16_t offset) {
    return mem_read8(kVideoSegment, offset);
}
inline void vram_write(uint16_t offset, uint8_t value) {
    mem_write8(kVideoSegment, offset, value);
}
// Loads the latches from the byte and writes it back; with set/reset enabled
// on every plane the value written does not matter.
inline void vram_touch(uint16_t offset) {
    const uint8_t v = vram_read(offset);
    vram_write(offset, v);
}

}  // namespace vga_regs
