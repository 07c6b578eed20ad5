#include "input/keys.h"

#include "platform/keyboard/keyboard.h"

namespace {

KeyWatch g_key_watch = nullptr;

uint16_t watched(uint16_t key) {
    return g_key_watch != nullptr ? g_key_watch(key) : key;
}

constexpr std::array<uint8_t, kExtendedKeyCount> make_extended_keys() {
    std::array<uint8_t, kExtendedKeyCount> t{};
    t[0x00] = 224;  // Ctrl+Break
    t[0x0F] = 219;  // Shift+Tab
    // Alt+letter = 192 + the letter's place in the alphabet, in keyboard rows.
    constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    constexpr uint8_t row_scan[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; rows[r][i] != '\0'; ++i) {
            t[row_scan[r] + i] = static_cast<uint8_t>(192 + (rows[r][i] - 'A' + 1));
        }
    }
    for (int i = 0; i < 10; ++i) {
        t[0x3B + i] = static_cast<uint8_t>(128 + i);  // F1-F10
        t[0x54 + i] = static_cast<uint8_t>(138 + i);  // Shift+F1-F10
        t[0x5E + i] = static_cast<uint8_t>(148 + i);  // Ctrl+F1-F10
        t[0x68 + i] = static_cast<uint8_t>(158 + i);  // Alt+F1-F10
    }
    t[0x47] = 168;  // Home
    t[0x48] = 172;  // Up
    t[0x49] = 174;  // PgUp
    t[0x4B] = 170;  // Left
    t[0x4D] = 171;  // Right
    t[0x4F] = 169;  // End
    t[0x50] = 173;  // Down
    t[0x51] = 175;  // PgDn
    t[0x52] = 222;  // Ins
    t[0x53] = 223;  // Del
    t[0x72] = 225;  // Ctrl+PrtSc
    t[0x73] = 234;  // Ctrl+Left
    t[0x74] = 235;  // Ctrl+Right
    t[0x75] = 233;  // Ctrl+End
    t[0x76] = 239;  // Ctrl+PgDn
    t[0x77] = 232;  // Ctrl+Home
    for (int i = 0; i < 9; ++i)
        t[0x78 + i] = static_cast<uint8_t>(177 + i);  // Alt+1-9
    t[0x81] = 176;                                    // Alt+0
    t[0x82] = 220;                                    // Alt+minus
    t[0x83] = 221;                                    // Alt+equals
    t[0x84] = 238;                                    // Ctrl+PgUp
    for (int s = 0x8E; s <= 0x91; ++s)
        t[s] = 255;  // no standard key
    return t;
}

}  // namespace

const std::array<uint8_t, kExtendedKeyCount> kExtendedKeys = make_extended_keys();

uint16_t extended_key_code(uint8_t scan) {
    // Scan codes past the table are unmapped keys rather than a read beyond it.
    return scan < kExtendedKeyCount ? kExtendedKeys[scan] : 0;
}

void set_key_watch(KeyWatch watch) {
    g_key_watch = watch;
}

int key_waiting() {
    return bios_key_peek().has_value() ? 1 : 0;
}

uint16_t read_key() {
    const uint16_t word = bios_key_read();
    const auto character = static_cast<uint8_t>(word & 0xFF);
    const auto scan = static_cast<uint8_t>(word >> 8);
    if (character == 0) return watched(extended_key_code(scan));
    if (scan == 0) return static_cast<uint16_t>(character + 256);
    return watched(character);
}

void flush_keys() {
    // Only what is already in the buffer is dropped: the check does not hand
    // the turn to the host, so no input arrives during the flush itself (a
    // scripted key is delivered only while the program really waits).
    while (keyboard_count() > 0)
        read_key();
}
