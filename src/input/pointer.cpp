/*
 * Wraps the mouse driver's register calls and keeps two states for the module: whether a driver
 * was found, and a counter that follows the driver's show and hide nesting. start_mouse must
 * succeed before the other calls act; until then they return at once or report no buttons.
 */
#include "input/pointer.h"

#include "display/display_kind.h"
#include "platform/bios/regs.h"
#include "platform/mouse/mouse.h"

namespace {

int16_t g_present = 0;
int16_t g_visibility = -1;  // the driver's pointer is hidden after a reset

void call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    mouse_driver(r);
}

}  // namespace

int16_t start_mouse() {
    Regs r;
    r.ax = 0;
    mouse_driver(r);
    // Function 0 resets the driver: AX = FFFFh means a driver is installed, and BX gives its
    // button count, so a one-button mouse is refused.
    if (r.ax != 0xFFFF || r.bx < 2) {
        g_present = 0;
        return -1;
    }
    g_present = 1;
    g_visibility = -1;
    set_pointer_limits();
    return 1;
}

void show_pointer() {
    if (g_present == 0) return;
    call(1);
    // Capped at 0, so extra show calls are not counted and one hide always hides the pointer
    // again.
    if (g_visibility < 0) ++g_visibility;
}

void hide_pointer() {
    if (g_present == 0) return;
    call(2);
    --g_visibility;
}

uint16_t read_pointer(int16_t& x, int16_t& y) {
    if (g_present == 0) {
        x = 0;
        y = 0;
        return 0;
    }
    Regs r;
    r.ax = 3;
    mouse_driver(r);
    const auto cx = static_cast<int16_t>(r.cx);
    const auto dx = static_cast<int16_t>(r.dx);
    switch (get_display_kind()) {
        case kDisplayText:
            // In text mode the driver gives 8 units per cell, so 316 becomes column 39.
            x = static_cast<int16_t>(cx / 8);
            y = static_cast<int16_t>(dx / 8);
            break;
        case kDisplayCga:
        case kDisplayVga256:
            // The horizontal range is set to 0-638, so halving gives pixels 0-319.
            x = static_cast<int16_t>(cx / 2);
            y = dx;
            break;
        default:
            x = cx;
            y = dx;
            break;
    }
    return r.bx;
}

void set_pointer_limits() {
    if (g_present == 0) return;
    int16_t y_min = 0;
    int16_t y_max = 198;
    switch (get_display_kind()) {
        case kDisplayEga:
            y_min = 1;
            y_max = 348;
            break;
        case kDisplayVga16:
            y_min = 1;
            y_max = 479;
            break;
        default:
            break;
    }
    call(7, 0, 638);
    call(8, static_cast<uint16_t>(y_min), static_cast<uint16_t>(y_max));
}

int16_t pointer_visibility() {
    return g_visibility;
}

int16_t mouse_present() {
    return g_present;
}

void pointer_reset() {
    g_present = 0;
    g_visibility = -1;
}
