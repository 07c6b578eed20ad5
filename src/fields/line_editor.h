// The line editor: editing one field's text in place on the screen, the
// drawing of field text and its cursor, and the mouse hit test on fields.
// Works in the text display kind and the graphics kinds 1-3; in graphics the
// field font is used at a fixed pitch of its cell width plus its gap.
#pragma once
#include <cstdint>

#include "fields/field.h"

// 1 insert, 0 overwrite; Ins toggles it and it is kept across fields and forms.
extern int16_t insert_mode;
// Nonzero: a key that some hot region carries ends the edit, and a click in
// a hot region ends it with the region's key.
extern int16_t hot_keys_end_edit;

// Edits `text` (width + 1 characters) of field i. On return the text holds
// the result without trailing spaces; the key that ended the edit is returned.
uint16_t edit_line(const Field* fields, int16_t i, char* text);
// Waits for a key or a click on a field (returned as Esc with the click
// state set) or in a hot region, blinking the graphics cursor over the
// character ch: 3 ticks hidden, then 3 shown, 3 hidden ...
uint16_t field_key_wait(int16_t insert, uint8_t ch, uint16_t colour, uint16_t background,
                        const Field* fields);

// Draws characters from..to of a field's text at (x, y), a NUL as an empty
// cell, and places the cursor on column `cursor`. Ends the program in the
// 256-colour kind.
void fld_draw(int16_t y, int16_t x, const char* text, int16_t from, int16_t to, int16_t cursor,
              uint16_t colour, uint16_t background);
// The field cursor on `column` of the field at (x, y): the BIOS cursor in the
// text kind, the blinking block's cell in graphics.
void set_field_cursor(int16_t y, int16_t x, const char* text, int16_t column);
// BIOS cursor shape: a thin underline in insert mode, the lower half of the
// cell in overwrite mode.
void set_cursor_shape(int16_t insert);
// Makes the font current for field drawing: no typing pause, a gap of 1
// (the gap stays changed in the font).
void select_field_font(uint16_t handle);

// Where the field cursor of the graphics kinds is drawn.
struct FieldCursor {
    int16_t x = 0;  // top-left of the cursor cell
    int16_t y = 0;
    int16_t width = 0;  // the font's cell width
};
FieldCursor field_cursor();

struct MouseState {
    int16_t x = 0;  // in the units the mouse layer reports for the display
    int16_t y = 0;
    int16_t left = 0;    // nonzero while the left button is down
    int16_t middle = 0;  // always 0
    int16_t right = 0;   // nonzero (2) while the right button is down
    int16_t any = 0;     // 1 when a button is down
};
void read_mouse_state(MouseState& state);
int point_in_box(int x1, int y1, int x2, int y2, const MouseState& state);
// With the position of the last read_mouse_state: sets the click state to
// the first field (without FF_NO_CLICK) under the mouse and returns 1, or
// clears it and returns 0.
int hit_field(const Field* fields);
