// Clips as they come from files, shown and captured: the header fields and
// plane lengths are whatever the input says, and the plane blocks are exactly
// as long as their lengths, so any read or write past them is caught.
//
// Input: one selector byte, the 104-byte 16-colour header, then the planes'
// bytes (plane p takes its header length, or what is left); the same bytes
// also make a 256-colour clip (its common 32 header bytes and one block).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "display/adapters.h"
#include "display/planar.h"
#include "pictures/clip.h"
#include "pictures/clip_format.h"
#include "pictures/clip_show.h"
#include "pictures/transitions.h"
#include "platform/bios/regs.h"
#include "platform/headless/headless.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"

namespace {

void set_mode(uint8_t mode) {
    Regs r;
    r.ax = mode;
    bios_video(r);
}

// Keys for the key waits of the "too wide" messages.
void keys() {
    keyboard_clear();
    for (int i = 0; i < 4; ++i)
        keyboard_push(' ', 0x39);
}

void planar(const uint8_t* data, size_t size, uint8_t selector) {
    Clip clip;
    clip_read_header(&clip, data);
    data += CLIP_HEADER_SIZE;
    size -= CLIP_HEADER_SIZE;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    for (int p = 0; p < 4; ++p) {
        if (selector & (0x10 << p)) continue;  // an absent plane
        const size_t n = std::min<size_t>(clip.plane_length[p], size);
        blocks.emplace_back(new uint8_t[n ? n : 1]);
        std::memcpy(blocks.back().get(), data, n);
        clip.plane[p] = blocks.back().get();
        clip.plane_length[p] = static_cast<uint16_t>(n);
        data += n;
        size -= n;
    }
    set_mode(0x12);
    static const int16_t effects[] = {1, 2, 9, 10, 20, 99, 0};
    const auto x = static_cast<int16_t>(clip.hdr.x), y = static_cast<int16_t>(clip.hdr.y);
    keys();
    clip_show(x, y, &clip);
    keys();
    clip_reveal(&clip, 0, effects[selector % 7]);
    clip_show_window(&clip, y, x, static_cast<int16_t>(clip.hdr.width),
                     static_cast<int16_t>(clip.hdr.height), static_cast<int16_t>(x - 64),
                     static_cast<int16_t>(y - 5));
    gc_reset();
    static const uint8_t glyph[] = {0xF0, 0x0F, 0x81, 0x18, 0xFF, 0x00};
    const PlacedPlanes target = clip_placed_planes(&clip);
    draw_bitmap(static_cast<int16_t>(x + 3), y, selector, 3, 2, glyph, &target);
    keys();
    clip_capture(static_cast<int16_t>(y), static_cast<int16_t>(x), &clip);
}

void linear(const uint8_t* data, size_t size) {
    Clip256 clip;
    clip_header_read(&clip.hdr, data);
    const size_t n = std::min<size_t>(size - 32, 65535);
    std::unique_ptr<uint8_t[]> block(new uint8_t[n ? n : 1]);
    std::memcpy(block.get(), data + 32, n);
    clip.plane[0] = block.get();
    clip.plane_length[0] = static_cast<uint16_t>(n);
    set_mode(0x13);
    for (int16_t effect : {1, 2, 9, 10})
        clip256_show(&clip, 0, effect);
    open_box256(&clip, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + CLIP_HEADER_SIZE) return 0;
    // Key checks inside the effects count as idle time headless; start every
    // input afresh so that the run never reaches the idle limit.
    headless_reset();
    g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
    planar(data + 1, size - 1, data[0]);
    linear(data + 1, size - 1);
    keyboard_clear();
    return 0;
}
