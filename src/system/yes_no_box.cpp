#include "system/yes_no_box.h"

#include <array>
#include <new>
#include <vector>

#include "display/display_kind.h"
#include "display/display_modes.h"
#include "display/planar.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "pictures/clip.h"
#include "pictures/clip_show.h"
#include "platform/host/host.h"
#include "system/printer_output.h"
#include "system/teletype.h"
#include "system/text_blocks.h"

namespace {

// The saved text area: columns 22-59, rows 9-16 (the box and its shadow).
constexpr int kSaveColumn = 22;
constexpr int kSaveRow = 9;
constexpr int kSaveWidth = 38;
constexpr int kSaveHeight = 8;
// The captured graphics area.
constexpr int kClipX = 176;
constexpr int kClipY = 144;
constexpr int kClipWidth = 288;
constexpr int kClipHeight = 112;

constexpr uint8_t kAttrError = 0x4F;   // white on red
constexpr uint8_t kAttrNormal = 0x0F;  // white on black
constexpr uint8_t kShadow = 0x07;

constexpr std::array<std::array<const char*, 3>, 2> kLines = {{
    {"Is your printer attached and", "ready for printing?", "Press Y for YES or N for NO."},
    {"Error writing to printer...", "        Try again?", "Press Y for YES or N for NO."},
}};
constexpr uint8_t kTextColumn = 26;
constexpr uint8_t kFirstTextRow = 11;

// The saved screen area, in one of its two forms.
struct SavedArea {
    bool text = false;
    std::vector<uint8_t> cells;
    Clip* clip = nullptr;
};

bool save_area(SavedArea& saved) {
    if (saved.text) {
        try {
            saved.cells.resize(text_block_size(kSaveWidth, kSaveHeight));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return save_text_box(kSaveColumn, kSaveRow, kSaveWidth, kSaveHeight, saved.cells);
    }
    saved.clip = clip_new(kDisplayEga, kClipX, kClipY, kClipWidth, kClipHeight);
    if (saved.clip == nullptr) return false;
    clip_capture(kClipX, kClipY, saved.clip);
    return true;
}

void restore_area(SavedArea& saved) {
    if (saved.text) {
        restore_text_box(kSaveColumn, kSaveRow, kSaveWidth, kSaveHeight, saved.cells);
        return;
    }
    clip_show_home(saved.clip);
    clip_free(saved.clip);
    saved.clip = nullptr;
}

void draw_box(bool text, uint8_t attribute, int error) {
    uint8_t colour = attribute;
    if (text) {
        set_text_box_attr(24, 10, 36, 7, kShadow);
        fill_text_box(22, 9, 36, 7, ' ', attribute);
        frame_text_box(22, 9, 36, 7, attribute);
    } else {
        const uint8_t box = attribute >> 4;
        fill_rect(176, 144, 288, 112, box);
        frame_rect(180, 152, 280, 96, attribute & 0x0F);
        // Bit 7 makes the BIOS draw the letters by XOR: box XOR (box XOR
        // attribute) leaves the low nibble's colour.
        colour = static_cast<uint8_t>((box ^ attribute) | 0x80);
    }
    for (int i = 0; i < 3; ++i) {
        teletype_string(kLines[static_cast<size_t>(error)][static_cast<size_t>(i)], colour,
                        static_cast<uint8_t>(kFirstTextRow + i), kTextColumn);
    }
}

struct Highlighter {
    bool text;
    uint8_t attribute;
    uint16_t highlight;

    void mark(const YesNoRect& r, bool on) const {
        if (text) {
            set_text_box_attr(r.x, r.y, r.w, r.h, on ? static_cast<uint8_t>(highlight) : attribute);
        } else {
            // An XOR fill: the same fill again takes the highlight off.
            fill_rect(static_cast<uint16_t>(r.x), static_cast<uint16_t>(r.y),
                      static_cast<uint16_t>(r.w), static_cast<uint16_t>(r.h), highlight);
        }
    }
};

struct Point {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const Point&) const = default;
};

// Highlights the rectangle the pointer came into, takes the highlight off
// the one it left; returns the answer under the pointer (0 for none).
int follow_pointer(const Highlighter& h, const YesNoRect& yes, const YesNoRect& no, Point at,
                   Point last) {
    int answer = 0;
    const std::array<std::pair<const YesNoRect*, int>, 2> rects = {
        {{&yes, kAnswerYes}, {&no, kAnswerNo}}};
    for (const auto& [r, value] : rects) {
        const bool inside = point_in_rect(*r, at.x, at.y) != 0;
        const bool was_inside = point_in_rect(*r, last.x, last.y) != 0;
        if (inside) {
            if (!was_inside) h.mark(*r, true);
            answer = value;
        } else if (was_inside) {
            h.mark(*r, false);
        }
    }
    return answer;
}

}  // namespace

int point_in_rect(const YesNoRect& r, int16_t x, int16_t y) {
    return x >= r.x && x <= r.x + r.w - 1 && y >= r.y && y <= r.y + r.h - 1 ? 1 : 0;
}

int yes_no_input(const YesNoRect& yes, const YesNoRect& no, uint8_t attribute) {
    const bool text = get_display_kind() == kDisplayText;
    Highlighter h{text, attribute, 0};
    if (text) {
        h.highlight = static_cast<uint16_t>(((attribute & 0x0F) << 4) | (attribute >> 4));
    } else {
        h.highlight = static_cast<uint16_t>(((attribute >> 4) ^ (attribute & 0x0F)) | kXorColour);
    }
    show_pointer();
    HostInputWait input_wait;  // keys and clicks answer the box
    Point at;
    while (read_pointer(at.x, at.y) != 0)
        host_idle();
    Point last;
    for (;;) {
        int key = key_waiting() ? read_key() : 0;
        if (key == 0) {
            uint16_t buttons = read_pointer(at.x, at.y);
            if (!(at == last) || buttons != 0) {
                int answer = follow_pointer(h, yes, no, at, last);
                last = at;
                if (buttons != 0) {
                    // The click counts where the button comes up; the
                    // highlight follows the pointer until then.
                    while (read_pointer(at.x, at.y) != 0) {
                        host_idle();
                        answer = follow_pointer(h, yes, no, at, last);
                        last = at;
                    }
                    answer = follow_pointer(h, yes, no, at, last);
                    last = at;
                    key = answer != 0 ? answer : kKeyEsc;
                }
            }
        }
        if (key == 'y') key = kAnswerYes;
        if (key == 'n') key = kAnswerNo;
        if (key == kAnswerYes || key == kAnswerNo || key == kKeyEsc) {
            hide_pointer();
            return key;
        }
    }
}

int yes_no_box(int error) {
    hide_pointer();
    const int16_t kind = get_display_kind();
    SavedArea saved;
    saved.text = kind == kDisplayText;
    // The graphics box is drawn with the planar routines: it has no place on
    // the 256-colour or the CGA screen.
    const bool planar = kind == g_graphics_kind;
    if ((!saved.text && !planar) || !save_area(saved)) {
        show_pointer();
        return -1;
    }
    error = error != 0 ? 1 : 0;
    const uint8_t attribute = error != 0 ? kAttrError : kAttrNormal;
    draw_box(saved.text, attribute, error);
    const YesNoRect& yes = saved.text ? kTextYes : kGraphicsYes;
    const YesNoRect& no = saved.text ? kTextNo : kGraphicsNo;
    const int answer = yes_no_input(yes, no, attribute);
    restore_area(saved);
    show_pointer();
    return answer;
}
