#include "screens/drive_setup.h"

#include <cstdio>

#include "display/display_modes.h"
#include "display/palette.h"
#include "input/keys.h"
#include "input/waits.h"
#include "pictures/clip.h"
#include "pictures/clip_palette.h"
#include "pictures/transitions.h"
#include "screens/list_box.h"
#include "screens/run_state.h"
#include "text/resfile.h"

// Model lines of the showroom, named as its vehicle list names them: five
// of the first brand, one of each other; rows 2, 3, 5 and 6 automatic.
const char* const kDriveVehicles[kDriveVehicleCount] = {
    "ARVO Pica",
    "ARVO Pica GT",
    "ARVO Solano Sedan (automatic)",
    "ARVO Meridel Coupe (automatic)",
    "ARVO Marvello",
    "VESTRAL Esperon (automatic)",
    "KORVANE Dako Sport (automatic)",
};

namespace {

constexpr int16_t kCompleted = 3;
const char* const kSkills[] = {"Beginner", "Advanced"};
const char* const kSounds[] = {"Yes", "No"};

}  // namespace

int16_t drive_setup(int16_t /*previous_result*/) {
    int16_t result = kKeyEsc;
    Clip256* backdrop = clip256_load("arvobg.ecp");  // 256 colours despite the name
    set_display_kind(kDisplayVga256);
    close_frame256(0, 10);
    if (backdrop) {
        Palette256 palette;
        palette256_from_clip(backdrop, palette);
        palette256_apply(palette);
        clip256_show(backdrop, 10, 10);
    }
    wait_key_timed(1, 32);

    // The boxes are drawn in the list font, which the menu normally leaves
    // current; a start on this screen from the command line finds another.
    res_run("list_font");
    // A box left by Esc leaves the later ones unasked.
    const int16_t skill = choice_box(kSkills, 2, 90, 80, 140, 40, "Choose Skill Level");
    int16_t sound = kKeyEsc;
    if (skill != kKeyEsc) sound = choice_box(kSounds, 2, 90, 80, 140, 40, "Do you want sound?");
    int16_t vehicle = kKeyEsc;
    if (sound != kKeyEsc) {
        vehicle = choice_box(kDriveVehicles, kDriveVehicleCount, 65, 55, 190, 90, "Choose Vehicle");
    }
    if (vehicle != kKeyEsc) {
        result = kCompleted;
        // "/%c%c%d": the row is one digit, the box has seven rows.
        const char digit = static_cast<char>('0' + vehicle % 10);
        std::snprintf(g_run.drive_string, kDriveStringSize, "/%c%c%c", skill == 1 ? 'h' : 'e',
                      sound == 1 ? 'n' : 'y', digit);
    }
    clip256_free(backdrop);
    close_frame256(0, 10);
    return result;
}
