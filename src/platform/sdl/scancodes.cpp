// SDL scancode numbers -> PC set-1 scan codes, and the BIOS's key words for
// the keys that print nothing or carry Ctrl or Alt.
#include "platform/sdl/scancodes.h"

#include <array>
#include <cstddef>

namespace {

// SDL scancode numbers (the USB HID usage ids) used below.
enum SdlScan : int {
    kA = 4,
    kZ = 29,
    k1 = 30,
    k0 = 39,
    kReturn = 40,
    kEscape = 41,
    kBackspace = 42,
    kTab = 43,
    kSpace = 44,
    kMinus = 45,
    kEquals = 46,
    kLeftBracket = 47,
    kRightBracket = 48,
    kBackslash = 49,
    kNonUsHash = 50,
    kF1 = 58,
    kF10 = 67,
    kPrintScreen = 70,
    kScrollLock = 71,
    kPause = 72,
    kInsert = 73,
    kHome = 74,
    kPageUp = 75,
    kDelete = 76,
    kEnd = 77,
    kPageDown = 78,
    kRight = 79,
    kLeft = 80,
    kDown = 81,
    kUp = 82,
    kKpDivide = 84,
    kKpEnter = 88,
    kKp1 = 89,
    kKp9 = 97,
    kKp0 = 98,
    kKpPeriod = 99,
    kNonUsBackslash = 100,
};

// PC set-1 scan codes indexed by SDL scancode 0-100 (0: no key).
constexpr std::array<uint8_t, 101> kScan = {
    0,    0,    0,    0,  // 0-3
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21,
    0x22, 0x23, 0x17, 0x24,  // A-J
    0x25, 0x26, 0x32, 0x31, 0x18, 0x19,
    0x10, 0x13, 0x1F, 0x14,              // K-T
    0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // U-Z
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x08, 0x09, 0x0A, 0x0B,        // 1-0
    0x1C, 0x01, 0x0E, 0x0F, 0x39,  // Enter Esc BS Tab Space
    0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x2B,
    0x27, 0x28, 0x29, 0x33,  // - = [ ] \ # ; ' ` ,
    0x34, 0x35, 0x3A,        // . / CapsLock
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
    0x41, 0x42, 0x43, 0x44,  // F1-F10
    0x57, 0x58,              // F11 F12
    0x37, 0x46, 0x45,        // PrtSc ScrollLock Pause
    0x52, 0x47, 0x49, 0x53, 0x4F, 0x51,
    0x4D, 0x4B, 0x50, 0x48,        // Ins Home PgUp Del End PgDn → ← ↓ ↑
    0x45,                          // NumLock
    0x35, 0x37, 0x4A, 0x4E, 0x1C,  // keypad / * - + Enter
    0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D,
    0x47, 0x48, 0x49, 0x52,  // keypad 1-9 0
    0x53, 0x56,              // keypad . , non-US backslash
};

// Modifier keys (scancodes 224-231): set-1 codes Ctrl 1D, Shift 2A/36, Alt 38.
uint8_t modifier_scan(int s) {
    switch (s) {
        case 224:
        case 228:
            return 0x1D;
        case 225:
            return 0x2A;
        case 229:
            return 0x36;
        case 226:
        case 230:
            return 0x38;
        default:
            return 0;
    }
}

KeyPress word(uint8_t character, uint8_t scan) {
    return KeyPress{KeyAction::Word, character, scan, 0};
}

KeyPress text(uint8_t scan) {
    return KeyPress{KeyAction::Text, 0, scan, 0};
}

constexpr KeyPress kNone{};

// Navigation keys (grey block, or the keypad with Num Lock off): character 0,
// their own scan code; Ctrl gives the BIOS's Ctrl codes where function 00h
// has them; Alt gives nothing.
KeyPress navigation(uint8_t scan, unsigned mods) {
    if (mods & kModAlt) return kNone;
    if (mods & kModCtrl) {
        switch (scan) {
            case 0x47:
                return word(0, 0x77);
            case 0x4F:
                return word(0, 0x75);
            case 0x49:
                return word(0, 0x84);
            case 0x51:
                return word(0, 0x76);
            case 0x4B:
                return word(0, 0x73);
            case 0x4D:
                return word(0, 0x74);
            default:
                return kNone;  // Ctrl+Up, Ctrl+Down, Ctrl+Ins, Ctrl+Del
        }
    }
    return word(0, scan);
}

}  // namespace

uint8_t pc_scan_from_sdl(int s) {
    if (s >= 0 && s < static_cast<int>(kScan.size())) return kScan[static_cast<std::size_t>(s)];
    return modifier_scan(s);
}

KeyPress translate_key_press(int s, int keycode, unsigned mods) {
    uint8_t scan = pc_scan_from_sdl(s);
    if (scan == 0) return kNone;
    const bool shift = mods & kModShift;
    const bool ctrl = mods & kModCtrl;
    const bool alt = mods & kModAlt;

    if (s >= kF1 && s <= kF10) {
        uint8_t n = static_cast<uint8_t>(s - kF1);
        if (alt) return word(0, static_cast<uint8_t>(0x68 + n));
        if (ctrl) return word(0, static_cast<uint8_t>(0x5E + n));
        if (shift) return word(0, static_cast<uint8_t>(0x54 + n));
        return word(0, static_cast<uint8_t>(0x3B + n));
    }
    switch (s) {
        case kReturn:
        case kKpEnter:
            if (alt) return kNone;
            return word(ctrl ? 0x0A : 0x0D, 0x1C);
        case kEscape:
            return alt ? kNone : word(0x1B, 0x01);
        case kBackspace:
            if (alt) return kNone;
            return word(ctrl ? 0x7F : 0x08, 0x0E);
        case kTab:
            if (alt || ctrl) return kNone;
            return word(shift ? 0 : 0x09, 0x0F);
        case kSpace:
            return word(0x20, 0x39);
        case kPause:
            // Ctrl+Break: the BIOS stores the word 0000h.
            return ctrl ? word(0, 0) : kNone;
        case kScrollLock:
            return ctrl ? word(0, 0) : kNone;
        case kPrintScreen:
            return ctrl ? word(0, 0x72) : kNone;
        case kInsert:
        case kHome:
        case kPageUp:
        case kDelete:
        case kEnd:
        case kPageDown:
        case kRight:
        case kLeft:
        case kDown:
        case kUp:
            return navigation(scan, mods);
        default:
            break;
    }
    if (s >= kKp1 && s <= kKpPeriod) {
        int digit = s == kKp0 ? 0 : s - kKp1 + 1;
        if (alt && s != kKpPeriod) return KeyPress{KeyAction::KeypadDigit, 0, 0, digit};
        // Num Lock on (Shift reverses it): the keypad types digits.
        bool digits = ((mods & kModNumLock) != 0) != shift;
        if (digits && !ctrl) return text(scan);
        if (scan == 0x4C) return kNone;  // keypad 5 without Num Lock
        return navigation(scan, mods & ~kModShift);
    }
    if (s >= kKpDivide && s < kKpEnter) return (alt || ctrl) ? kNone : text(scan);

    if (alt) {
        if (s >= kA && s <= kZ) return word(0, scan);
        if (s >= k1 && s <= k0) return word(0, static_cast<uint8_t>(0x78 + (s - k1)));
        if (s == kMinus) return word(0, 0x82);
        if (s == kEquals) return word(0, 0x83);
        return kNone;
    }
    if (ctrl) {
        if (keycode >= 'a' && keycode <= 'z')
            return word(static_cast<uint8_t>(keycode - 'a' + 1), scan);
        if (s >= kA && s <= kZ) return word(static_cast<uint8_t>(s - kA + 1), scan);
        switch (s) {
            case k1 + 1:  // Ctrl+2: NUL
                return word(0, 0x03);
            case k1 + 5:  // Ctrl+6: RS
                return word(0x1E, 0x07);
            case kMinus:
                return word(0x1F, 0x0C);
            case kLeftBracket:
                return word(0x1B, 0x1A);
            case kRightBracket:
                return word(0x1D, 0x1B);
            case kBackslash:
            case kNonUsHash:
                return word(0x1C, 0x2B);
            default:
                return kNone;
        }
    }
    if ((s >= kA && s <= k0) || (s >= kMinus && s <= 56) || s == kNonUsBackslash) return text(scan);
    return kNone;  // Caps Lock, F11, F12, modifiers
}

void alt_keypad_digit(AltKeypad& state, int digit) {
    state.value = ((state.value < 0 ? 0 : state.value) * 10 + digit) % 256;
}

bool alt_keypad_release(AltKeypad& state, uint8_t& character) {
    bool typed = state.value >= 0;
    if (typed) character = static_cast<uint8_t>(state.value);
    state.value = -1;
    return typed;
}
