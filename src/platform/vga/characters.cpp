// The BIOS character services: read and write characters at the cursor and
// the teletype, in text modes (cells of the text buffer) and in graphics
// modes (glyphs of the built-in fonts drawn into video memory).
#include <algorithm>
#include <cstring>

#include "platform/bios/data_area.h"
#include "platform/clock/clock.h"
#include "platform/speaker/speaker.h"
#include "platform/vga/characters.h"
#include "platform/vga/font.h"
#include "platform/vga/vga_state.h"

namespace {

struct Cursor {
    uint8_t page;
    uint8_t row;
    uint8_t col;
};

Cursor cursor_of(uint8_t page) {
    page &= 7;
    return {page, bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1)),
            bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page))};
}

void store_cursor(const Cursor& c) {
    bios_data_write(static_cast<uint16_t>(bda::kCursorPos + 2 * c.page), c.col);
    bios_data_write(static_cast<uint16_t>(bda::kCursorPos + 2 * c.page + 1), c.row);
    if (c.page == bios_data_read(bda::kActivePage)) vga_update_cursor();
}

size_t cell_offset(uint8_t page, unsigned row, unsigned col) {
    return (page * g_vga.info->page_size + (row * 80 + col) * 2) & 0x7FFF;
}

// One glyph row of character ch for the current mode's character box.
uint8_t glyph_row(uint8_t ch, unsigned r) {
    switch (g_vga.info->char_height) {
        case 8:
            return kFont8x8[ch * 8 + r];
        case 14:
            return kFont8x16[ch * 16 + 1 + r];  // rows 1-14 of the 8x16 box
        default:
            return kFont8x16[ch * 16 + r];
    }
}

// Draws ch at character position (row, col) in colour; bit 7 of the colour
// XORs the glyph into the picture, otherwise the whole box is written (the
// glyph's background becomes colour 0).
void draw_glyph(uint8_t ch, unsigned row, unsigned col, uint8_t colour) {
    auto& g = g_vga;
    const VgaModeInfo& m = *g.info;
    const bool xor_mode = (colour & 0x80) != 0;
    const unsigned h = m.char_height;
    for (unsigned r = 0; r < h; ++r) {
        const uint8_t bits = glyph_row(ch, r);
        const unsigned y = row * h + r;
        switch (m.layout) {
            case VgaLayout::kPlanar: {
                const size_t offset = y * 80 + col;
                if (offset >= 65536) return;
                for (int p = 0; p < 4; ++p) {
                    const uint8_t ink = ((colour >> p) & 1) ? bits : 0;
                    uint8_t& byte = g.planes[p][offset];
                    byte = xor_mode ? static_cast<uint8_t>(byte ^ ink) : ink;
                }
                break;
            }
            case VgaLayout::kLinear: {
                const uint8_t ink = xor_mode ? (colour & 0x7F) : colour;
                uint8_t* pixel = &g.linear[y * 320 + col * 8];
                for (int b = 0; b < 8; ++b) {
                    const bool on = (bits >> (7 - b)) & 1;
                    if (xor_mode) {
                        if (on) pixel[b] ^= ink;
                    } else {
                        pixel[b] = on ? ink : 0;
                    }
                }
                break;
            }
            case VgaLayout::kCga: {
                uint16_t ink = 0;
                for (int b = 0; b < 8; ++b) {
                    if ((bits >> (7 - b)) & 1)
                        ink |= static_cast<uint16_t>((colour & 3) << (14 - 2 * b));
                }
                const size_t offset = (y & 1) * 0x2000 + (y >> 1) * 80 + col * 2;
                for (int k = 0; k < 2; ++k) {
                    const auto part = static_cast<uint8_t>(ink >> (8 - 8 * k));
                    uint8_t& byte = g.text[offset + k];
                    byte = xor_mode ? static_cast<uint8_t>(byte ^ part) : part;
                }
                break;
            }
            case VgaLayout::kText:
                return;
        }
    }
}

void write_cell(uint8_t page, unsigned row, unsigned col, uint8_t ch, const uint8_t* attr) {
    const size_t offset = cell_offset(page, row, col);
    g_vga.text[offset] = ch;
    if (attr != nullptr) g_vga.text[offset + 1] = *attr;
}

// Moves the screen up one character row; the new bottom row is blank (text:
// spaces in attr; graphics: colour 0).
void scroll_up(uint8_t page, uint8_t attr) {
    auto& g = g_vga;
    const VgaModeInfo& m = *g.info;
    switch (m.layout) {
        case VgaLayout::kText: {
            const size_t base = cell_offset(page, 0, 0);
            const size_t row_bytes = 160;
            std::memmove(&g.text[base], &g.text[base + row_bytes], row_bytes * (m.rows - 1));
            for (unsigned c = 0; c < 80; ++c)
                write_cell(page, m.rows - 1, c, ' ', &attr);
            break;
        }
        case VgaLayout::kPlanar: {
            const size_t band = size_t{80} * m.char_height;
            const size_t total = band * m.rows;
            for (auto& plane : g.planes) {
                std::memmove(plane.data(), plane.data() + band, total - band);
                std::fill_n(plane.data() + total - band, band, 0);
            }
            break;
        }
        case VgaLayout::kLinear: {
            const size_t band = size_t{320} * 8;
            std::memmove(g.linear.data(), g.linear.data() + band, 64000 - band);
            std::fill_n(g.linear.data() + 64000 - band, band, 0);
            break;
        }
        case VgaLayout::kCga: {
            const size_t band = size_t{80} * 4;  // 4 of each field's 100 lines
            for (size_t field = 0; field < 0x4000; field += 0x2000) {
                std::memmove(&g.text[field], &g.text[field + band], 8000 - band);
                std::fill_n(&g.text[field + 8000 - band], band, 0);
            }
            break;
        }
    }
}

void bell() {
    speaker_tone(896);
    clock_sleep_ms(250);
    speaker_off();
}

void teletype(uint8_t ch, uint8_t colour) {
    const VgaModeInfo& m = *g_vga.info;
    const bool text = m.layout == VgaLayout::kText;
    Cursor c = cursor_of(bios_data_read(bda::kActivePage));
    switch (ch) {
        case 0x07:
            bell();
            return;
        case 0x08:
            if (c.col > 0) --c.col;
            break;
        case 0x0A:
            ++c.row;
            break;
        case 0x0D:
            c.col = 0;
            break;
        default:
            if (c.row < m.rows && c.col < m.columns) {
                if (text) {
                    write_cell(c.page, c.row, c.col, ch, nullptr);
                } else {
                    draw_glyph(ch, c.row, c.col, colour);
                }
            }
            if (++c.col >= m.columns) {
                c.col = 0;
                ++c.row;
            }
            break;
    }
    if (c.row >= m.rows) {
        // The new line takes the attribute under the cursor on the old bottom line.
        const unsigned col = std::min<unsigned>(c.col, m.columns - 1U);
        const uint8_t attr = text ? g_vga.text[cell_offset(c.page, m.rows - 1, col) + 1] : 0;
        scroll_up(c.page, attr);
        c.row = static_cast<uint8_t>(m.rows - 1);
    }
    store_cursor(c);
}

// AH = 09h/0Ah: count characters from the cursor on, the cursor unmoved;
// they run on into the following rows and stop at the end of the screen.
void write_repeated(const Regs& r, bool with_attr) {
    const VgaModeInfo& m = *g_vga.info;
    const Cursor c = cursor_of(m.layout == VgaLayout::kText ? r.bh() : 0);
    const uint8_t attr = r.bl();
    unsigned position = c.row * m.columns + c.col;
    const unsigned end = static_cast<unsigned>(m.rows) * m.columns;
    for (unsigned n = 0; n < r.cx && position < end; ++n, ++position) {
        const unsigned row = position / m.columns;
        const unsigned col = position % m.columns;
        if (m.layout == VgaLayout::kText) {
            write_cell(c.page, row, col, r.al(), with_attr ? &attr : nullptr);
        } else {
            draw_glyph(r.al(), row, col, attr);
        }
    }
}

}  // namespace

void character_services(Regs& r) {
    const VgaModeInfo& m = *g_vga.info;
    switch (r.ah()) {
        case 0x08:
            if (m.layout == VgaLayout::kText) {
                const Cursor c = cursor_of(r.bh());
                const size_t offset = cell_offset(c.page, c.row % m.rows, c.col % m.columns);
                r.set_al(g_vga.text[offset]);
                r.set_ah(g_vga.text[offset + 1]);
            } else {
                r.ax = 0;  // glyphs in graphics modes are not read back
            }
            break;
        case 0x09:
            write_repeated(r, true);
            break;
        case 0x0A:
            write_repeated(r, m.layout != VgaLayout::kText);
            break;
        case 0x0E:
            teletype(r.al(), r.bl());
            break;
        default:
            break;
    }
}
