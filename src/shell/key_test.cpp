/*
 * Runs an interactive loop that polls the keyboard and mouse, logging each key's raw BIOS
 * character and scan bytes beside the translated code in a 16-row ring, and showing the mouse on
 * row 23 whenever it changes.
 */
#include "shell/key_test.h"

#include <cstdint>
#include <cstdio>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"

namespace {

constexpr uint8_t kTitleAttr = 0x1F;  // white on blue
constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kLogTop = 6;
constexpr uint8_t kLogRows = 16;

void write_line(uint8_t row, uint8_t attr, const char* text) {
    text_fill_cells(' ', attr, row, 0, 80);
    text_write(text, attr, row, 0);
}

}  // namespace

int key_test_main() {
    detect_adapters();
    set_display_kind(kDisplayText);
    text_clear_default();
    // Row 25, column 80 lies outside the rows and columns written, keeping the cursor out of the
    // log.
    set_text_cursor(25, 80);
    write_line(0, kTitleAttr, " Key test");
    write_line(1, kTextAttr, " Press keys to see the BIOS word and the program's key code.");
    write_line(2, kTextAttr, " Move the mouse and press its buttons. Esc twice in a row ends.");
    write_line(4, kTextAttr, " char  scan   key code");
    const bool mouse = start_mouse() == 1;
    if (!mouse) write_line(23, kTextAttr, " No mouse driver.");

    char line[81];
    int logged = 0;
    int escapes = 0;
    // Starting values of -1 make the first mouse reading differ, so the line is shown at once;
    // buttons, being unsigned, never equal -1.
    int16_t last_x = -1;
    int16_t last_y = -1;
    int last_buttons = -1;
    HostInputWait input_wait;  // the whole test waits for keys and the mouse
    while (escapes < 2) {
        // Peek first: the BIOS word is shown as it was before read_key
        // translates it.
        if (const auto word = bios_key_peek()) {
            const auto character = static_cast<unsigned>(*word & 0xFF);
            const auto scan = static_cast<unsigned>(*word >> 8);
            const uint16_t code = read_key();
            // Any other key resets the count, so the two Escs must be consecutive.
            escapes = code == kKeyEsc ? escapes + 1 : 0;
            std::snprintf(line, sizeof line, "  %02Xh   %02Xh   %3u", character, scan,
                          static_cast<unsigned>(code));
            // Entries wrap over rows 6-21 and the row after the newest is blanked to mark it:
            // entry 15 lands on row 21 and clears row 6.
            write_line(static_cast<uint8_t>(kLogTop + logged % kLogRows), kTextAttr, line);
            write_line(static_cast<uint8_t>(kLogTop + (logged + 1) % kLogRows), kTextAttr, "");
            ++logged;
        }
        if (mouse) {
            int16_t x = 0;
            int16_t y = 0;
            const uint16_t buttons = read_pointer(x, y);
            if (x != last_x || y != last_y || buttons != last_buttons) {
                std::snprintf(line, sizeof line, " Mouse column %2d  row %2d  buttons %u", x, y,
                              static_cast<unsigned>(buttons));
                write_line(23, kTextAttr, line);
                last_x = x;
                last_y = y;
                last_buttons = buttons;
            }
        }
    }
    return 0;
}
