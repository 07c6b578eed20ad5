// The window backend's key translation, tested by SDL scancode numbers
// (USB usage ids) without a window.
#include <gtest/gtest.h>

#include "platform/keyboard/cp437.h"
#include "platform/sdl/scancodes.h"

namespace {

// SDL scancode numbers.
enum : int {
    // USB usage ids put the letters A to Z at 4 to 29 in order, so A + i is the i-th letter.
    A = 4,
    D = 7,
    Q = 20,
    Z = 29,
    N1 = 30,
    N2 = 31,
    N9 = 38,
    N0 = 39,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    Semicolon = 51,
    Slash = 56,
    CapsLock = 57,
    // F1 to F10 are consecutive (58 to 67), so F1 + n reaches each of them; F11 sits right after
    // and translates to no action.
    F1 = 58,
    F10 = 67,
    F11 = 68,
    PrintScreen = 70,
    Pause = 72,
    Insert = 73,
    Home = 74,
    PageUp = 75,
    Delete = 76,
    End = 77,
    PageDown = 78,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    KpDivide = 84,
    KpEnter = 88,
    // Kp1 to Kp9 are consecutive (89 to 97), with Kp0 after them at 98, not before Kp1.
    Kp1 = 89,
    Kp7 = 95,
    Kp0 = 98,
    LShift = 225,
};

// One expected translation: the scan is checked for every action except None, and the character
// only for Word.
struct Case {
    int scancode;
    int keycode;
    unsigned mods;
    KeyAction action;
    int character;
    int scan;
};

TEST(WindowKeys, PressesGiveTheBiosWords) {
    // One-letter aliases keep each table row on one line.
    const unsigned S = kModShift, C = kModCtrl, L = kModAlt, N = kModNumLock;
    const KeyAction W = KeyAction::Word, T = KeyAction::Text, X = KeyAction::None;
    // The layout's keycode and the physical scancode split here. For Ctrl with physical A and
    // keycode 'q', the character 11h follows 'q' while the scan 1Eh follows A. Kp7 with NumLock
    // gives text, without it the Home word 47h, and NumLock plus Shift on Kp1 gives the End word
    // 4Fh.
    const Case cases[] = {
        {Return, 13, 0, W, 0x0D, 0x1C},
        {KpEnter, 13, 0, W, 0x0D, 0x1C},
        {Return, 13, C, W, 0x0A, 0x1C},
        {Escape, 27, 0, W, 0x1B, 0x01},
        {Backspace, 8, 0, W, 0x08, 0x0E},
        {Tab, 9, 0, W, 0x09, 0x0F},
        {Tab, 9, S, W, 0x00, 0x0F},
        {Space, ' ', 0, W, 0x20, 0x39},
        {Insert, 0, 0, W, 0, 0x52},
        {Delete, 0, 0, W, 0, 0x53},
        {Home, 0, 0, W, 0, 0x47},
        {End, 0, 0, W, 0, 0x4F},
        {PageUp, 0, 0, W, 0, 0x49},
        {PageDown, 0, 0, W, 0, 0x51},
        {Up, 0, 0, W, 0, 0x48},
        {Down, 0, 0, W, 0, 0x50},
        {Left, 0, 0, W, 0, 0x4B},
        {Right, 0, 0, W, 0, 0x4D},
        {Left, 0, S, W, 0, 0x4B},
        {Left, 0, C, W, 0, 0x73},
        {Right, 0, C, W, 0, 0x74},
        {Home, 0, C, W, 0, 0x77},
        {End, 0, C, W, 0, 0x75},
        {PageUp, 0, C, W, 0, 0x84},
        {PageDown, 0, C, W, 0, 0x76},
        {Up, 0, C, X, 0, 0},
        {Left, 0, L, X, 0, 0},
        {Pause, 0, C, W, 0, 0},  // Ctrl+Break: 0000h
        {Pause, 0, 0, X, 0, 0},
        {PrintScreen, 0, C, W, 0, 0x72},
        {D, 'd', C, W, 0x04, 0x20},
        {A, 'q', C, W, 0x11, 0x1E},  // layout's letter
        {Q, 'q', L, W, 0, 0x10},
        {Z, 'z', L, W, 0, 0x2C},
        {N1, '1', L, W, 0, 0x78},
        {N9, '9', L, W, 0, 0x80},
        {N0, '0', L, W, 0, 0x81},
        {Minus, '-', L, W, 0, 0x82},
        {Equals, '=', L, W, 0, 0x83},
        {Semicolon, ';', L, X, 0, 0},
        {N2, '2', C, W, 0, 0x03},
        {Minus, '-', C, W, 0x1F, 0x0C},
        {A, 'a', 0, T, 0, 0x1E},
        {A, 'a', S, T, 0, 0x1E},
        {N1, '1', 0, T, 0, 0x02},
        {Slash, '/', S, T, 0, 0x35},
        {KpDivide, '/', 0, T, 0, 0x35},
        {Kp7, 0, N, T, 0, 0x47},
        {Kp7, 0, 0, W, 0, 0x47},
        {Kp1, 0, N | S, W, 0, 0x4F},
        {CapsLock, 0, 0, X, 0, 0},
        {LShift, 0, S, X, 0, 0},
        {F11, 0, 0, X, 0, 0},
        {Escape, 27, L, X, 0, 0},
    };
    for (const Case& c : cases) {
        KeyPress p = translate_key_press(c.scancode, c.keycode, c.mods);
        EXPECT_EQ(p.action, c.action) << c.scancode << " mods " << c.mods;
        // Text rows get their character from the typed text, not from this call, so only their
        // scan is compared.
        if (c.action == KeyAction::None) continue;
        EXPECT_EQ(p.scan, c.scan) << c.scancode << " mods " << c.mods;
        if (c.action == KeyAction::Word) {
            EXPECT_EQ(p.character, c.character) << c.scancode << " mods " << c.mods;
        }
    }
}

TEST(WindowKeys, FunctionKeysWithEachModifier) {
    const struct {
        unsigned mods;
        // Scan of F1 under these modifiers; F1 + n adds n, so Ctrl+F3 is 5Eh + 2 = 60h. Alt with
        // Shift uses the Alt set.
        int base;
    } sets[] = {{0, 0x3B},
                {kModShift, 0x54},
                {kModCtrl, 0x5E},
                {kModAlt, 0x68},
                {kModAlt | kModShift, 0x68}};
    for (const auto& set : sets) {
        for (int n = 0; n < 10; ++n) {
            KeyPress p = translate_key_press(F1 + n, 0, set.mods);
            EXPECT_EQ(p.action, KeyAction::Word);
            EXPECT_EQ(p.character, 0);
            EXPECT_EQ(p.scan, set.base + n) << "F" << n + 1 << " mods " << set.mods;
        }
    }
}

TEST(WindowKeys, AltLettersUseThePhysicalKey) {
    // Scans in letter order A to Z; pc_scan_from_sdl must give the same value as the Alt
    // translation for each letter.
    const int letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(pc_scan_from_sdl(A + i), letter_scan[i]);
        KeyPress p = translate_key_press(A + i, 'a' + i, kModAlt);
        EXPECT_EQ(p.action, KeyAction::Word);
        EXPECT_EQ(p.character, 0);
        EXPECT_EQ(p.scan, letter_scan[i]);
    }
}

TEST(WindowKeys, AltKeypadDigitsMakeOneCharacterWithScanZero) {
    AltKeypad state;
    uint8_t c = 0;
    // A release with no digits typed returns false and leaves c alone.
    EXPECT_FALSE(alt_keypad_release(state, c));  // Alt alone types nothing
    for (int digit : {1, 3, 0}) {
        // Digit 3 maps to Kp1 + 2 = 91 and 0 to Kp0 = 98, since Kp0 does not precede Kp1.
        KeyPress p = translate_key_press(digit == 0 ? Kp0 : Kp1 + digit - 1, 0, kModAlt);
        ASSERT_EQ(p.action, KeyAction::KeypadDigit);
        alt_keypad_digit(state, p.digit);
    }
    ASSERT_TRUE(alt_keypad_release(state, c));
    // Digits accumulate in decimal: 1, then 13, then 130.
    EXPECT_EQ(c, 130);  // é in code page 437
    // Codes above 255 wrap as the BIOS does; the state starts over.
    for (int digit : {3, 0, 0})
        alt_keypad_digit(state, digit);
    ASSERT_TRUE(alt_keypad_release(state, c));
    // 300 % 256 = 44; the release after it returns false because the collected digits were
    // cleared.
    EXPECT_EQ(c, 300 % 256);
    EXPECT_FALSE(alt_keypad_release(state, c));
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
    const struct {
        const char* utf8;
        int byte;  // -1: not in code page 437
    } cases[] = {
        {"a", 'a'},         {"~", '~'},         {"\xC3\xA9", 0x82},   {"\xC3\x84", 0x8E},
        {"\xC3\x9F", 0xE1}, {"\xC2\xA3", 0x9C}, {"\xC2\xB0", 0xF8},   {"\xE2\x96\x91", 0xB0},
        {"\xCF\x80", 0xE3}, {"\xC2\xA0", 0xFF}, {"\xE2\x82\xAC", -1}, {"\xC3\xBE", -1},
    };
    for (const auto& c : cases) {
        int length = 0;
        // utf8_decode returns the code point, if any, and sets length to the bytes it consumed;
        // for each valid case here that is the whole string.
        auto cp = utf8_decode(c.utf8, length);
        ASSERT_TRUE(cp) << c.utf8;
        EXPECT_EQ(static_cast<size_t>(length), std::string_view(c.utf8).size());
        auto byte = cp437_from_unicode(*cp);
        if (c.byte < 0) {
            EXPECT_FALSE(byte) << c.utf8;
        } else {
            ASSERT_TRUE(byte) << c.utf8;
            EXPECT_EQ(*byte, c.byte) << c.utf8;
            // The mapping also runs backwards to the same code point.
            EXPECT_EQ(cp437_to_unicode(*byte), *cp);
        }
    }
    // Every byte 80h-FFh maps back to itself.
    for (int b = 0x80; b <= 0xFF; ++b) {
        // Every high byte must survive the trip to Unicode and back unchanged.
        auto back = cp437_from_unicode(cp437_to_unicode(static_cast<uint8_t>(b)));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, b);
    }
    // Malformed UTF-8: overlong, truncated, stray continuation, surrogate.
    for (const char* bad : {"\xC0\xAF", "\xE2\x82", "\x80", "\xED\xA0\x80"}) {
        int length = 0;
        EXPECT_FALSE(utf8_decode(bad, length)) << bad;
        // Malformed input still consumes exactly one byte, so a scan that advances by length
        // always moves forward.
        EXPECT_EQ(length, 1);
    }
}

}  // namespace
