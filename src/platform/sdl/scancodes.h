// Translation of the window's key events into BIOS key words. No SDL type
// appears here: keys are given by their SDL scancode and keycode numbers, so
// the tables can be tested without a window.
#pragma once
#include <cstdint>

// Modifier state of a key press.
enum KeyModifier : unsigned {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
    kModNumLock = 8,
};

// PC set-1 scan code of the key at an SDL scancode's position (0 for none).
uint8_t pc_scan_from_sdl(int sdl_scancode);

enum class KeyAction {
    None,         // nothing reaches the BIOS buffer
    Word,         // push (character, scan) now
    Text,         // a printing key: the character comes with the text input,
                  // and gets `scan`
    KeypadDigit,  // a keypad digit with Alt held: `digit` adds to the code
};

struct KeyPress {
    KeyAction action = KeyAction::None;
    uint8_t character = 0;
    uint8_t scan = 0;
    int digit = 0;
};

// What the BIOS makes of a key press (function 00h of interrupt 16h, which
// drops the combinations only the extended function reports). The window's
// own keys (Alt+Enter, F11, F12) are not handled here. `sdl_keycode` is the
// layout's key (letters as lower-case ASCII) for Ctrl+letter.
KeyPress translate_key_press(int sdl_scancode, int sdl_keycode, unsigned modifiers);

// Alt + keypad digits: the code typed, taken modulo 256, delivered with
// scan code 0 when Alt is released.
struct AltKeypad {
    int value = -1;  // -1: no digit typed since Alt went down
};
void alt_keypad_digit(AltKeypad& state, int digit);
// Alt released: true and the character when digits were typed.
bool alt_keypad_release(AltKeypad& state, uint8_t& character);
