// The software PC back at power-on, and every program module the test
// program links back at its state at the start of a run: what a fresh run of
// the program finds. Headless, virtual time from 0, no input script, a mouse
// driver installed, nothing typed, the speaker silent, the printer ready.
//
// The modules' resets are called for the modules whose headers the test
// program sees, which are the ones it links (each test program links only
// the module it tests and those below it).
#pragma once
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/keyboard/keyboard.h"
#include "platform/launch_memory/launch_memory.h"
#include "platform/mouse/mouse.h"
#include "platform/printer/printer.h"
#include "platform/speaker/speaker.h"
#include "platform/vga/vga.h"

#if __has_include("dbase/dbase.h")
#include "dbase/dbase.h"
#endif
#if __has_include("library/glib.h")
#include "library/glib.h"
#include "library/lib_error.h"
#endif
#if __has_include("display/display_kind.h")
#include "display/display_kind.h"
#endif
#if __has_include("input/keys.h")
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#endif
#if __has_include("display/display_modes.h")
#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/palette.h"
#endif
#if __has_include("text/font.h")
#include "text/cmdproc.h"
#include "text/font.h"
#include "text/resfile.h"
#include "text/text_draw.h"
#endif
#if __has_include("vehicles/vehicles.h")
#include "vehicles/vehicles.h"
#endif
#if __has_include("screens/run_state.h")
#include "screens/main_menu.h"
#include "screens/run_state.h"
#endif
#if __has_include("shell/hotkeys.h")
#include "shell/hotkeys.h"
#include "shell/program.h"
#endif

namespace test_support {

inline void reset_pc() {
    headless_reset();
    host_note_activity();  // a new test does not continue an earlier wait
    clock_set_virtual(true);
    vga_reset();
    keyboard_clear();
    mouse_set_installed(true);
    mouse_buttons(0);
    speaker_off();
    speaker_set_listener(nullptr);
    printer_set_state(PrinterState::Ready);
    launch_memory_unload();
#if __has_include("dbase/dbase.h")
    db_init();
#endif
#if __has_include("library/glib.h")
    glib_close();
    lib_error_reset();
    set_error_screen(nullptr);
#endif
#if __has_include("display/display_kind.h")
    init_display_kind(kDisplayUnknown);
#endif
#if __has_include("input/keys.h")
    set_key_watch(nullptr);
    clear_key_set();
    hot_regions_reset();
    pointer_reset();
#endif
#if __has_include("display/display_modes.h")
    adapters_reset();
    display_modes_reset();
    palette_reset();
#endif
#if __has_include("text/font.h")
    font_table_clear();
    res_free();
    cmdproc_reset();
    text_draw_reset();
#endif
#if __has_include("vehicles/vehicles.h")
    vehicles_reset();
#endif
#if __has_include("screens/run_state.h")
    run_state_reset();
    main_menu_reset();
#endif
#if __has_include("shell/hotkeys.h")
    hotkeys_reset();
    program_reset();
#endif
}

// A test on a freshly reset PC; what the test leaves behind is reset again.
class PcTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_pc(); }
    void TearDown() override { reset_pc(); }
};

}  // namespace test_support
