// Drawing field text: fixed-pitch cells of the field font in the graphics
// kinds, text cells in the text kind; the field cursor, the BIOS cursor's
// shape and the field font.
#include "display/display_kind.h"
#include "display/planar.h"
#include "display/text_screen.h"
#include "fields/field_fatal.h"
#include "fields/line_editor.h"
#include "input/pointer.h"
#include "platform/bios/regs.h"
#include "platform/vga/vga.h"
#include "text/font.h"
#include "text/text_draw.h"

namespace {

FieldCursor g_cursor;

// Width of one character cell of the current font: its cell width and gap.
int cell_pitch() {
    return g_font != nullptr ? g_font->cell_width + g_font->char_gap : 0;
}

}  // namespace

FieldCursor field_cursor() {
    return g_cursor;
}

void select_field_font(uint16_t handle) {
    SET_FONT(handle);
    g_text.typing = 0;
    // Fields are drawn at a fixed pitch with a one-pixel gap; the font keeps
    // the gap for whoever draws with it next.
    if (g_font != nullptr) g_font->char_gap = 1;
}

void set_field_cursor(int16_t y, int16_t x, const char* /*text*/, int16_t column) {
    if (get_display_kind() == kDisplayText) {
        set_text_cursor(static_cast<uint8_t>(y), static_cast<uint8_t>(x + column));
        return;
    }
    g_cursor.x = static_cast<int16_t>(x + column * cell_pitch() + 1);
    g_cursor.y = y;
    g_cursor.width = static_cast<int16_t>(g_font != nullptr ? g_font->cell_width : 0);
}

void set_cursor_shape(int16_t insert) {
    Regs r;
    r.ax = 0x0100;
    r.cx = insert == 1 ? 0x0607 : 0x0407;
    bios_video(r);
}

void fld_draw(int16_t y, int16_t x, const char* text, int16_t from, int16_t to, int16_t cursor,
              uint16_t colour, uint16_t background) {
    hide_pointer();
    const int16_t kind = get_display_kind();
    if (kind == kDisplayCga || kind == kDisplayEga || kind == kDisplayVga16) {
        const int cell = cell_pitch();
        int px = x + from * cell;
        if (kind != kDisplayCga) {
            const int height = g_font != nullptr ? g_font->height : 0;
            fill_rect(static_cast<uint16_t>(px - 1), static_cast<uint16_t>(y - 1),
                      static_cast<uint16_t>((to - from + 1) * cell + 2),
                      static_cast<uint16_t>(height + 1), background);
        }
        for (int p = from; p <= to; ++p) {
            if (text[p] != '\0') draw_glyph(px + 1, y, colour, static_cast<uint8_t>(text[p]));
            px += cell;
        }
        set_field_cursor(y, x, text, cursor);
    } else if (kind == kDisplayText) {
        for (int p = from; p <= to; ++p) {
            text_fill_cells(static_cast<uint8_t>(text[p]), static_cast<uint8_t>(colour),
                            static_cast<uint8_t>(y), static_cast<uint8_t>(x + p), 1);
        }
        set_text_cursor(static_cast<uint8_t>(y), static_cast<uint8_t>(x + cursor));
    } else {
        field_fatal(
            "Fatal error in function fld_draw() -- only works for CGA, EGA, VGA and text mode\n");
    }
    show_pointer();
}
