#include "screens/profile.h"

#include <array>
#include <cstdio>

#include "display/display_modes.h"
#include "display/palette.h"
#include "fields/insert_commas.h"
#include "input/hot_regions.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_palette.h"
#include "pictures/transitions.h"
#include "screens/help.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "text/cmdproc.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/resfile.h"
#include "text/text_draw.h"
#include "vehicles/vehicles.h"

namespace {

constexpr int kMoneyLines = 2;   // the two prices
constexpr int kMoneyWidth = 10;  // room of a grouped price

// One column of nine lines from the pen the script left, each line twice the
// font's height below the last.
void draw_column(char** lines, bool money) {
    for (int i = 0; i < PROFILE_LINES; ++i) {
        const char* text = lines ? lines[i] : "";
        std::array<char, 1 + kMoneyWidth + 1> price{};
        if (money && i < kMoneyLines) {
            price[0] = '$';
            std::snprintf(price.data() + 1, kMoneyWidth, "%s", text);
            insert_commas(price.data() + 1, price.data() + 1, kMoneyWidth);
            text = price.data();
        }
        draw_text(g_text.x, g_text.y, kColourText, text);
        g_text.y = static_cast<int16_t>(g_text.y + 2 * (g_font ? g_font->height : 0));
        g_text.x = g_text.left;
    }
}

// Which vehicle the facts are of: its model line's name at the right end of
// the heading, in the heading's font and colour (the heading's script then
// sets up its own text state).
void draw_vehicle_name() {
    const int count = stored_vehicle_count();
    char** names = vehicle_names();
    if (names && g_run.vehicle_number >= 0 && g_run.vehicle_number < count) {
        select_font(1);
        if (g_font) {
            g_font->char_gap = 1;  // as the heading's script sets it
            g_font->space_width = 4;
        }
        draw_right(306, 20, kColourTitle, names[g_run.vehicle_number]);
    }
    free_string_list(names, count);
}

}  // namespace

int16_t vehicle_profile(int16_t /*previous_result*/) {
    // Normally the menu has set the 256-colour display already; a start on
    // this screen from the command line finds another one.
    const bool fresh_display = get_display_kind() != kDisplayVga256;
    if (fresh_display) set_display_kind(kDisplayVga256);
    char** labels = profile_labels();
    char** values = profile_values(g_run.vehicle_number);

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
    ui_setup("profile_ui");
    clear_regions();
    draw_panel(5, 17, 310, 161);

    set_layout_rect(0, 120, 160, 190, 170);
    hide_pointer();
    line256(kColourFrame, 120, 160, 190, 160);
    line256(kColourFrame, 120, 160, 120, 170);
    line256(kColourFrame, 190, 160, 190, 170);
    line256(kColourFrame, 120, 170, 190, 170);
    draw_centred(120, 190, 163, kColourText, "ESC-Return");

    draw_vehicle_name();
    res_run("profile_heading");
    draw_column(labels, false);
    res_run("profile");
    draw_column(values, true);
    show_pointer();
    free_string_list(labels, PROFILE_LINES);
    free_string_list(values, PROFILE_LINES);

    const std::array<uint16_t, 1> button = {kKeyEsc};
    add_regions_from_points(button, 0);
    return static_cast<int16_t>(wait_accepted_key());
}
