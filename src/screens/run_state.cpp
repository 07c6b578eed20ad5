/*
 * Holds the one shared run record; a reset restores every default.
 */
#include "screens/run_state.h"

RunState g_run;

void run_state_reset() {
    g_run = RunState{};
}
