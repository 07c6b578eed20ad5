// What the monitor shows: video memory through the attribute controller's
// palette registers and the DAC, at the mode's native resolution.
//
// Blinking is not animated: with blink enabled, blinking characters are
// shown in their "on" phase and the cursor is drawn steadily.
#include "platform/vga/font.h"
#include "platform/vga/vga_state.h"

namespace {

// DAC levels are 6 bits; the picture is 8 bits a channel.
uint32_t widen(const DacEntry& e) {
    // Integer scaling truncates: level 63 gives 255, level 32 gives 8160/63 = 129; red lands in
    // bits 16-23, green in 8-15.
    return (uint32_t{e.r} * 255 / 63) << 16 | (uint32_t{e.g} * 255 / 63) << 8 |
           (uint32_t{e.b} * 255 / 63);
}

// The 256 colours the current palette registers and DAC give the 4-bit
// colour numbers 0-15 (entries 0-15) and, for mode 13h, the pixel values.
struct Colours {
    uint32_t of[256];
};

Colours attribute_colours() {
    // Value-initialising zeroes entries 16-255; the text, planar and CGA renderers index only
    // 0-15, and render_linear builds its own 256-entry table.
    Colours c{};
    for (int i = 0; i < 16; ++i)
        c.of[i] = widen(g_vga.dac[vga_dac_index(static_cast<uint8_t>(i))]);
    return c;
}

void render_text(uint32_t* out) {
    const auto& g = g_vga;
    const Colours colours = attribute_colours();
    const uint8_t mode_control = g.attr[attr::kModeControl];
    // With blink enabled, attribute bit 7 means blinking rather than a bright background, so
    // attribute 9Eh gets background 1, not 9.
    const bool blink = (mode_control & 0x08) != 0;
    // In line-graphics mode, characters C0h-DFh copy their eighth column into the ninth so
    // box-drawing lines join across cells.
    const bool line_graphics = (mode_control & 0x04) != 0;
    const bool mono = g.info->mono;
    const unsigned start = vga_crtc_word(crtc::kStartHigh);
    const unsigned cursor = vga_crtc_word(crtc::kCursorHigh);
    const uint8_t cursor_start = g.crtc[crtc::kCursorStart];
    const unsigned cursor_from = cursor_start & 0x1F;
    const unsigned cursor_to = g.crtc[crtc::kCursorEnd] & 0x1F;
    // Bit 5 of the cursor start register hides the cursor, and so does a start line below the end
    // line.
    const bool cursor_on = (cursor_start & 0x20) == 0 && cursor_from <= cursor_to;
    for (unsigned row = 0; row < 25; ++row) {
        for (unsigned col = 0; col < 80; ++col) {
            const unsigned word = start + row * 80 + col;
            // Byte addresses wrap at 32 KiB; cell 16384 reads bytes 0 and 1.
            const uint8_t ch = g.text[(word * 2) & 0x7FFF];
            const uint8_t attr = g.text[(word * 2 + 1) & 0x7FFF];
            const uint32_t fg = colours.of[attr & 0x0F];
            const uint32_t bg = colours.of[blink ? (attr >> 4) & 0x07 : attr >> 4];
            // Bits 3 and 7 are ignored, so attributes 01h, 09h and 81h are all underlined in mode
            // 7.
            const bool underline = mono && (attr & 0x77) == 0x01;
            const bool has_cursor = cursor_on && word == cursor;
            for (unsigned y = 0; y < 16; ++y) {
                // Shifting left frees bit 0 as a ninth, normally blank, column.
                unsigned bits = kFont8x16[ch * 16 + y] << 1;
                if (line_graphics && ch >= 0xC0 && ch <= 0xDF) bits |= (bits >> 1) & 1;
                if ((underline && y == 14) || (has_cursor && y >= cursor_from && y <= cursor_to)) {
                    bits = 0x1FF;
                }
                // Each text line is 720 pixels: 80 cells of 9.
                uint32_t* p = out + (row * 16 + y) * 720 + col * 9;
                for (int x = 0; x < 9; ++x)
                    p[x] = (bits >> (8 - x)) & 1 ? fg : bg;
            }
        }
    }
}

void render_planar(uint32_t* out, unsigned width, unsigned height) {
    const auto& g = g_vga;
    const Colours colours = attribute_colours();
    // Planes cleared here read as 0 in every colour number.
    const uint8_t enable = g.attr[attr::kPlaneEnable] & 0x0F;
    const unsigned start = vga_crtc_word(crtc::kStartHigh);
    const unsigned row_bytes = width / 8;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned xb = 0; xb < row_bytes; ++xb) {
            // Plane offsets wrap at 64 KiB, so a start address near the end continues at offset 0.
            const size_t offset = (start + y * row_bytes + xb) & 0xFFFF;
            const unsigned b0 = g.planes[0][offset];
            const unsigned b1 = g.planes[1][offset];
            const unsigned b2 = g.planes[2][offset];
            const unsigned b3 = g.planes[3][offset];
            uint32_t* p = out + y * width + xb * 8;
            for (int bit = 7; bit >= 0; --bit) {
                // Plane n gives bit n of the colour, and bit 7 of each byte is the leftmost pixel.
                const unsigned colour = ((b0 >> bit) & 1) | (((b1 >> bit) & 1) << 1) |
                                        (((b2 >> bit) & 1) << 2) | (((b3 >> bit) & 1) << 3);
                *p++ = colours.of[colour & enable];
            }
        }
    }
}

void render_linear(uint32_t* out) {
    const auto& g = g_vga;
    uint32_t colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = widen(g.dac[i & g.pel_mask]);
    // 64000 = 320x200, one byte per pixel.
    for (size_t i = 0; i < 64000; ++i)
        out[i] = colours[g.linear[i]];
}

void render_cga(uint32_t* out) {
    const auto& g = g_vga;
    const Colours colours = attribute_colours();
    for (unsigned y = 0; y < 200; ++y) {
        const size_t row = (y & 1) * 0x2000 + (y >> 1) * 80;
        for (unsigned x = 0; x < 320; ++x) {
            // Four pixels per byte, leftmost in bits 7-6.
            const unsigned pixel = (g.text[row + x / 4] >> (6 - 2 * (x & 3))) & 3;
            out[y * 320 + x] = colours.of[pixel];
        }
    }
}

}  // namespace

uint8_t vga_dac_index(uint8_t colour) {
    const auto& g = g_vga;
    const uint8_t value = g.attr[colour & 0x0F];
    const uint8_t select = g.attr[attr::kColourSelect];
    uint8_t index;
    if (g.attr[attr::kModeControl] & 0x80) {  // palette bits 5-4 from colour select
        // With select 05h and value 3Ah this gives 5Ah.
        index = static_cast<uint8_t>(((select & 0x0F) << 4) | (value & 0x0F));
    } else {
        // With select 04h and value 3Fh this gives 40h | 3Fh = 7Fh.
        index = static_cast<uint8_t>(((select & 0x0C) << 4) | (value & 0x3F));
    }
    // The PEL mask applies to every index, whichever branch built it.
    return index & g.pel_mask;
}

VgaFrame vga_frame_size() {
    return {g_vga.info->width, g_vga.info->height};
}

bool vga_render(std::span<uint32_t> out, VgaFrame& frame) {
    frame = vga_frame_size();
    // The frame size is filled in even on failure, so a caller can resize its buffer and retry.
    if (out.size() < static_cast<size_t>(frame.width) * frame.height) return false;
    switch (g_vga.info->layout) {
        case VgaLayout::kText:
            render_text(out.data());
            break;
        case VgaLayout::kPlanar:
            render_planar(out.data(), frame.width, frame.height);
            break;
        case VgaLayout::kLinear:
            render_linear(out.data());
            break;
        case VgaLayout::kCga:
            render_cga(out.data());
            break;
    }
    return true;
}
