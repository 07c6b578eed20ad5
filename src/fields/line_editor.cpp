// The line editor: edits one field's text in place with the keys of the
// editor (cursor moves, deletions, insert/overwrite, character entry) until
// a key with a meaning outside the field ends it.
#include "fields/line_editor.h"

#include <cstring>
#include <memory>
#include <new>

#include "display/display_kind.h"
#include "fields/field_fatal.h"
#include "fields/number_text.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/sound.h"

int16_t insert_mode = 1;
int16_t hot_keys_end_edit = 1;

namespace {

constexpr uint16_t kKeyCtrlD = 4;

bool is_text_type(uint16_t type) {
    return type == FT_TEXT || type == FT_CENTRED;
}

void refuse() {
    play_sound(kSoundRefusal, 1);
}

// 10 to the power e as the limit of a float field's integer part (a value of
// the 16-bit atoi is compared with it, so powers past 10^5 never refuse).
long integer_limit(int e) {
    long limit = 1;
    for (int k = 0; k < e && limit < 1000000L; ++k)
        limit *= 10;
    return limit;
}

// One edit: the field, the work copy of its text (width + 1 characters, the
// last always NUL) and the cursor column.
struct Editor {
    const Field& f;
    char* work;
    const int width;
    int col = 0;
    const bool graphics;

    int length() const { return static_cast<int>(std::strlen(work)); }
    int last_cell_up_to(int n) const { return n < width - 1 ? n : width - 1; }
    void place_cursor() const { set_field_cursor(f.y, f.x, work, static_cast<int16_t>(col)); }
    // Redraws cells from..to in the edit colours with the cursor on `cursor`.
    void redraw(int from, int to, int cursor) const {
        fld_draw(f.y, f.x, work, static_cast<int16_t>(from), static_cast<int16_t>(to),
                 static_cast<int16_t>(cursor), f.paper, f.ink);
    }
    void redraw(int from, int to) const { redraw(from, to, col); }
    // Removes the character at position p; the rest of the text moves left.
    void remove_at(int p) const {
        if (p >= width) return;
        std::memmove(work + p, work + p + 1, static_cast<std::size_t>(width - 1 - p));
        work[width - 1] = '\0';
    }
    // Spaces from the end of the text up to the cursor.
    void pad_to_cursor() const {
        for (int p = length(); p < col && p < width; ++p)
            work[p] = ' ';
    }
    // The key is a character for the field. Returns true when it ends the edit.
    bool enter_character(uint16_t k);
};

bool Editor::enter_character(uint16_t k) {
    if ((hot_keys_end_edit != 0 && region_with_key(k) != 0) || key_accepted(k) != 0) return true;

    const bool is_float = f.type == FT_FLOAT || f.type == FT_MONEY || f.type == FT_PERCENT;
    const auto ch = static_cast<uint8_t>(k & 0xFF);
    const bool taken = (k >= '0' && k <= '9') || f.any_char != 0 || (k == '.' && is_float) ||
                       (k == ',' && field_groups_digits(f) != 0);
    // A key without a character byte (an unmapped extended key, or Alt with
    // keypad 0) would put a NUL into the text and silently cut off the rest:
    // it is refused like any key the field does not take.
    if (!taken || ch == 0) {
        refuse();
        return false;
    }

    // A number typed from the first column replaces the old one.
    const bool replace = f.any_char == 0 && col == 0;
    if (replace) std::memset(work, 0, static_cast<std::size_t>(width) + 1);
    const int before = length();
    if (insert_mode != 0) {
        // Everything from the cursor moves right; the last character is lost.
        for (int p = width - 1; p > col; --p)
            work[p] = work[p - 1];
    }
    if (length() == width && col == width - 1) refuse();  // the field is full; k still goes in
    work[col] = static_cast<char>(ch);
    if (is_float && f.any_char == 0) {
        // The integer part may not grow into the places kept for the point
        // and the decimals.
        const int e = width - static_cast<int>(f.decimals) - 1;
        if (leading_int(work) >= integer_limit(e)) {
            refuse();
            work[col] = '.';
        }
    }
    if (replace) {
        redraw(col, width - 1, col + 1);
    } else if (insert_mode != 0) {
        redraw(col, last_cell_up_to(before), col + 1);
    } else {
        redraw(col, col, col + 1);
    }
    if (col < width - 1) ++col;
    place_cursor();
    return false;
}

}  // namespace

uint16_t edit_line(const Field* fields, int16_t i, char* text) {
    const Field& f = fields[i];
    const bool up_none = f.up == NAV_NONE;
    const bool down_none = f.down == NAV_NONE;
    const bool tab_none = f.tab == NAV_NONE;
    const bool back_tab_none = f.back_tab == NAV_NONE;
    const bool enter_none = f.enter == NAV_NONE;
    const int width = f.width < 0 ? 0 : f.width;

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<std::size_t>(width) + 1]);
    if (!buffer) field_fatal("fatal memory error detected in function 'edit_line'\n");
    const bool graphics = get_display_kind() != kDisplayText;
    if (graphics) select_field_font(f.font);

    Editor e{f, buffer.get(), width, 0, graphics};
    e.col = clicked_column != -1 ? clicked_column : 0;
    clicked_column = -1;
    // The text passed in, never read past its width + 1 characters.
    const auto load_text = [&] {
        std::memset(e.work, 0, static_cast<std::size_t>(width) + 1);
        std::strncpy(e.work, text, static_cast<std::size_t>(width));
    };
    load_text();
    e.pad_to_cursor();
    e.redraw(0, width - 1);
    set_cursor_shape(insert_mode);

    uint16_t key = 0;
    bool done = false;
    while (!done) {
        if (e.col < 0 || e.col >= width)
            field_fatal("Error detected in internal function 'edit_line'\n");
        key = field_key_wait(insert_mode, static_cast<uint8_t>(e.work[e.col]), f.paper, f.ink,
                             fields);
        const int length = e.length();
        switch (key) {
            case kKeyCtrlD:
                std::memset(e.work, 0, static_cast<std::size_t>(width) + 1);
                e.col = 0;
                e.place_cursor();
                e.redraw(0, width - 1);
                break;
            case kKeyBackspace:
                if (e.col == 0) break;
                if (e.col == width - 1 && e.work[e.col] != '\0') {
                    e.work[e.col] = '\0';
                    e.redraw(e.col, e.col);
                    break;
                }
                --e.col;
                e.place_cursor();
                e.remove_at(e.col);
                e.redraw(e.col, e.last_cell_up_to(length));
                break;
            case kKeyTab:
                done = !tab_none;
                break;
            case kKeyEnter:
                done = !enter_none;
                break;
            case kKeyUp:
                done = !up_none;
                break;
            case kKeyDown:
                done = !down_none;
                break;
            case kKeyShiftTab:
                done = !back_tab_none;
                break;
            case kKeyEsc:
                if (clicked_field == -1) {
                    load_text();  // the text as it was passed in
                    done = true;
                } else if (clicked_field == i) {
                    // A click on this field moves the cursor there.
                    e.col = clicked_column < 0 ? 0 : clicked_column;
                    e.place_cursor();
                    e.pad_to_cursor();
                    clicked_field = -1;
                    clicked_column = -1;
                } else {
                    done = true;  // another field was clicked: keep the edit
                }
                break;
            case kKeyHome:
                e.col = 0;
                e.place_cursor();
                break;
            case kKeyEnd:
                e.col = length == width ? width - 1 : length;
                e.place_cursor();
                break;
            case kKeyLeft:
                if (f.left == NAV_NONE) break;
                if (f.left == NAV_CURSOR || (f.left == NAV_AUTO && is_text_type(f.type))) {
                    if (e.col > 0) {
                        --e.col;
                        e.place_cursor();
                    }
                } else {
                    done = true;
                }
                break;
            case kKeyRight:
                if (f.right == NAV_NONE) break;
                if (f.right == NAV_CURSOR || (f.right == NAV_AUTO && is_text_type(f.type))) {
                    if (e.col < width - 1) {
                        if (length <= e.col) {
                            e.work[e.col] = ' ';
                            if (graphics) e.redraw(e.col, width - 1, e.col + 1);
                        }
                        ++e.col;
                        e.place_cursor();
                    }
                } else {
                    done = true;
                }
                break;
            case kKeyIns:
                insert_mode = static_cast<int16_t>(1 - insert_mode);
                set_cursor_shape(insert_mode);
                break;
            case kKeyDel:
                e.remove_at(e.col);
                e.redraw(e.col, e.last_cell_up_to(length));
                break;
            case kKeyCtrlHome:
                std::memmove(e.work, e.work + e.col, static_cast<std::size_t>(width - e.col));
                std::memset(e.work + width - e.col, 0, static_cast<std::size_t>(e.col));
                e.col = 0;
                e.place_cursor();
                e.redraw(0, e.last_cell_up_to(length));
                break;
            case kKeyCtrlEnd:
                std::memset(e.work + e.col, 0, static_cast<std::size_t>(width - e.col));
                e.redraw(e.col, width - 1);
                break;
            case kKeyCtrlLeft:
                if (e.col == 0) break;
                --e.col;
                while (e.col > 0 && e.work[e.col] == ' ')
                    --e.col;
                while (e.col > 0 && e.work[e.col] != ' ')
                    --e.col;
                if (e.work[e.col] == ' ') ++e.col;  // the first character of the word
                e.place_cursor();
                break;
            case kKeyCtrlRight:
                while (e.work[e.col] != '\0' && e.work[e.col] != ' ')
                    ++e.col;
                while (e.work[e.col] == ' ')
                    ++e.col;
                if (e.work[e.col] == '\0' && e.col > 0) --e.col;
                e.place_cursor();
                break;
            default:
                done = e.enter_character(key);
                break;
        }
    }

    // Trailing spaces are dropped; a lone space in the first position stays.
    for (int p = e.length() - 1; p > 0 && e.work[p] == ' '; --p)
        e.work[p] = '\0';
    std::memcpy(text, e.work, static_cast<std::size_t>(width) + 1);
    return key;
}
