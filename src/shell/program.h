// The program's entry and the program-wide state it keeps for the screens.
//
// program_main reads the command line (-n start screen, -m launch block
// address), takes the caller's settings out of the launch block, runs the
// screens and writes the user's choices back at the end.
#pragma once
#include <cstddef>
#include <cstdint>

// Size of the drive string buffer: "/" + skill + sound + vehicle digit + NUL.
inline constexpr std::size_t kDriveStringSize = 5;

// Index of the current vehicle in the vehicle list (19 without a launch block).
extern int16_t g_vehicle_number;
// Launch block word 2: 1 = return mode, anything else = normal.
extern int16_t g_launch_mode;
// Launch block word 3: main-menu item to highlight after the finale.
extern int16_t g_menu_position;
// Drive settings made on the drive set-up screen, NUL-terminated ("" if none).
extern char g_drive_string[kDriveStringSize];
// The screen the state machine starts at (2, the main menu, by default).
extern int16_t g_start_screen;
// The exit code the run ends with (the table library's error code; 0 after a
// normal run). The start-up and shutdown sequences may change it.
extern int g_exit_code;

// The whole run; returns the exit code.
int program_main(int argc, char** argv);
