/*
 * Remembers the previous key so that Alt+B, Alt+Y, Alt+E pressed in a row ends the program; every
 * other key passes through.
 */
#include "shell/hotkeys.h"

#include "display/display_modes.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "platform/host/host.h"

namespace {

uint16_t g_previous_key = 0;

}  // namespace

uint16_t hotkey_filter(uint16_t key) {
    if (key == kKeyAltE) {
        if (g_previous_key == kKeyAltY) {
            // Passing through the 640 x 350 mode leaves a clean text screen.
            set_display_kind(kDisplayEga);
            set_display_kind(kDisplayText);
            set_text_cursor(0, 0);
            host_exit(0);
        }
        g_previous_key = kKeyAltE;
    } else if (key == kKeyAltY) {
        // Alt+Y advances only straight after Alt+B; otherwise the sequence starts over.
        g_previous_key = g_previous_key == kKeyAltB ? kKeyAltY : 0;
    } else {
        g_previous_key = key;
    }
    return key;
}

void hotkeys_reset() {
    g_previous_key = 0;
}
