// Data-entry fields: the field record bound to a program variable, its
// conversion to and from text, and the form loop that runs a field set.
//
// A field set is an array of Field records ended by a record whose width is
// -1 (nothing else of it is read); a field's index is its place in the array.
// All coordinates of a set are in one unit: pixels in the graphics display
// kinds, text rows and columns in the text kind.
#pragma once
#include <cstdint>

// Field types: the variable's layout and how it is shown.
inline constexpr uint16_t FT_TEXT = 0;     // width + 1 chars, NUL-terminated
inline constexpr uint16_t FT_LONG = 1;     // int32_t, "%*ld"
inline constexpr uint16_t FT_INT = 2;      // int16_t, "%*d"
inline constexpr uint16_t FT_BYTE = 3;     // uint8_t, "%*d"
inline constexpr uint16_t FT_FLOAT = 4;    // float, "%*.*f"
inline constexpr uint16_t FT_CENTRED = 5;  // width + 1 chars, stored centred
inline constexpr uint16_t FT_MONEY = 6;    // float, "$%*.*f"
inline constexpr uint16_t FT_PERCENT = 7;  // float fraction, "%*.*f%%" of value x 100

// Navigation link values (0 and above: the index of the field the key leads to).
inline constexpr int16_t NAV_NONE = -1;    // the key does nothing in this field
inline constexpr int16_t NAV_DONE = -2;    // the key ends the form
inline constexpr int16_t NAV_CURSOR = -3;  // Left and Right: move the cursor in the field
inline constexpr int16_t NAV_AUTO = -4;    // computed from the fields' positions

// Field flags.
inline constexpr uint16_t FF_GROUP_TOGGLE = 0x0001;  // flips digit grouping
inline constexpr uint16_t FF_NO_CLICK = 0x0002;      // a click on the field is not taken

// Hooks: pre_edit may change the text before editing starts; post_edit runs
// after every edit pass and returns 0 to send the user back into the field,
// nonzero to accept (it may change the text too).
using PreEditHook = void (*)(char* text);
using PostEditHook = int (*)(char* text, int16_t index, int16_t next, uint16_t key);

struct Field {
    int16_t width;           // characters; -1 only in the record that ends a set
    int16_t x;               // left edge: pixel column, or text column in the text kind
    int16_t y;               // top edge: pixel row, or text row
    uint16_t any_char;       // nonzero: any character; 0: numeric entry
    uint16_t ink;            // characters in the normal state, background while edited
    uint16_t paper;          // background in the normal state, characters while edited
    uint16_t type;           // FT_*
    PreEditHook pre_edit;    // or nullptr
    PostEditHook post_edit;  // or nullptr
    uint16_t decimals;       // digits after the point (FT_FLOAT, FT_MONEY, FT_PERCENT)
    uint16_t font;           // font handle for the graphics kinds
    void* value;             // the variable
    int16_t right;           // links of Right (171), Left (170), Up (172), Down (173),
    int16_t left;            // Tab (9), Shift+Tab (219) and Enter (13)
    int16_t up;
    int16_t down;
    int16_t tab;
    int16_t back_tab;
    int16_t enter;
    uint16_t flags;  // FF_*
};

// Width of the record that ends a field set.
inline constexpr int16_t kFieldSetEnd = -1;

// The click state shared with the line editor: the field of the running set
// the user clicked and the character column of the click in it; both -1 when
// no click is pending.
extern int16_t clicked_field;
extern int16_t clicked_column;

// Number of fields before the ending record.
int16_t field_count(const Field* fields);
// 1 when digit grouping applies to the field: numeric types unless
// FF_GROUP_TOGGLE is set, the text types only when it is set.
int field_groups_digits(const Field& f);

// The variable as text in `out` (width + 1 characters): at most
// min(width, 99) characters and a NUL.
void var_to_buf(const Field& f, char* out);
// The value read from `text` into the variable. For FT_CENTRED the caller's
// text is centred in place first.
void buf_to_var(const Field& f, char* text);

// Text helpers of the conversions.
void strip_commas(char* dest, const char* src);
void centre_in_field(char* text, int n);
void copy_unpadded(char* dest, const char* src, int n);
void copy_field_text(char* dest, const char* src, int n);

// The field in its normal colours with its current value.
void disp_normal_field(const Field& f);
// Makes the font of field 0 current and draws every field, in order.
void show_fields(const Field* fields);
// One complete edit of field i (hooks included); the variable is updated.
// Returns the key that ended the edit.
uint16_t edit_field(const Field* fields, int16_t i);
// The field a key leads to from field i: an index, NAV_DONE (the form is
// over) or the NAV_CURSOR / NAV_NONE of an explicit link that cannot be
// followed.
int16_t next_field(const Field* fields, int16_t i, uint16_t key);
// Runs the form from field `index`; on return `index` holds the last field
// moved to. Returns the key that ended the form.
uint16_t do_field_set(const Field* fields, int16_t& index);
