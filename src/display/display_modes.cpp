/*
 * Switches the video hardware between display kinds through BIOS mode calls, then stores the new
 * kind with init_display_kind. change_display_kind wraps set_display_kind: it clears the old
 * screen, resets the graphics state when leaving a non-text kind, and then sets the pointer limits
 * and pauses. Every adapter branch reads g_adapters, so detect_adapters must have run before any
 * switch. The geometry globals defined here are only put back to their start values by this file.
 */
#include "display/display_modes.h"

#include <array>

#include "display/adapters.h"
#include "display/planar.h"
#include "display/text_screen.h"
#include "input/pointer.h"
#include "input/waits.h"
#include "platform/bios/regs.h"
#include "platform/dos/console.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"

int16_t g_graphics_kind = kDisplayVga16;
int16_t g_screen_height = 480;
int16_t g_row_bytes = 80;

namespace {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint16_t kAttributePort = 0x3C0;

// Palette registers map colour n to DAC register n; overscan colour 0.
constexpr std::array<uint8_t, 17> kIdentityPalette = {0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                      9, 10, 11, 12, 13, 14, 15, 0};

// Runs on every switch to kinds 2 and 3, even when the mode is already set, so palette changes
// made in that mode are undone.
void reset_palette_registers() {
    // An EGA keeps the colour codes the palette loader put there.
    const uint8_t a = g_adapters.primary_subsystem;
    if (a == kAdapterCga || a == kAdapterEga) return;
    Regs r;
    r.ax = 0x1002;
    r.es_dx = kIdentityPalette.data();
    bios_video(r);
}

void set_cga_background_palette(uint8_t bh, uint8_t bl) {
    Regs r;
    r.ax = 0x0B00;
    r.set_bh(bh);
    r.set_bl(bl);
    bios_video(r);
}

void set_cga_mode() {
    switch (g_adapters.primary_subsystem) {
        case kAdapterEga:
            bios_set_mode(4);
            // Waits out any retrace in progress, then waits for the next one to start, so the
            // attribute controller writes happen during vertical retrace.
            while ((port_in(kInputStatusPort) & 0x08) != 0) {
            }
            while ((port_in(kInputStatusPort) & 0x08) == 0) {
            }
            port_in(kInputStatusPort);  // attribute controller back to its index
            // Port 3C0h takes an index and then its data, so the status port is read before each
            // pair.
            port_out(kAttributePort, 0x02);
            port_out(kAttributePort, 0x3C);
            port_in(kInputStatusPort);
            port_out(kAttributePort, 0x20);  // palette address source on
            break;
        case kAdapterCga:
            bios_set_mode(5);
            break;
        case kAdapterMcga:
        case kAdapterVga:
            bios_set_mode(4);
            // Background colour 0 and palette 1 are selected, then four DAC registers get fixed
            // levels.
            set_cga_background_palette(0, 0);
            set_cga_background_palette(1, 1);
            set_dac_register(0, 0, 0, 0);
            set_dac_register(3, 0, 42, 42);
            set_dac_register(5, 56, 0, 0);
            set_dac_register(7, 42, 42, 42);
            break;
        default:
            bios_set_mode(4);
            break;
    }
}

}  // namespace

void restore_text_mode() {
    // Mode 3 is set first on every adapter; the branches below set it again or switch monochrome
    // cards to mode 7.
    bios_set_mode(3);
    const uint8_t a = g_adapters.primary_subsystem;
    if (adapter_has_attribute_controller()) {
        bios_set_mode(3);
        select_bright_backgrounds();
    } else if (a == kAdapterCga) {
        bios_set_mode(3);
        cga_blink_off();
    } else if (a == kAdapterMda || a == kAdapterHercules) {
        bios_set_mode(7);
    }
    // Colour 12 comes back a darker red than start-up made it, as the
    // original program left it.
    if (a == kAdapterVga) {
        set_dac_register(60, 56, 0, 0);
    } else if (a == kAdapterMcga) {
        set_dac_register(12, 56, 0, 0);
    }
}

void set_display_kind(int16_t kind) {
    const int16_t current = get_display_kind();
    switch (kind) {
        case kDisplayText:
            if (current != kDisplayText) restore_text_mode();
            break;
        case kDisplayCga:
            if (current != kDisplayCga) set_cga_mode();
            break;
        case kDisplayEga:
            if (current != kDisplayEga) bios_set_mode(0x10);
            reset_palette_registers();
            break;
        case kDisplayVga16:
            if (current != kDisplayVga16) bios_set_mode(0x12);
            reset_palette_registers();
            break;
        case kDisplayVga256:
            if (current != kDisplayVga256) bios_set_mode(0x13);
            break;
        default:
            // An unknown kind ends as EGA kind 2 and returns before the final init, so the bad
            // kind is never stored.
            restore_text_mode();
            dos_printf("Error.  Unknown video mode: %d\n", kind);
            dos_getch();
            bios_set_mode(0x10);
            init_display_kind(kDisplayEga);
            return;
    }
    init_display_kind(kind);
}

int16_t change_display_kind(int16_t kind) {
    // Row 25, column 80 lies past the last cell of the 80 x 25 screen.
    set_text_cursor(25, 80);
    const int16_t old = get_display_kind();
    // With the same kind, nothing is cleared or reprogrammed and the pointer limits stay as they
    // are.
    if (old == kind) return old;
    if (old == kDisplayEga || old == kDisplayVga16) {
        clear_planar_screen(0);
    } else if (old == kDisplayText) {
        text_clear_default();
    }
    // This also runs when leaving the CGA and 256-colour kinds, which were not cleared above, and
    // when leaving the unknown kind at start.
    if (old != kDisplayText) {
        gc_reset();
    }
    set_display_kind(kind);
    // The pointer's coordinates follow the kind, so the limits are set only after set_display_kind
    // has stored it.
    set_pointer_limits();
    pause_ms(200);
    if (old == kDisplayText) set_text_cursor(25, 80);
    return old;
}

// Restores the 640 x 480 16-colour planar values the definitions start with.
void display_modes_reset() {
    g_graphics_kind = kDisplayVga16;
    g_screen_height = 480;
    g_row_bytes = 80;
}
