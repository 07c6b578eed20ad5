// Interrupt 10h: mode, cursor, page, palette and adapter services. The
// character services are in characters.cpp.
#include "platform/bios/data_area.h"
#include "platform/vga/characters.h"
#include "platform/vga/vga_state.h"

namespace {

// The active page lives only in the BIOS data area, so every service here that reads it sees
// changes made by set_page.
uint8_t active_page() {
    return bios_data_read(bda::kActivePage);
}

// Text modes have 8 pages, mode 10h has 2 and every other mode has 1. A page the mode lacks is
// ignored, so asking for page 3 in mode 13h changes nothing.
void set_page(uint8_t page) {
    const VgaModeInfo& m = *g_vga.info;
    const uint16_t page_size = m.page_size;
    const unsigned pages = m.layout == VgaLayout::kText ? 8 : (m.mode == 0x10 ? 2 : 1);
    if (page >= pages) return;
    bios_data_write(bda::kActivePage, page);
    // Example: text page 2, with page size 1000h, starts at byte 2000h.
    const auto start = static_cast<uint16_t>(page * page_size);
    bios_data_write16(bda::kPageStart, start);
    // In text modes the CRTC start address counts words, one character and one attribute byte per
    // cell, so byte 2000h becomes 1000h. Graphics modes pass the byte offset through.
    vga_set_crtc_word(crtc::kStartHigh, m.layout == VgaLayout::kText ? start / 2 : start);
    // Moves the hardware cursor to the new page's stored position. vga_update_cursor works it out
    // from the page start written just above.
    vga_update_cursor();
}

// 200-line colours 0-15 as 6-bit palette values (bit 3 becomes bit 4).
uint8_t cga_value(uint8_t colour) {
    // Example: colour 9 keeps 1 in bits 0-2 and moves bit 3 up to bit 4, giving 11h.
    return static_cast<uint8_t>((colour & 0x07) | ((colour & 0x08) << 1));
}

// BH 0 sets the background and border colour from BL, and BH 1 picks palette 0 or 1 from BL bit 0.
// Both choices are kept in the data area's select byte, which the loop below reads. Any other BH
// changes nothing.
void cga_palette(Regs& r) {
    auto& g = g_vga;
    const bool cga = g.info->layout == VgaLayout::kCga;
    uint8_t select = bios_data_read(bda::kCgaPalette);
    if (r.bh() == 0) {
        // Keeps bits 5-7, which hold the palette choice, and replaces bits 0-4 with BL's colour
        // and intensity.
        select = static_cast<uint8_t>((select & 0xE0) | (r.bl() & 0x1F));
        g.attr[attr::kOverscan] = cga_value(r.bl() & 0x0F);
        // In the CGA layout attribute 0 colours background pixels, so it follows the border
        // colour.
        if (cga) g.attr[0] = cga_value(r.bl() & 0x0F);
    } else if (r.bh() == 1) {
        select = static_cast<uint8_t>((select & 0xDF) | ((r.bl() & 1) << 5));
    } else {
        return;
    }
    bios_data_write(bda::kCgaPalette, select);
    // Only the CGA layout maps pixel values 1-3 through attributes 1-3. Other layouts keep just
    // the data area byte and the border.
    if (!cga) return;
    // Palette 0 green, red, brown; palette 1 cyan, magenta, white; bit 4 of
    // the select byte brightens them.
    const uint8_t bright = (select & 0x10) ? 0x10 : 0x00;
    const uint8_t first = (select & 0x20) ? 3 : 2;
    for (int i = 1; i <= 3; ++i) {
        // Example: select 30h (palette 1, bright) gives first 3 and bright 10h, so attributes 1-3
        // become 13h, 15h and 17h.
        g.attr[i] = static_cast<uint8_t>(first + 2 * (i - 1) + bright);
    }
}

void set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    g_vga.dac[index] = {static_cast<uint8_t>(red & 0x3F), static_cast<uint8_t>(green & 0x3F),
                        static_cast<uint8_t>(blue & 0x3F)};
}

void palette_services(Regs& r) {
    auto& g = g_vga;
    switch (r.al()) {
        case 0x00:
            // Palette entries keep 6 bits, while the border value in subfunction 01h is stored
            // whole. A BL of 16 or more is ignored.
            if (r.bl() < 16) g.attr[r.bl()] = r.bh() & 0x3F;
            break;
        case 0x01:
            g.attr[attr::kOverscan] = r.bh();
            break;
        case 0x02:
            if (r.es_dx == nullptr) break;
            for (int i = 0; i < 16; ++i)
                g.attr[i] = r.es_dx[i] & 0x3F;
            // The 17th table byte is the border colour.
            g.attr[attr::kOverscan] = r.es_dx[16];
            break;
        case 0x03: {
            uint8_t& mc = g.attr[attr::kModeControl];
            // Blink is held twice: bit 3 of the attribute mode control register and bit 5 of the
            // data area's mode control byte. Both change together. A BL other than 0 or 1 writes
            // the byte back unchanged.
            uint8_t copy = bios_data_read(bda::kModeControl);
            if (r.bl() == 0) {
                mc &= static_cast<uint8_t>(~0x08);
                copy &= static_cast<uint8_t>(~0x20);
            } else if (r.bl() == 1) {
                mc |= 0x08;
                copy |= 0x20;
            }
            bios_data_write(bda::kModeControl, copy);
            break;
        }
        case 0x07:
            if (r.bl() < 16) r.set_bh(g.attr[r.bl()]);
            // Indices 10h, 11h, 12h and 14h read those attribute registers. Any other BL of 16 or
            // more leaves BH as it was.
            if (r.bl() == 0x10 || r.bl() == 0x11 || r.bl() == 0x12 || r.bl() == 0x14) {
                r.set_bh(g.attr[r.bl()]);
            }
            break;
        case 0x08:
            r.set_bh(g.attr[attr::kOverscan]);
            break;
        case 0x09:
            if (r.es_dx_out == nullptr) break;
            for (int i = 0; i < 16; ++i)
                r.es_dx_out[i] = g.attr[i];
            r.es_dx_out[16] = g.attr[attr::kOverscan];
            break;
        case 0x10:
            // DH is red, CH green and CL blue; set_dac cuts each to 6 bits.
            set_dac(r.bl(), r.dh(), r.ch(), r.cl());
            break;
        case 0x12:
            if (r.es_dx == nullptr) break;
            // The index wraps from 255 to 0 as the DAC's own counter does.
            for (unsigned i = 0; i < r.cx; ++i) {
                // Example: BX FEh with CX 3 sets entries FEh, FFh and 0 from 9 table bytes.
                set_dac(static_cast<uint8_t>(r.bx + i), r.es_dx[3 * i], r.es_dx[3 * i + 1],
                        r.es_dx[3 * i + 2]);
            }
            break;
        case 0x15: {
            const DacEntry e = g.dac[r.bl()];
            r.set_dh(e.r);
            r.set_ch(e.g);
            r.set_cl(e.b);
            break;
        }
        case 0x17:
            if (r.es_dx_out == nullptr) break;
            for (unsigned i = 0; i < r.cx; ++i) {
                // The index wraps from 255 to 0 as in the block write.
                const DacEntry e = g.dac[static_cast<uint8_t>(r.bx + i)];
                r.es_dx_out[3 * i] = e.r;
                r.es_dx_out[3 * i + 1] = e.g;
                r.es_dx_out[3 * i + 2] = e.b;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void bios_video(Regs& r) {
    switch (r.ah()) {
        case 0x00: {
            // Unknown modes leave the current mode untouched. AL bit 7 asks to keep video memory,
            // so AL 83h sets mode 3 without clearing.
            if (vga_find_mode(r.al() & 0x7F) == nullptr) break;
            vga_set_mode(r.al() & 0x7F, (r.al() & 0x80) == 0);
            break;
        }
        case 0x01:
            vga_set_cursor_shape(r.ch(), r.cl());
            break;
        case 0x02: {
            const uint8_t page = r.bh() & 7;
            // The data area holds two bytes per page, column first then row. BH is cut to pages
            // 0-7.
            bios_data_write(static_cast<uint16_t>(bda::kCursorPos + 2 * page), r.dl());
            bios_data_write(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1), r.dh());
            // Only the active page moves the hardware cursor; other pages just remember the
            // position.
            if (page == active_page()) vga_update_cursor();
            break;
        }
        case 0x03: {
            const uint8_t page = r.bh() & 7;
            r.set_dl(bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page)));
            r.set_dh(bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1)));
            r.set_ch(bios_data_read(bda::kCursorStart));
            r.set_cl(bios_data_read(bda::kCursorEnd));
            break;
        }
        case 0x05:
            set_page(r.al());
            break;
        case 0x08:
        case 0x09:
        case 0x0A:
        case 0x0E:
            character_services(r);
            break;
        case 0x0B:
            cga_palette(r);
            break;
        case 0x0F:
            // A mode set that kept memory sets bit 7 of the video control byte, so after AH=00h
            // with AL 83h this returns 83h.
            r.set_al(static_cast<uint8_t>(bios_data_read(bda::kMode) |
                                          (bios_data_read(bda::kVideoControl) & 0x80)));
            // Only the low byte of the column count fits in AH.
            r.set_ah(static_cast<uint8_t>(bios_data_read16(bda::kColumns)));
            r.set_bh(active_page());
            break;
        case 0x10:
            palette_services(r);
            break;
        case 0x11:
            if (r.al() == 0x30) {  // font information: points and rows - 1
                r.cx = bios_data_read16(bda::kCharHeight);
                r.set_dl(bios_data_read(bda::kRowsMinus1));
            }
            break;
        case 0x12:
            if (r.bl() == 0x10) {  // colour display, 256 KB, no feature bits
                r.set_bh(0x00);
                r.set_bl(0x03);
                r.set_ch(0x00);
                // CL gets the low four bits of the switch byte, which is 9 after any mode set.
                r.set_cl(bios_data_read(bda::kSwitches) & 0x0F);
            }
            break;
        case 0x1A:
            if (r.al() == 0x00) {  // VGA with an analogue colour display, no other
                r.set_al(0x1A);
                r.set_bl(0x08);
                r.set_bh(0x00);
            }
            break;
        default:
            break;
    }
}

// Reports the active page's cursor from the data area. Start and end are the stored values, not
// the scaled ones in the CRTC.
void vga_cursor(int& row, int& col, int& start_line, int& end_line) {
    const uint8_t page = active_page();
    col = bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page));
    row = bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1));
    start_line = bios_data_read(bda::kCursorStart);
    end_line = bios_data_read(bda::kCursorEnd);
}
