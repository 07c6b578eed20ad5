// Which field a key leads to: the field's link for the key, or for NAV_AUTO
// the neighbour found from the fields' positions.
#include "fields/field.h"
#include "input/keys.h"

namespace {

bool is_text_type(uint16_t type) {
    return type == FT_TEXT || type == FT_CENTRED;
}

// The field of c's row (same y) or column (same x) that is nearest after
// (forward) or before c along the other coordinate; when none lies that way,
// the one furthest the other way (c itself when it is at that end). Ties go
// to the field earlier in the set.
int16_t neighbour(const Field* fields, int16_t count, int16_t i, bool along_x, bool forward) {
    const Field& c = fields[i];
    const auto line_of = [&](const Field& f) { return along_x ? f.y : f.x; };
    const auto pos_of = [&](const Field& f) { return along_x ? f.x : f.y; };
    const int here = pos_of(c);

    int16_t best = -1;
    for (int16_t j = 0; j < count; ++j) {
        const Field& f = fields[j];
        if (line_of(f) != line_of(c)) continue;
        const int p = pos_of(f);
        if (forward ? p <= here : p >= here) continue;
        if (best < 0 || (forward ? p < pos_of(fields[best]) : p > pos_of(fields[best]))) best = j;
    }
    if (best >= 0) return best;

    // Wrap to the far end of the line.
    best = i;
    for (int16_t j = 0; j < count; ++j) {
        const Field& f = fields[j];
        if (line_of(f) != line_of(c)) continue;
        const int p = pos_of(f);
        const int b = pos_of(fields[best]);
        if (forward ? p < b : p > b)
            best = j;
        else if (p == b && j < best)
            best = j;
    }
    return best;
}

}  // namespace

int16_t field_count(const Field* fields) {
    int16_t n = 0;
    while (fields[n].width != kFieldSetEnd)
        ++n;
    return n;
}

int16_t next_field(const Field* fields, int16_t i, uint16_t key) {
    if (clicked_field != -1) return clicked_field;
    const Field& c = fields[i];
    int16_t link = 0;
    switch (key) {
        case kKeyRight:
            link = c.right;
            break;
        case kKeyLeft:
            link = c.left;
            break;
        case kKeyUp:
            link = c.up;
            break;
        case kKeyDown:
            link = c.down;
            break;
        case kKeyTab:
            link = c.tab;
            break;
        case kKeyShiftTab:
            link = c.back_tab;
            break;
        case kKeyEnter:
            link = c.enter;
            break;
        default:
            // Every other key that ends an edit ends the form.
            return NAV_DONE;
    }
    if (link != NAV_AUTO) return link;

    const int16_t count = field_count(fields);
    switch (key) {
        case kKeyRight:
            if (is_text_type(c.type)) return NAV_CURSOR;
            return neighbour(fields, count, i, true, true);
        case kKeyLeft:
            if (is_text_type(c.type)) return NAV_CURSOR;
            return neighbour(fields, count, i, true, false);
        case kKeyUp:
            return neighbour(fields, count, i, false, false);
        case kKeyDown:
            return neighbour(fields, count, i, false, true);
        case kKeyTab:
            return static_cast<int16_t>(i + 1 < count ? i + 1 : 0);
        case kKeyShiftTab:
            return static_cast<int16_t>(i > 0 ? i - 1 : count - 1);
        default:  // Enter: ends the form on the last field, else goes where Tab goes
            if (i == count - 1) return NAV_DONE;
            return c.tab == NAV_AUTO ? static_cast<int16_t>(i + 1) : c.tab;
    }
}
