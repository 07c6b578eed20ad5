// The drive set-up over the demo content: the three choice boxes, the drive
// string they make, and Esc in any box.
#include <algorithm>
#include <functional>

#include "content_fixture.h"
#include "input/key_set.h"
#include "list_box_helpers.h"
#include "pictures/clip.h"
#include "screens/drive_setup.h"
#include "screens/run_state.h"
#include "support/case_names.h"
#include "text/text_draw.h"

namespace {

using namespace list_box_test;

// The keys the state machine accepts for the drive set-up before it runs it.
void enter_drive_setup() {
    leave_main_menu();
    clear_key_set();
    for (uint16_t k : {3, 27})
        accept_key(k);
}

const std::string kDown = "key Down\n", kUp = "key Up\n", kEnter = "key Enter\n",
                  kEsc = "key Esc\n";
// The one-second pause after the backdrop uses up the first key.
const std::string kSkipPause = "key Space\n";

// Boxes: skill and sound at (90, 80, 140, 40) with 2 rows, vehicles at
// (65, 55, 190, 90) with 7.
std::string click_small_row(int k) {
    return click_row(90, 80, 140, k);
}
std::string click_vehicle_row(int k) {
    return click_row(65, 55, 190, k);
}

struct DriveCase {
    const char* what;
    std::function<std::string()> keys;  // built once the font is set
    int16_t result;
    const char* drive;
};

const DriveCase kCases[] = {
    {"Beginner, Yes, the third vehicle",
     [] { return kSkipPause + kEnter + kEnter + kDown + kDown + kEnter; }, 3, "/ey2"},
    {"Advanced, No, the seventh vehicle (Up wraps to it)",
     [] { return kSkipPause + kDown + kEnter + kDown + kEnter + kUp + kEnter; }, 3, "/hn6"},
    {"the pause also ends by itself", [] { return "wait 1100\n" + kEnter + kUp + kEnter + kEnter; },
     3, "/en0"},
    {"a key during the pause is used up by it", [] { return kDown + kEnter + kEnter + kEnter; }, 3,
     "/ey0"},
    {"clicks on rows choose at once",
     [] { return kSkipPause + click_small_row(1) + click_small_row(0) + click_vehicle_row(4); }, 3,
     "/hy4"},
    {"Esc in the skill box", [] { return kSkipPause + kEsc; }, 27, ""},
    {"Esc in the sound box", [] { return kSkipPause + kEnter + kEsc; }, 27, ""},
    {"Esc in the vehicle box", [] { return kSkipPause + kEnter + kEnter + kDown + kEsc; }, 27, ""},
    {"the button of a box acts as Esc",
     [] { return kSkipPause + kDown + kEnter + click_button(90, 80, 140, 2); }, 27, ""},
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << c.what;
}

class DriveSetupCases : public ContentTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveSetupCases, WritesTheDriveStringOnlyWhenComplete) {
    const DriveCase& c = GetParam();
    enter_drive_setup();
    g_run.drive_string[0] = '\0';
    script(c.keys());
    EXPECT_EQ(drive_setup(3), c.result);
    EXPECT_STREQ(g_run.drive_string, c.drive);
    EXPECT_EQ(headless_pending_commands(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveSetupCases, ::testing::ValuesIn(kCases),
                         test_support::NamedByWhat{});

class DriveSetup : public ContentTest {};

TEST_F(DriveSetup, ShowsTheBackdropPaletteAndClosesTheScreen) {
    enter_drive_setup();
    script(kSkipPause + kEsc);
    EXPECT_EQ(drive_setup(3), 27);
    Clip256* backdrop = clip256_load("arvobg.ecp");
    ASSERT_NE(backdrop, nullptr);
    for (int i = 0; i < 256; ++i) {
        const DacEntry d = vga_dac(i);
        EXPECT_EQ(d.r, backdrop->palette[i][0] & 63) << "entry " << i;
        EXPECT_EQ(d.b, backdrop->palette[i][2] & 63) << "entry " << i;
    }
    clip256_free(backdrop);
    // The closing wipe leaves nothing of the boxes.
    const auto screen = vga_linear();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), 64000);
}

TEST_F(DriveSetup, EveryVehicleNameFitsItsRow) {
    leave_main_menu();
    for (const char* name : kDriveVehicles) {
        // The bar runs to x + w - 23 from the text at x + 10.
        EXPECT_LE(text_width(name), 190 - 33) << name;
    }
    for (int row : {2, 3, 5, 6}) {
        const std::string name = kDriveVehicles[row];
        EXPECT_EQ(name.substr(name.size() - 12), " (automatic)") << row;
    }
}

}  // namespace
