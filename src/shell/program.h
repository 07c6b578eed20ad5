// The program's entry and the program-wide state it keeps for the screens.
//
// program_main reads the command line (-n start screen, -m launch block
// address), takes the caller's settings out of the launch block, runs the
// screens and writes the user's choices back at the end.
#pragma once
#include <cstdint>

#include "screens/run_state.h"

// The screen the state machine starts at (2, the main menu, by default).
extern int16_t g_start_screen;
// The exit code the run ends with (the table library's error code; 0 after a
// normal run). The start-up and shutdown sequences may change it.
extern int g_exit_code;
// Start screen and exit code back at their values at the start of a run.
void program_reset();

// The whole run; returns the exit code.
int program_main(int argc, char** argv);
