#include "shell/startup.h"

// Machine checks, library, vehicle tables, fonts, resource file and mouse:
// filled in by the start-up work of the shell; nothing to do yet.
void startup_sequence() {}

// Fonts, resource file, text mode and vehicle tables: filled in likewise.
void shutdown_sequence() {}
