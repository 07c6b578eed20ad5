#include "screens/chooser.h"

#include <algorithm>

#include "display/display_modes.h"
#include "display/palette.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_palette.h"
#include "pictures/transitions.h"
#include "screens/help.h"
#include "screens/list_box.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "text/resfile.h"
#include "vehicles/vehicles.h"

namespace {

constexpr int16_t kChosen = 9;

constexpr int16_t kX = 90;
constexpr int16_t kY = 40;
constexpr int16_t kW = 140;
constexpr int16_t kH = 120;
constexpr int16_t kRows = 12;

// The scrolling list: `count` entries, `rows` of them visible from `top`,
// the marked one at `row`.
struct ListView {
    char** names = nullptr;
    int count = 0;
    int16_t rows = 0;
    int top = 0;
    int row = 0;
};

void redraw(const ListView& v) {
    list_box_draw(v.top, v.rows, kX, kY, kW, kH, v.names, "Choose Vehicle", 0);
}
void mark(const ListView& v) {
    list_box_mark(v.row, kColourPanel, kColourFrame);
}
void unmark(const ListView& v) {
    list_box_mark(v.row, kColourFrame, kColourPanel);
}

void key_up(ListView& v) {
    if (v.row > 0) {
        unmark(v);
        --v.row;
    } else if (v.top > 0) {
        --v.top;
        redraw(v);
    }
    mark(v);
}

void key_down(ListView& v) {
    if (v.row < v.rows - 1) {
        unmark(v);
        ++v.row;
    } else if (v.top + v.rows < v.count) {
        ++v.top;
        redraw(v);
    }
    mark(v);
}

void page_up(ListView& v) {
    if (v.top > v.rows) {
        v.top -= v.rows;
        redraw(v);
    } else if (v.top > 0) {
        v.top = 0;
        redraw(v);
    } else if (v.row > 0) {
        v.row = 0;
        redraw(v);
    }
    mark(v);
}

void page_down(ListView& v) {
    if (v.top + 2 * v.rows < v.count) {
        v.top += v.rows;
        redraw(v);
        mark(v);
    } else if (v.top + v.rows < v.count) {
        v.top = v.count - v.rows;
        redraw(v);
        mark(v);
    } else if (v.row < v.rows - 1) {
        unmark(v);
        v.row = v.rows - 1;
        mark(v);
    }
}

}  // namespace

int16_t vehicle_chooser(int16_t /*previous_result*/) {
    // Normally the menu has set the 256-colour display and left the list
    // font current; a start on this screen from the command line finds
    // neither, and the list would be drawn into the text screen.
    const bool fresh_display = get_display_kind() != kDisplayVga256;
    if (fresh_display) set_display_kind(kDisplayVga256);
    res_run("list_font");
    ListView v;
    v.names = vehicle_names();
    v.count = v.names ? stored_vehicle_count() : 0;
    // The list shows twelve rows; a shorter vehicle list shows only its own
    // entries, so nothing beyond it can be drawn or chosen.
    v.rows = static_cast<int16_t>(std::min<int>(kRows, v.count));

    if (Clip256* backdrop = clip256_load("basegry.ecl")) {
        // The backdrop is drawn with the palette the last screen left; a
        // fresh display has none of the showroom's, so it takes its own.
        if (fresh_display) {
            Palette256 palette;
            palette256_from_clip(backdrop, palette);
            palette256_apply(palette);
        }
        clip256_show(backdrop, 0, 9);
        clip256_free(backdrop);
    }
    list_box_layout(v.rows, kX, kY, kW, kH);
    list_box_draw(0, v.rows, kX, kY, kW, kH, v.names, "Choose Vehicle", 1);
    if (v.rows > 0) mark(v);
    ui_setup("vehicle_ui");

    for (uint16_t k : {kKeyUp, kKeyDown, kKeyPgDn, kKeyPgUp, kKeyEnter})
        accept_key(k);
    clear_regions();
    list_box_regions();

    bool chosen = false;
    for (bool done = false; !done;) {
        const uint16_t k = wait_accepted_key();
        if (v.rows == 0) {
            done = k == kKeyEsc;  // nothing to choose from
            continue;
        }
        switch (k) {
            case kKeyUp:
                key_up(v);
                break;
            case kKeyDown:
                key_down(v);
                break;
            case kKeyPgUp:
                page_up(v);
                break;
            case kKeyPgDn:
                page_down(v);
                break;
            case kKeyEnter:
                chosen = true;
                done = true;
                break;
            case kKeyEsc:
                done = true;
                break;
            default:
                if (k >= kKeyFirstRegion && k < kKeyFirstRegion + v.rows) {
                    unmark(v);
                    v.row = k - kKeyFirstRegion;
                    mark(v);
                    chosen = true;
                    done = true;
                }
                break;
        }
    }
    if (chosen) g_run.vehicle_number = static_cast<int16_t>(v.top + v.row);
    free_string_list(v.names, v.count);
    return chosen ? kChosen : kKeyEsc;
}
