#include "screens/finale.h"

#include "display/display_modes.h"
#include "display/palette.h"
#include "input/hot_regions.h"
#include "input/keys.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_palette.h"
#include "pictures/transitions.h"
#include "platform/clock/wall_time.h"
#include "platform/random/random.h"
#include "screens/help.h"
#include "screens/run_state.h"
#include "text/render256.h"
#include "text/render_planar.h"
#include "text/resfile.h"
#include "vehicles/vehicles.h"

namespace {

void apply_palette_of(const Clip256* clip) {
    if (!clip) return;
    Palette256 palette;
    palette256_from_clip(clip, palette);
    palette256_apply(palette);
}

}  // namespace

int16_t finale(int16_t /*previous_result*/) {
    if (g_run.launch_mode == 1) return kKeySpace;

    random_seed(static_cast<uint32_t>(wall_time_seconds()));
    const int count = vehicle_count();
    // The tables always hold at least one vehicle once start-up has passed;
    // an empty list keeps the vehicle rather than dividing by zero.
    if (count > 0) g_run.vehicle_number = static_cast<int16_t>(random_next() % count);

    Clip256* backdrop = clip256_load("arvobg.ecp");
    Clip256* brands[3] = {clip256_load("arvofin1.ecl"), clip256_load("krvnfin1.ecl"),
                          clip256_load("vstrfin1.ecl")};

    set_display_kind(kDisplayVga256);
    apply_palette_of(backdrop);
    if (backdrop) clip256_show(backdrop, 10, 10);
    wait_key_timed(1, kKeySpace);

    apply_palette_of(brands[0]);
    for (int i = 0; i < 3; ++i) {
        if (brands[i]) open_box256(brands[i], 50);
        wait_key_timed(3, kKeySpace);
        if (i < 2 && backdrop) clip256_show(backdrop, 0, 10);
    }

    clip256_free(backdrop);
    for (Clip256* clip : brands)
        clip256_free(clip);
    return kKeySpace;
}

int16_t closing_screen(int16_t /*previous_result*/) {
    // The menu's buttons are not on these pages: their hot regions would
    // turn a click on the notice page into the menu's Esc (ending the
    // program) or into a key the page never offered.
    clear_regions();
    Clip* picture = clip_load("nucopyv.ecp");
    change_display_kind(kDisplayVga16);
    install_text_planar();
    if (picture) {
        Palette16 palette;
        palette_from_clip(picture, palette);
        palette_apply(palette);
        clip_reveal(picture, 0, 9);
    }
    res_run("buy_it");
    read_key();  // any key turns the page, Esc too

    if (picture) clip_reveal(picture, 0, 9);
    res_run("copyright");
    clip_free(picture);
    res_run("copyrightui");
    const uint16_t k = wait_accepted_key();

    install_text256();
    return static_cast<int16_t>(k);
}
