// What the run carries between the screens: the current vehicle, how the
// parent started the showroom, the main-menu item to highlight and the drive
// the user set up. The shell fills it from the launch block at the start and
// writes it back at the end; the screens read and change it.
#pragma once
#include <cstddef>
#include <cstdint>

// Size of the drive string buffer: "/" + skill + sound + vehicle digit + NUL.
inline constexpr std::size_t kDriveStringSize = 5;

struct RunState {
    // Index of the current vehicle in the vehicle list (19 without a launch block).
    int16_t vehicle_number = 19;
    // Launch block word 2: 1 = return mode, anything else = normal.
    int16_t launch_mode = 0;
    // Launch block word 3: main-menu item to highlight after the finale.
    int16_t menu_position = 0;
    // Drive settings made on the drive set-up screen, NUL-terminated ("" if none).
    char drive_string[kDriveStringSize] = {};
};

extern RunState g_run;

// The record as a run without a launch block starts with it.
void run_state_reset();
