// Fields on the screen and the form loop: the normal state of a field, one
// complete edit with the hooks, and running a field set until a key ends it.
#include <cstring>
#include <memory>
#include <new>

#include "fields/field.h"
#include "fields/field_fatal.h"
#include "fields/line_editor.h"
#include "input/pointer.h"
#include "platform/dos/console.h"

int16_t clicked_field = -1;
int16_t clicked_column = -1;

namespace {

int room_of(const Field& f) {
    return f.width < 0 ? 1 : f.width + 1;
}

}  // namespace

void disp_normal_field(const Field& f) {
    const int room = room_of(f);
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(room)]);
    if (!text) field_fatal("fatal memory error detected in 'disp_normal_field'\n");
    var_to_buf(f, text.get());
    // The cells after the value are drawn empty.
    const std::size_t length = std::strlen(text.get());
    std::memset(text.get() + length, 0, static_cast<std::size_t>(room) - length);
    fld_draw(f.y, f.x, text.get(), 0, static_cast<int16_t>(f.width - 1), 0, f.ink, f.paper);
    set_field_cursor(f.y, f.x, text.get(), 0);
}

void show_fields(const Field* fields) {
    select_field_font(fields[0].font);
    for (const Field* f = fields; f->width != kFieldSetEnd; ++f)
        disp_normal_field(*f);
}

uint16_t edit_field(const Field* fields, int16_t i) {
    const Field& f = fields[i];
    const int room = room_of(f);
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(room)]);
    if (!text) field_fatal("fatal memory error detected in function 'edit_field'\n");
    std::memset(text.get(), ' ', static_cast<std::size_t>(room - 1));
    text[room - 1] = '\0';

    if (f.type == FT_CENTRED) {
        // Edited from the first column, without its centring spaces.
        copy_unpadded(text.get(), static_cast<const char*>(f.value), room);
        text[room - 1] = '\0';
    } else {
        var_to_buf(f, text.get());
    }
    if (f.pre_edit != nullptr) f.pre_edit(text.get());

    uint16_t key = 0;
    for (;;) {
        key = edit_line(fields, i, text.get());
        const int16_t next = next_field(fields, i, key);
        // A refused pass edits the same text again, as the hook left it.
        if (f.post_edit == nullptr || f.post_edit(text.get(), i, next, key) != 0) break;
    }
    buf_to_var(f, text.get());
    return key;
}

uint16_t do_field_set(const Field* fields, int16_t& index) {
    const bool showed = pointer_visibility() != 0;
    if (showed) show_pointer();
    const int16_t count = field_count(fields);

    uint16_t key = 0;
    for (;;) {
        if (index < 0 || index >= count) {
            dos_printf("Bad field number: %d in do_field_set()\n", index);
            index = 0;
            // A set without fields has nothing to edit: it ends at once.
            if (count == 0) break;
        }
        key = edit_field(fields, index);
        const int16_t next = next_field(fields, index, key);
        clicked_field = -1;
        disp_normal_field(fields[index]);
        if (next >= 0) {
            index = next;
        } else if (next == NAV_DONE) {
            break;
        } else {
            field_fatal("fatal_error in do_field_set(), new_ndx == %d\n", next);
        }
    }
    if (showed) hide_pointer();
    return key;
}
