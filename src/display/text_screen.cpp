/*
 * Writes character and attribute bytes straight into the colour text buffer at B800h, waiting on
 * the input status port before each cell. Cells are numbered row * 80 + column, so runs of cells
 * carry on into the following rows. The cursor is placed through BIOS video calls on the active
 * page.
 */
#include "display/text_screen.h"

#include <cstring>

#include "input/pointer.h"
#include "platform/bios/regs.h"
#include "platform/host/host.h"
#include "platform/memory/memory.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

namespace {

constexpr uint16_t kTextSegment = 0xB800;
constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr int kRowBytes = 160;

// Each cell is written inside a blanking interval, as the original program
// did to keep CGA cards from showing snow: at once during a vertical
// retrace, otherwise at the start of the next horizontal blanking.
void wait_blanking() {
    // Bit 3 is set during vertical retrace and bit 0 while the display is blanked; waiting for bit
    // 0 to clear and then set catches the start of a blanking.
    if ((port_in(kInputStatusPort) & 0x08) != 0) return;
    while ((port_in(kInputStatusPort) & 0x01) != 0) {
    }
    while ((port_in(kInputStatusPort) & 0x01) == 0) {
    }
}

void put_cell(long cell, uint8_t ch, const uint8_t* attr) {
    // A cell is a character byte then an attribute byte; a null attr leaves the attribute as it
    // was.
    const auto offset = static_cast<uint16_t>(cell * 2);
    wait_blanking();
    mem_write8(kTextSegment, offset, ch);
    if (attr != nullptr) mem_write8(kTextSegment, static_cast<uint16_t>(offset + 1), *attr);
}

long first_cell(uint8_t row, uint8_t column) {
    // Row 2, column 5 gives cell 165, at byte 330.
    return long{row} * (kRowBytes / 2) + column;
}

}  // namespace

void set_text_cursor(uint8_t row, uint8_t column) {
    Regs r;
    // AH 0Fh returns the active page in BH; AH 02h then sets that page's cursor to row DH, column
    // DL.
    r.ax = 0x0F00;
    bios_video(r);
    const uint8_t page = r.bh();
    Regs c;
    c.ax = 0x0200;
    c.set_bh(page);
    c.set_dh(row);
    c.set_dl(column);
    bios_video(c);
}

void wait_retrace_start() {
    // Any retrace already under way is waited out first, so the return comes at a fresh start.
    while ((port_in(kInputStatusPort) & 0x08) != 0) {
    }
    while ((port_in(kInputStatusPort) & 0x08) == 0) {
    }
    host_present();
}

void text_fill_cells(uint8_t ch, uint8_t attr, uint8_t row, uint8_t column, uint16_t count) {
    const long start = first_cell(row, column);
    for (long i = 0; i < count; ++i)
        put_cell(start + i, ch, &attr);
}

void text_fill_chars(uint8_t ch, uint8_t row, uint8_t column, uint16_t count) {
    const long start = first_cell(row, column);
    for (long i = 0; i < count; ++i)
        put_cell(start + i, ch, nullptr);
}

int16_t text_write(const char* str, uint8_t attr, uint8_t row, uint8_t column) {
    const long start = first_cell(row, column);
    const std::size_t length = std::strlen(str);
    for (std::size_t i = 0; i < length; ++i) {
        put_cell(start + static_cast<long>(i), static_cast<uint8_t>(str[i]), &attr);
    }
    return static_cast<int16_t>(length);
}

void text_clear(uint8_t attr) {
    hide_pointer();
    for (int row = 24; row >= 0; --row) {
        wait_retrace_start();
        text_fill_cells(' ', attr, static_cast<uint8_t>(row), 0, 80);
    }
    // Row 80 lies below the screen, so the cursor is hidden.
    set_text_cursor(80, 25);
    show_pointer();
}

void text_clear_default() {
    text_clear(7);
}
