// The executable's entry: the platform options, the backend, then the
// program (or the key test), ended through host_exit().
#include <cstdio>
#include <string>

#include "platform/clock/clock.h"
#include "platform/clock/wall_time.h"
#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/launch_memory/launch_memory.h"
#include "platform/main/options.h"
#include "platform/mouse/mouse.h"
#include "platform/printer/printer.h"
#include "platform/record/record.h"
#include "platform/vga/vga.h"
#include "shell/key_test.h"
#include "shell/program.h"
#ifdef SHOWROOM_HAVE_SDL
#include "platform/sdl/window.h"
#endif

#ifndef SHOWROOM_VERSION
#define SHOWROOM_VERSION "0.1.0"
#endif

namespace {

int start_headless(const PlatformOptions& o) {
    host_set_backend(&headless_backend());
    clock_set_virtual(true);
    std::string error;
    headless_set_snapshot(o.snapshot);
    if (!o.record.empty() && !record_open(o.record, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!o.speaker_log.empty() && !headless_set_speaker_log(o.speaker_log, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int start_window(const PlatformOptions& o) {
#ifdef SHOWROOM_HAVE_SDL
    WindowOptions w;
    w.scale = o.scale;
    w.integer_scale = o.integer_scale;
    w.fullscreen = o.fullscreen;
    w.mute = o.mute;
    w.filter = o.filter == "nearest"  ? ScaleFilter::Nearest
               : o.filter == "linear" ? ScaleFilter::Linear
                                      : ScaleFilter::Sharp;
    w.shots = o.shots;
    w.record = o.record;
    clock_set_virtual(false);
    std::string error;
    if (!window_start(w, error)) {
        std::fprintf(stderr, "Cannot open the window: %s\n", error.c_str());
        return 1;
    }
    host_set_backend(&window_backend());
    // The program's time starts now, as it does headless: opening the
    // window and the sound device is not part of it.
    clock_set_virtual(false);
    return 0;
#else
    (void)o;
    std::fprintf(stderr, "This build has no window; use --headless\n");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    PlatformOptions o;
    std::string error;
    if (!parse_platform_options(argc, argv, o, error)) {
        std::fprintf(stderr, "showroom: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.version) {
        std::puts("showroom " SHOWROOM_VERSION);
        return 0;
    }
    // The script is read and checked first: a bad one ends the run before
    // anything is opened or written.
    if (o.headless) {
        std::string error;
        if (!o.script.empty() && !headless_load_script_file(o.script.c_str(), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // A headless run always has a script; without --script it is empty.
        if (o.script.empty()) headless_load_script_text("");
    }
    if (!o.launch_memory.empty() && !launch_memory_load(o.launch_memory.c_str())) return 1;
    std::string reason;
    if (!o.printer.empty() && !printer_set_sink(o.printer.c_str(), &reason)) {
        std::fprintf(stderr, "Cannot write the printer output %s: %s\n", o.printer.c_str(),
                     reason.c_str());
        return 1;
    }
    if (!o.wait_log.empty() && !host_set_wait_log(o.wait_log.c_str())) {
        std::perror(("Cannot write " + o.wait_log).c_str());
        return 1;
    }
    // In a window a printed letter must not vanish: without --printer it
    // goes to a numbered PDF where screenshots go (--shots, else the
    // working folder).
    if (o.printer.empty() && !o.headless && !o.key_test) {
        printer_set_numbered_pdfs(o.shots.empty() ? std::string(".") : o.shots);
    }
    if (o.has_date) wall_date_fix(o.date);
    vga_reset();
    mouse_set_installed(true);
    int rc = o.headless ? start_headless(o) : start_window(o);
    if (rc != 0) return rc;

    int code = o.key_test ? key_test_main()
                          : program_main(static_cast<int>(o.program_args.size()) - 1,
                                         o.program_args.data());
    host_exit(code);
}
