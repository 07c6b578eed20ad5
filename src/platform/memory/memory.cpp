// Real-mode addresses are folded to linear ones (segment * 16 + offset), so
// 0000:0449 and 0040:0049 are the same byte.
#include "platform/memory/memory.h"

#include "platform/bios/data_area.h"
#include "platform/dos/devices.h"
#include "platform/vga/vga.h"

namespace {
constexpr uint32_t kBiosData = 0x00400;
// Nothing in mem_write8 tests this range, so writes here fall to the end and are dropped.
constexpr uint32_t kDosDevices = kDosDeviceSegment * 16U;  // read only
constexpr uint32_t kGraphics = 0xA0000;
constexpr uint32_t kMonoText = 0xB0000;
constexpr uint32_t kColourText = 0xB8000;
constexpr uint32_t kEnd = 0xC0000;

// The sum is taken in 32 bits, so FFFF:FFFF gives 10FFEFh rather than wrapping; such addresses
// above kEnd match no range and read 0.
inline uint32_t linear(uint16_t segment, uint16_t offset) {
    return segment * 16U + offset;
}
inline bool mono() {
    return vga_mode() == 0x07;
}
}  // namespace

uint8_t mem_read8(uint16_t segment, uint16_t offset) {
    const uint32_t a = linear(segment, offset);
    // In mode 7, B000:0010 gives B0010h, below kColourText, and reads text byte 10h; in a colour
    // mode the same address reads FFh, while B800:0010 reads that byte instead.
    if (a >= kGraphics && a < kEnd) {
        if (a < kMonoText) return vga_mem_read(static_cast<uint16_t>(a - kGraphics));
        if (a >= kColourText && !mono())
            return vga_text_read(static_cast<uint16_t>(a - kColourText));
        if (a < kColourText && mono()) return vga_text_read(static_cast<uint16_t>(a - kMonoText));
        return 0xFF;  // nothing answers: an absent adapter's window
    }
    if (a >= kBiosData && a < kBiosData + 0x100)
        return bios_data_read(static_cast<uint16_t>(a - kBiosData));
    if (a >= kDosDevices && a < kDosDevices + kDosDeviceAreaSize)
        return dos_device_area_read(a - kDosDevices);
    return 0;
}

void mem_write8(uint16_t segment, uint16_t offset, uint8_t value) {
    const uint32_t a = linear(segment, offset);
    // Writes follow the same split as reads; a write to the part of the window the mode leaves
    // unmapped is dropped.
    if (a >= kGraphics && a < kEnd) {
        if (a < kMonoText) {
            vga_mem_write(static_cast<uint16_t>(a - kGraphics), value);
        } else if (a >= kColourText && !mono()) {
            vga_text_write(static_cast<uint16_t>(a - kColourText), value);
        } else if (a < kColourText && mono()) {
            vga_text_write(static_cast<uint16_t>(a - kMonoText), value);
        }
        return;
    }
    if (a >= kBiosData && a < kBiosData + 0x100)
        bios_data_write(static_cast<uint16_t>(a - kBiosData), value);
}
