/*
 * Runs the main menu over the current vehicle. Each visit loads three pictures for every button
 * and takes the hot rectangles from the highlighted ones, then loops on keys until an item is
 * chosen, freeing the pictures before returning. Space cycles the vehicle and redraws the backdrop
 * underneath. g_menu_item keeps the selection across visits, and press() and the key cases rely on
 * it always naming the button currently shown.
 */
#include "screens/main_menu.h"

#include <array>
#include <cstdio>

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
#include "screens/run_state.h"
#include "screens/ui.h"
#include "vehicles/vehicles.h"

int16_t g_menu_item = 0;

void main_menu_reset() {
    g_menu_item = 0;
}

namespace {

constexpr int kItems = 6;
// Keys the buttons give when clicked; the last button acts as Esc.
constexpr std::array<uint16_t, kItems> kItemKeys = {193, 194, 195, 196, 197, kKeyEsc};

enum ButtonState { kNormal, kHighlighted, kPressed };

struct Buttons {
    // [item][state]
    std::array<std::array<Clip256*, 3>, kItems> clips{};
};

// Item 0 in the pressed state loads "baseprs1.ecl"; a picture that fails to load stays null, and
// show_button and set_button_points skip it.
void load_buttons(Buttons& b) {
    static const char* const kFormats[3] = {"baseno%d.ecl", "basehi%d.ecl", "baseprs%d.ecl"};
    char name[16];
    for (int i = 0; i < kItems; ++i) {
        for (int s = 0; s < 3; ++s) {
            std::snprintf(name, sizeof name, kFormats[s], i + 1);
            b.clips[i][s] = clip256_load(name);
        }
    }
}

void free_buttons(Buttons& b) {
    for (auto& item : b.clips) {
        for (Clip256*& clip : item) {
            // Clearing each pointer after freeing lets the same Buttons be freed again without
            // touching freed pictures.
            clip256_free(clip);
            clip = nullptr;
        }
    }
}

void show_button(const Buttons& b, int item, ButtonState state) {
    if (const Clip256* clip = b.clips[item][state]) clip256_show(clip, 0, 9);
}

// The hot rectangle of each button comes from its highlighted picture's
// header: layout points 2i and 2i + 1.
void set_button_points(const Buttons& b) {
    for (int i = 0; i < kItems; ++i) {
        const Clip256* clip = b.clips[i][kHighlighted];
        if (!clip) continue;
        const auto x = static_cast<int16_t>(clip->hdr.x);
        const auto y = static_cast<int16_t>(clip->hdr.y);
        set_layout_rect(i, x, y, x + clip->hdr.width, y + clip->hdr.height);
    }
}

// Presses the button of `item` after releasing the one selected before.
void press(const Buttons& b, int item) {
    show_button(b, g_menu_item, kNormal);
    g_menu_item = static_cast<int16_t>(item);
    show_button(b, g_menu_item, kPressed);
    pause_ms(200);
}

}  // namespace

void draw_vehicle_backdrop(int16_t previous_result) {
    char name[16];
    // Vehicle 3 gives "top03.ecl".
    std::snprintf(name, sizeof name, "top%02d.ecl", g_run.vehicle_number);
    Clip256* top = clip256_load(name);
    Clip256* bottom = clip256_load("bottom.ecl");
    // The palette comes from the top picture and is applied before either picture is shown, so
    // both are drawn in its colours.
    if (previous_result != kKeyEsc) close_frame256(0, 10);
    if (top) {
        Palette256 palette;
        palette256_from_clip(top, palette);
        palette256_apply(palette);
        clip256_show(top, 0, 9);
    }
    if (bottom) clip256_show(bottom, 0, 9);
    // The bar texts go on after both pictures, which would otherwise cover them.
    ui_setup("mainui");
    clip256_free(top);
    clip256_free(bottom);
}

int16_t main_menu(int16_t previous_result) {
    // The launch block's menu position is not checked by the parent; one
    // outside the six items leaves the selection as it was.
    if (previous_result == kKeySpace && g_run.menu_position >= 0 && g_run.menu_position < kItems) {
        g_menu_item = g_run.menu_position;
    }
    set_display_kind(kDisplayVga256);
    draw_vehicle_backdrop(previous_result);

    Buttons buttons;
    load_buttons(buttons);
    set_button_points(buttons);
    show_button(buttons, g_menu_item, kHighlighted);
    // The regions take their keys from kItemKeys, so the sixth button gives Esc itself.
    clear_regions();
    add_regions_from_points(kItemKeys, 0);
    for (uint16_t k : {kKeyLeft, kKeyRight, kKeyEnter, kKeySpace})
        accept_key(k);

    for (bool done = false; !done;) {
        const uint16_t k = wait_accepted_key();
        switch (k) {
            case kKeySpace: {
                const int next = g_run.vehicle_number + 1;
                // With 7 vehicles, Space on vehicle 6 wraps to 0.
                g_run.vehicle_number = static_cast<int16_t>(next == vehicle_count() ? 0 : next);
                // 9 is not Esc, so the opening wipe plays; the button is highlighted again because
                // the new backdrop has drawn over it.
                draw_vehicle_backdrop(9);
                show_button(buttons, g_menu_item, kHighlighted);
                break;
            }
            case kKeyLeft:
                show_button(buttons, g_menu_item, kNormal);
                g_menu_item = static_cast<int16_t>(g_menu_item == 0 ? kItems - 1 : g_menu_item - 1);
                show_button(buttons, g_menu_item, kHighlighted);
                break;
            case kKeyRight:
                show_button(buttons, g_menu_item, kNormal);
                g_menu_item = static_cast<int16_t>(g_menu_item == kItems - 1 ? 0 : g_menu_item + 1);
                show_button(buttons, g_menu_item, kHighlighted);
                break;
            case kKeyEnter:
                // Enter keeps the current item, so only its pressed picture is needed, without
                // press().
                show_button(buttons, g_menu_item, kPressed);
                pause_ms(200);
                done = true;
                break;
            case kKeyEsc:
                // Esc selects and presses the last item, so the handler returns 5.
                press(buttons, kItems - 1);
                done = true;
                break;
            default:
                // A region key picks item k - kKeyFirstRegion among the first five; other keys
                // leave the loop running.
                if (k >= kKeyFirstRegion && k < kKeyFirstRegion + kItems - 1) {
                    press(buttons, k - kKeyFirstRegion);
                    done = true;
                }
                break;
        }
    }
    free_buttons(buttons);
    // The item chosen, 0-5, becomes the screen's result.
    return g_menu_item;
}
