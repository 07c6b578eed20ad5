#include "screens/paint_shop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "display/display_modes.h"
#include "display/palette.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "input/sound.h"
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
#include "text/text_draw.h"
#include "vehicles/vehicles.h"

namespace {

constexpr int kReturnRect = 20;
constexpr int kPageRect = 21;
constexpr int kVehicleWithTopPicture = 10;

// The screen's state while it runs; nothing of it outlives a visit.
struct PaintState {
    ColourMix* mixes = nullptr;
    char** names = nullptr;
    int count = 0;  // colours offered (at most two pages of them)
    Palette256 palette{};
    int page_offset = 0;
    int selected = 0;
    int items = 0;
    uint16_t page_key = kKeyPgDn;
};

PaintState g_paint;

// Mix `colour` into the body's band of the palette record.
void copy_mix(int colour) {
    std::array<PaletteEntry, kBandSize> band;
    for (int k = 0; k < kBandSize; ++k) {
        const auto& level = g_paint.mixes[colour].level[k];
        band[k] = {level[0], level[1], level[2]};
    }
    palette_copy_band(band, g_paint.palette);
}

Clip256* load_numbered(const char* format, int vehicle) {
    char name[32];
    std::snprintf(name, sizeof name, format, vehicle);
    return clip256_load(name);
}

void show(const Clip256* clip) {
    if (clip) clip256_show(clip, 0, 9);
}

// The swatches that exist, the return button and, with two pages, the page
// button with the key that turns to the other page.
void register_regions() {
    layout_swatches(g_paint.items);
    clear_regions();
    for (int i = 0; i < g_paint.items; ++i) {
        const Point16 a = layout_point(2 * i);
        const Point16 b = layout_point(2 * i + 1);
        add_region(static_cast<uint16_t>(kKeyFirstRegion + i), a.x, a.y, b.x, b.y);
    }
    const std::array<uint16_t, 2> buttons = {kKeyEsc, g_paint.page_key};
    const bool two_pages = g_paint.count > kSwatchesPerPage;
    add_regions_from_points(std::span(buttons).first(two_pages ? 2 : 1), 2 * kReturnRect);
}

// Turns to the page starting at colour `offset` with its swatch bar.
void turn_page(int offset, const Clip256* bar) {
    g_paint.selected = 0;
    g_paint.page_offset = offset;
    palette256_from_clip(bar, g_paint.palette);
    palette256_apply(g_paint.palette);
    show(bar);
    ui_setup("colorwhl");
    const bool first = offset == 0;
    accept_key(first ? kKeyPgDn : kKeyPgUp);
    refuse_key(first ? kKeyPgUp : kKeyPgDn);
    g_paint.items = first ? std::min(g_paint.count, kSwatchesPerPage) : g_paint.count - offset;
    g_paint.page_key = first ? kKeyPgDn : kKeyPgUp;
    register_regions();
    show_colour(offset, 0);
}

}  // namespace

void show_colour(int colour, int swatch) {
    if (colour < 0 || colour >= g_paint.count || g_paint.mixes == nullptr) return;
    copy_mix(colour);
    palette256_apply(g_paint.palette);
    hide_pointer();
    // The bar is cleared over the whole height the name's font covers, not
    // only its five rows: a taller font would leave the lower rows of the
    // previous name standing under the new one.
    const int font_bottom = 16 + (g_font ? g_font->height : 0) - 1;
    box256(kColourPanel, 11, 16, 300, static_cast<int16_t>(std::max(20, font_bottom)), 1);
    draw_text(11, 16, kColourText, g_paint.names ? g_paint.names[colour] : "");
    show_pointer();
    draw_selected_frame(swatch);
}

int16_t paint_shop(int16_t /*previous_result*/) {
    // Normally the menu has set the 256-colour display already; a start on
    // this screen from the command line finds another one.
    if (get_display_kind() != kDisplayVga256) set_display_kind(kDisplayVga256);
    const int vehicle = g_run.vehicle_number;
    int offered = 0;
    g_paint = PaintState{};
    g_paint.mixes = colour_mixes(vehicle, &g_paint.names, &offered);
    if (g_paint.mixes == nullptr || offered <= 0) {
        // No colour to show: the screen is refused and the menu comes back.
        free_string_list(g_paint.names, offered);
        free_colour_mixes(g_paint.mixes);
        g_paint = PaintState{};
        play_sound(kSoundRefusal, 1);
        return static_cast<int16_t>(kKeyEsc);
    }
    // Two pages of swatches are all the bar has; further colours are not offered.
    g_paint.count = std::min(offered, kSwatchesPerPage * kSwatchPages);
    const bool two_pages = g_paint.count > kSwatchesPerPage;

    Clip256* body = load_numbered("colrt%02d.ecl", vehicle);
    Clip256* top = vehicle == kVehicleWithTopPicture ? clip256_load("top10.ecl") : nullptr;
    Clip256* bar1 = load_numbered("colrb1%02d.ecl", vehicle);
    Clip256* bar2 = two_pages ? load_numbered("colrb2%02d.ecl", vehicle) : nullptr;
    Clip256* leaving = clip256_load("tavel2pr.ecl");

    close_frame256(0, 10);
    palette256_from_clip(body, g_paint.palette);
    copy_mix(0);
    palette256_apply(g_paint.palette);
    show(top);
    show(body);
    show(bar1);

    select_font(0);
    if (g_font) g_font->char_gap = 1;
    draw_selected_frame(0);
    draw_text(11, 16, kColourText, g_paint.names ? g_paint.names[0] : "");
    ui_setup("colorwhl");

    accept_key(kKeyLeft);
    accept_key(kKeyRight);
    set_layout_rect(kReturnRect, 263, 173, 313, 190);
    if (two_pages) {
        accept_key(kKeyPgDn);
        set_layout_rect(kPageRect, 263, 148, 313, 165);
    }
    g_paint.items = std::min(g_paint.count, kSwatchesPerPage);
    register_regions();

    for (uint16_t k = wait_accepted_key(); k != kKeyEsc; k = wait_accepted_key()) {
        if (k == kKeyPgUp) {
            turn_page(0, bar1);
        } else if (k == kKeyPgDn) {
            // Without a second page PgDn is refused by the key set and the
            // page button is missing; a stray key changes nothing here.
            if (two_pages) turn_page(kSwatchesPerPage, bar2);
        } else {
            draw_normal_frame(g_paint.selected);
            const int items = g_paint.items;
            if (k == kKeyLeft) {
                g_paint.selected = g_paint.selected == 0 ? items - 1 : g_paint.selected - 1;
            } else if (k == kKeyRight) {
                g_paint.selected = g_paint.selected == items - 1 ? 0 : g_paint.selected + 1;
            } else if (k >= kKeyFirstRegion && k < kKeyFirstRegion + items) {
                g_paint.selected = k - kKeyFirstRegion;
            }
            show_colour(g_paint.page_offset + g_paint.selected, g_paint.selected);
        }
    }

    show(leaving);
    for (Clip256* clip : {body, top, bar1, bar2, leaving})
        clip256_free(clip);
    pause_ms(200);
    free_string_list(g_paint.names, offered);
    free_colour_mixes(g_paint.mixes);
    g_paint = PaintState{};
    close_frame256(0, 10);
    return static_cast<int16_t>(kKeyEsc);
}
