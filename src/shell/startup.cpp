#include "shell/startup.h"

#include <cstring>

#include "dbase/dbase.h"
#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/error_screen.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "library/glib.h"
#include "library/lib_error.h"
#include "platform/bios/regs.h"
#include "platform/clock/clock.h"
#include "platform/dos/console.h"
#include "platform/dosfile/dosfile.h"
#include "platform/host/host.h"
#include "platform/memory/memory.h"
#include "platform/vga/vga.h"
#include "shell/hotkeys.h"
#include "shell/program.h"
#include "system/critical_error.h"
#include "text/cmdproc.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/resfile.h"
#include "text/text_draw.h"
#include "vehicles/vehicles.h"

namespace {

constexpr const char* kLibraryFile = "arvo.glb";
constexpr const char* kResourceFile = "arvo.res";

constexpr const char* kMessages[] = {
    "An Enhanced Graphics Adaptor (or compatible) is required\nto run this program.\n",
    "Sorry, the program cannot find the needed data file\n%s in the current directory.\n",
    ("Sorry, the program cannot open the needed data files.\nTry setting FILES= to at least 8 "
     "in \\config.sys\nand rebooting the system.\n"),
    "Error initializing library file\n",
};

constexpr const char* kProbeText = "One moment please";

// Prints a start-up message in text mode and ends the run with exit code 1.
// A monochrome mode in use is set again, any other mode gives way to mode 3.
[[noreturn]] void startup_failure(int message, const char* argument = nullptr) {
    Regs r;
    r.ax = 0x0F00;
    bios_video(r);
    const uint8_t mode = r.al() & 0x7F;
    bios_set_mode(mode == 7 || mode == 15 ? mode : 3);
    dos_printf(kMessages[message], argument);
    host_exit(1);
}

// Writes the probe text into the text screen and reads it back: a display
// that does not keep what is written is no usable colour adapter.
bool text_memory_answers() {
    text_clear_default();
    const size_t n = std::strlen(kProbeText);
    for (size_t i = 0; i < n; ++i) {
        mem_write8(0xB800, static_cast<uint16_t>(i * 2), static_cast<uint8_t>(kProbeText[i]));
        mem_write8(0xB800, static_cast<uint16_t>(i * 2 + 1), 7);
    }
    for (size_t i = 0; i < n; ++i) {
        if (mem_read8(0xB800, static_cast<uint16_t>(i * 2)) !=
            static_cast<uint8_t>(kProbeText[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void install_program_hooks() {
    set_key_watch(hotkey_filter);
    install_error_screen();
}

void system_startup(const char* library_path) {
    install_program_hooks();
    lib_error_mode(1, 0);
    detect_adapters();
    if (is_mono_text_mode()) startup_failure(0);
    init_display_kind(kDisplayText);
    prepare_text_attributes();
    if (g_adapters.primary_subsystem != kAdapterVga || !text_memory_answers()) startup_failure(0);

    install_error_handlers();

    install_text256();
    cmdproc_clear_boxes();
    g_graphics_kind = kDisplayVga16;
    g_screen_height = 480;

    set_text_cursor(25, 80);
    clock_sleep_ms(5);

    // The original closed the auxiliary device's DOS handle here to free a
    // file handle; this machine has handles to spare, so nothing is closed.

    if (dos_access_read(library_path) != 0) startup_failure(1, library_path);
    const int handle = dos_open(library_path);
    if (handle < 0) startup_failure(2);
    dos_close(handle);
    if (glib_open(library_path) == -1) startup_failure(3);

    lib_error_mode(0, 1);
    init_display_kind(kDisplayUnknown);
}

void load_fonts_and_texts() {
    register_startup_fonts();  // handles 0, 1, 2 in the font module's table order
    text_reset();
    res_load(kResourceFile);
}

void release_fonts_and_texts() {
    eject_startup_fonts();
    res_free();
}

void startup_sequence() {
    if (g_run.launch_mode == 1) {
        set_display_kind(kDisplayText);
        text_clear_default();
        set_text_cursor(0, 0);
    }
    system_startup(kLibraryFile);
    open_vehicle_tables();
    load_fonts_and_texts();
    start_mouse();
}

void shutdown_sequence() {
    release_fonts_and_texts();
    set_display_kind(kDisplayText);
    // The run ends with the table library's error code, 0 after a normal run.
    if (const int code = db_error_code(); code != 0) g_exit_code = code & 0xFF;
    close_vehicle_tables();
}
