// The program's key codes and the BIOS keyboard.
//
// A key code is 16-bit. Characters give their own code (0-255); extended keys
// (the BIOS delivers character 0 and a scan code) are translated into
// 128-255 through the extended-key table; a character typed without a scan
// code (Alt + keypad digits) gives character + 256.
#pragma once
#include <array>
#include <cstdint>

inline constexpr uint16_t kKeyBackspace = 8;
inline constexpr uint16_t kKeyTab = 9;
inline constexpr uint16_t kKeyEnter = 13;
inline constexpr uint16_t kKeyEsc = 27;
inline constexpr uint16_t kKeySpace = 32;

inline constexpr uint16_t kKeyF1 = 128;  // F1-F10: 128-137 (F1 = help)
inline constexpr uint16_t kKeyF2 = 129;
inline constexpr uint16_t kKeyF3 = 130;
inline constexpr uint16_t kKeyF4 = 131;
inline constexpr uint16_t kKeyF5 = 132;
inline constexpr uint16_t kKeyF6 = 133;
inline constexpr uint16_t kKeyF7 = 134;  // print
inline constexpr uint16_t kKeyF8 = 135;
inline constexpr uint16_t kKeyF9 = 136;
inline constexpr uint16_t kKeyF10 = 137;
inline constexpr uint16_t kKeyShiftF1 = 138;  // Shift+F1-F10: 138-147
inline constexpr uint16_t kKeyCtrlF1 = 148;   // Ctrl+F1-F10: 148-157
inline constexpr uint16_t kKeyAltF1 = 158;    // Alt+F1-F10: 158-167
inline constexpr uint16_t kKeyHome = 168;
inline constexpr uint16_t kKeyEnd = 169;
inline constexpr uint16_t kKeyLeft = 170;
inline constexpr uint16_t kKeyRight = 171;
inline constexpr uint16_t kKeyUp = 172;
inline constexpr uint16_t kKeyDown = 173;
inline constexpr uint16_t kKeyPgUp = 174;
inline constexpr uint16_t kKeyPgDn = 175;
inline constexpr uint16_t kKeyAlt0 = 176;  // Alt+0-9: 176-185
inline constexpr uint16_t kKeyAltA = 193;  // Alt+A-Z: 193-218
// Hot regions of list rows, swatches and menu buttons give the keys from
// here upwards, one per region (they share the codes of the Alt letters).
inline constexpr uint16_t kKeyFirstRegion = 193;
inline constexpr uint16_t kKeyAltB = 194;
inline constexpr uint16_t kKeyAltE = 197;
inline constexpr uint16_t kKeyAltX = 216;
inline constexpr uint16_t kKeyAltY = 217;
inline constexpr uint16_t kKeyAltZ = 218;
inline constexpr uint16_t kKeyShiftTab = 219;
inline constexpr uint16_t kKeyAltMinus = 220;
inline constexpr uint16_t kKeyAltEquals = 221;
inline constexpr uint16_t kKeyIns = 222;
inline constexpr uint16_t kKeyDel = 223;
inline constexpr uint16_t kKeyCtrlBreak = 224;
inline constexpr uint16_t kKeyCtrlPrtSc = 225;
inline constexpr uint16_t kKeyCtrlHome = 232;
inline constexpr uint16_t kKeyCtrlEnd = 233;
inline constexpr uint16_t kKeyCtrlLeft = 234;
inline constexpr uint16_t kKeyCtrlRight = 235;
inline constexpr uint16_t kKeyCtrlPgUp = 238;
inline constexpr uint16_t kKeyCtrlPgDn = 239;
inline constexpr uint16_t kKeyAccepted = 255;  // accepted by the waits without registration

// Alt+letter (letter 'A'-'Z' or 'a'-'z') and F-key n (1-10).
constexpr uint16_t key_alt(char letter) {
    return static_cast<uint16_t>(192 + ((letter | 0x20) - 'a' + 1));
}
constexpr uint16_t key_f(int n) {
    return static_cast<uint16_t>(kKeyF1 + n - 1);
}

// Extended-key table indexed by scan code 00h-97h; 0 = unmapped.
inline constexpr int kExtendedKeyCount = 152;
extern const std::array<uint8_t, kExtendedKeyCount> kExtendedKeys;
// The table's code for a scan code (0 for codes beyond the table).
uint16_t extended_key_code(uint8_t scan);

// A watch every translated key passes through before read_key returns it
// (the quit sequence is one): it returns the key, or ends the program.
// Registered at start-up; none by default.
using KeyWatch = uint16_t (*)(uint16_t key);
void set_key_watch(KeyWatch watch);

// 1 if a key is in the BIOS buffer; never blocks.
int key_waiting();
// Blocks until a key is there and returns its code (passed through the key
// watch unless it came without a scan code).
uint16_t read_key();
// read_key while key_waiting.
void flush_keys();
