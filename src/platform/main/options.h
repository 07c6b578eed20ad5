// The platform's own command-line options (all of them begin with "--"),
// taken out of the argument list before the program sees it.
#pragma once
#include <string>
#include <vector>

#include "platform/clock/wall_time.h"

struct PlatformOptions {
    bool headless = false;
    bool key_test = false;
    bool help = false;
    bool version = false;
    bool integer_scale = false;
    bool fullscreen = false;
    bool mute = false;
    int scale = 0;
    std::string filter = "sharp";  // nearest, sharp or linear
    std::string shots;             // folder for window screenshots
    std::string record;            // script file the user's input is written to
    std::string wait_log;          // times at which the program starts waiting
    std::string script;
    std::string snapshot;
    std::string launch_memory;
    std::string printer;
    std::string speaker_log;
    bool has_date = false;
    CalendarDate date;                // --date
    std::vector<char*> program_args;  // argv[0] and the program's own arguments
};

// Parse argv. False with `error` set for an unknown option, a missing or bad
// value. `--name=value` is accepted as well as `--name value`.
bool parse_platform_options(int argc, char** argv, PlatformOptions& out, std::string& error);
extern const char* const kUsage;
