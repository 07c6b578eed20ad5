#include "screens/run_state.h"

RunState g_run;
