/*
 * Checks key_from_name, which turns a key name into the character and scan code pair a program
 * would read for that key. The cases cover named keys, modifier combinations, Alt with each letter
 * and digit, printable characters and bytes beyond ASCII. They also cover names that must be
 * refused. Each lookup is asserted to succeed before both fields are compared, and the name is
 * streamed into every failure message so the failing entry can be identified.
 */
#include <gtest/gtest.h>

#include "platform/headless/key_names.h"

namespace {

// One expected result: the name given to key_from_name and the character and scan code it must
// yield. The cases here use character 0 for keys that are expected to report only a scan code.
struct NameCase {
    const char* name;
    int character;
    int scan;
};

// Names match without regard to case, as the "enter" and "alt+q" entries show. Shift+Tab keeps
// Tab's scan code 0x0F but drops the character, and Ctrl+D gives character 0x04 with D's own scan
// code 0x20.
TEST(KeyNames, NamedKeysGiveTheBiosPairs) {
    const NameCase cases[] = {
        {"Enter", 0x0D, 0x1C},   {"Esc", 0x1B, 0x01},       {"Space", 0x20, 0x39},
        {"Tab", 0x09, 0x0F},     {"Backspace", 0x08, 0x0E}, {"F1", 0, 0x3B},
        {"F2", 0, 0x3C},         {"F3", 0, 0x3D},           {"F4", 0, 0x3E},
        {"F5", 0, 0x3F},         {"F6", 0, 0x40},           {"F7", 0, 0x41},
        {"F8", 0, 0x42},         {"F9", 0, 0x43},           {"F10", 0, 0x44},
        {"Up", 0, 0x48},         {"Down", 0, 0x50},         {"Left", 0, 0x4B},
        {"Right", 0, 0x4D},      {"Home", 0, 0x47},         {"End", 0, 0x4F},
        {"PgUp", 0, 0x49},       {"PgDn", 0, 0x51},         {"Ins", 0, 0x52},
        {"Del", 0, 0x53},        {"Shift+Tab", 0, 0x0F},    {"Ctrl+Left", 0, 0x73},
        {"Ctrl+Right", 0, 0x74}, {"Ctrl+Home", 0, 0x77},    {"Ctrl+End", 0, 0x75},
        {"Ctrl+D", 0x04, 0x20},  {"Shift+F1", 0, 0x54},     {"Ctrl+F10", 0, 0x67},
        {"Alt+F3", 0, 0x6A},     {"enter", 0x0D, 0x1C},     {"alt+q", 0, 0x10},
    };
    for (const NameCase& c : cases) {
        auto key = key_from_name(c.name);
        // ASSERT rather than EXPECT, because the dereferences below would read an empty optional
        // if the name were refused.
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->character, c.character) << c.name;
        EXPECT_EQ(key->scan, c.scan) << c.name;
    }
}

TEST(KeyNames, AltLettersAndDigitsFollowTheBiosCodes) {
    // The letter scan codes in alphabetical order on a US keyboard.
    const int letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) {
        // Builds "Alt+A" through "Alt+Z". For example, i = 16 gives "Alt+Q", whose expected scan
        // letter_scan[16] is 0x10, the same as the lowercase "alt+q" case above.
        std::string name = std::string("Alt+") + static_cast<char>('A' + i);
        auto key = key_from_name(name);
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(key->character, 0) << name;
        EXPECT_EQ(key->scan, letter_scan[i]) << name;
        // The letter typed alone has the same scan code and its character.
        auto typed = key_from_name(std::string(1, static_cast<char>('a' + i)));
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->character, 'a' + i);
        EXPECT_EQ(typed->scan, letter_scan[i]);
    }
    // Alt and the digit row: 78h for 1 up to 80h for 9, then 81h for 0.
    const int digit_scan[10] = {0x81, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80};
    // digit_scan is indexed by the digit itself, so index 0 holds 0x81 for the 0 key at the end of
    // the row, and d = 1 expects 0x78.
    for (int d = 0; d <= 9; ++d) {
        auto key = key_from_name("Alt+" + std::to_string(d));
        ASSERT_TRUE(key);
        EXPECT_EQ(key->character, 0);
        EXPECT_EQ(key->scan, digit_scan[d]) << d;
    }
}

// A shifted character shares the scan code of its unshifted key: "Y" and "y" both give 0x15, and
// "%" gives 0x06 like "5". Multi-byte UTF-8 input becomes a single code page byte with scan 0.
TEST(KeyNames, PrintableCharactersCarryTheirKeysScanCode) {
    const NameCase cases[] = {
        {"y", 'y', 0x15},
        {"Y", 'Y', 0x15},
        {"5", '5', 0x06},
        {"0", '0', 0x0B},
        {"%", '%', 0x06},
        {"#", '#', 0x04},
        {"/", '/', 0x35},
        {"?", '?', 0x35},
        {"\"", '"', 0x28},
        {"-", '-', 0x0C},
        {"_", '_', 0x0C},
        {"~", '~', 0x29},
        // Beyond ASCII: code page 437 byte, scan 0 (typed with Alt on the keypad).
        {"\xC3\xA9", 0x82, 0},
        {"\xC3\x9C", 0x9A, 0},
    };
    for (const NameCase& c : cases) {
        auto key = key_from_name(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(key->character, c.character) << c.name;
        EXPECT_EQ(key->scan, c.scan) << c.name;
    }
}

// Each name must give an empty optional rather than a nearest match. The names are empty, function
// keys out of range, Alt with nothing or a symbol, an unsupported Ctrl letter, a misspelling, two
// characters, a character the code page lacks, and a control byte.
TEST(KeyNames, UnknownNamesAreRefused) {
    for (const char* name : {"", "F0", "F11", "Alt+", "Alt+!", "Ctrl+X", "Enterr", "ab",
                             "\xE2\x82\xAC" /* euro sign, not in code page 437 */, "\x01"}) {
        EXPECT_FALSE(key_from_name(name).has_value()) << name;
    }
}

}  // namespace
