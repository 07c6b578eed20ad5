// The start-up and shutdown sequences run around the screens: machine checks,
// the library file, the vehicle tables, the start-up fonts, the resource file
// and the mouse; and their release at the end.
#pragma once

void startup_sequence();
void shutdown_sequence();

// The calls the lower modules make upward, registered with them: the quit
// sequence watched on every key, the text-screen presentation of error
// messages. system_startup installs them first.
void install_program_hooks();
// Machine checks and opening of the library; ends the run with exit code 1
// and one of the start-up messages when something is missing.
void system_startup(const char* library_path);
void load_fonts_and_texts();
void release_fonts_and_texts();
