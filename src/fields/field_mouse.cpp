// The mouse for fields: button state and position, and which field of a set
// lies under the pointer.
#include "display/display_kind.h"
#include "fields/line_editor.h"
#include "input/pointer.h"
#include "text/font.h"

namespace {

MouseState g_last;  // the last read_mouse_state, for hit_field

}  // namespace

// Bit 0 of the pointer's buttons gives left and bit 1 gives right, so right reads 2 while held;
// the copy kept in g_last is what hit_field tests.
void read_mouse_state(MouseState& state) {
    const uint16_t buttons = read_pointer(state.x, state.y);
    state.left = static_cast<int16_t>(buttons & 1);
    state.middle = 0;
    state.right = static_cast<int16_t>(buttons & 2);
    state.any = state.left != 0 || state.middle != 0 || state.right != 0 ? 1 : 0;
    g_last = state;
}

int point_in_box(int x1, int y1, int x2, int y2, const MouseState& state) {
    return x1 <= state.x && state.x <= x2 && y1 <= state.y && state.y <= y2 ? 1 : 0;
}

int hit_field(const Field* fields) {
    // A column is one cell wide in the text kind; in graphics it is the font's cell width plus its
    // gap, e.g. 8 + 1 = 9.
    const int cell = get_display_kind() == kDisplayText
                         ? 1
                         : (g_font != nullptr ? g_font->cell_width + g_font->char_gap : 0);
    const int height = g_font != nullptr ? g_font->height : 0;
    for (int16_t i = 0; fields[i].width != kFieldSetEnd; ++i) {
        const Field& f = fields[i];
        if ((f.flags & FF_NO_CLICK) != 0) continue;
        // The box ends, inclusive, at the edge after the last column and one unit below the font
        // height.
        if (point_in_box(f.x, f.y, f.x + f.width * cell, f.y + height + 1, g_last) == 0) continue;
        // With a cell of 9 and the pointer 20 past f.x the column is 2; clamping keeps an edge
        // click within the field.
        int column = cell > 0 ? (g_last.x - f.x) / cell : 0;
        if (column > f.width - 1) column = f.width - 1;
        if (column < 0) column = 0;
        clicked_field = i;
        clicked_column = static_cast<int16_t>(column);
        return 1;
    }
    clicked_field = -1;
    clicked_column = -1;
    return 0;
}
