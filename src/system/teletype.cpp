/*
 * Reads the cursor with BIOS service 03h, then places the cursor on each character's cell itself
 * before the teletype call. Finally it returns the cursor to the row (DH) and column (DL) read
 * first.
 */
#include "system/teletype.h"

#include "display/text_screen.h"
#include "platform/bios/regs.h"
#include "platform/vga/vga.h"

void teletype_string(const char* s, uint8_t colour, uint8_t row, uint8_t column) {
    Regs where;
    where.ax = 0x0300;
    where.bx = 0;
    bios_video(where);
    for (; *s != '\0'; ++s) {
        set_text_cursor(row, column);
        ++column;
        Regs r;
        r.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(*s));
        r.bx = colour;  // BH = page 0, BL = colour
        bios_video(r);
    }
    set_text_cursor(where.dh(), where.dl());
}
