// Key names of the headless script -> BIOS (character, scan) pairs.
#include "platform/headless/key_names.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/keyboard/cp437.h"

namespace {

// One entry of kNamed: the script's name and the BIOS pair it stands for.
struct Named {
    std::string_view name;
    BiosKey key;
};

// Both directions search this table in order. Some names share a key (Ins and Insert, Esc and
// Escape, Enter and Return), so key_name_of always returns the earlier name: {0x0D, 0x1C} comes
// back as "Enter", never "Return".
constexpr std::array<Named, 30> kNamed = {{
    {"Enter", {0x0D, 0x1C}},  {"Esc", {0x1B, 0x01}},       {"Space", {0x20, 0x39}},
    {"Tab", {0x09, 0x0F}},    {"Backspace", {0x08, 0x0E}}, {"Up", {0, 0x48}},
    {"Down", {0, 0x50}},      {"Left", {0, 0x4B}},         {"Right", {0, 0x4D}},
    {"Home", {0, 0x47}},      {"End", {0, 0x4F}},          {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},      {"Ins", {0, 0x52}},          {"Del", {0, 0x53}},
    {"Shift+Tab", {0, 0x0F}}, {"Ctrl+Left", {0, 0x73}},    {"Ctrl+Right", {0, 0x74}},
    {"Ctrl+Home", {0, 0x77}}, {"Ctrl+End", {0, 0x75}},     {"Ctrl+PgUp", {0, 0x84}},
    {"Ctrl+PgDn", {0, 0x76}}, {"Ctrl+D", {0x04, 0x20}},    {"Ctrl+Break", {0, 0}},
    {"Insert", {0, 0x52}},    {"Delete", {0, 0x53}},       {"Escape", {0x1B, 0x01}},
    {"Return", {0x0D, 0x1C}}, {"Ctrl+PrtSc", {0, 0x72}},   {"Ctrl+C", {0x03, 0x2E}},
}};

// Scan codes of the letters A-Z on a US keyboard.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Scan codes of the printable ASCII characters 20h-7Eh on a US keyboard.
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
// Index i in kShifted is the shifted form of index i in kUnshifted, so both use kPunctScan[i]: '!'
// at index 1 shares its scan with '1'.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
constexpr std::array<uint8_t, 21> kPunctScan = {
    0x29, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
    0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x27, 0x28, 0x33, 0x34, 0x35,
};

// The cast to unsigned char keeps bytes from 80h up valid arguments for tolower. Strings of
// different lengths never match, so "Ent" does not find "Enter".
bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool starts_nocase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equal_nocase(s.substr(0, prefix.size()), prefix);
}

// F1-F10, optionally with Shift, Ctrl or Alt: the BIOS's scan code sets.
std::optional<BiosKey> function_key(std::string_view name) {
    // Each modifier picks its own block of ten scans, and the key's number is added to the base:
    // "Ctrl+F3" gives 0x5E + 2 = 0x60.
    uint8_t base = 0x3B;
    if (starts_nocase(name, "Shift+")) {
        base = 0x54;
        name.remove_prefix(6);
    } else if (starts_nocase(name, "Ctrl+")) {
        base = 0x5E;
        name.remove_prefix(5);
    } else if (starts_nocase(name, "Alt+")) {
        base = 0x68;
        name.remove_prefix(4);
    }
    if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f')) return std::nullopt;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
        // Stopping as soon as n passes 10 refuses F11 and above and keeps a long digit string from
        // overflowing. Leading zeros pass, so "F010" is F10, while "F0" fails below.
        if (n > 10) return std::nullopt;
    }
    if (n < 1) return std::nullopt;
    return BiosKey{0, static_cast<uint8_t>(base + n - 1)};
}

}  // namespace

// Letters of either case share one scan and keep their own character, and bytes from 80h get scan
// 0. Example: 'q' gives {0x71, kLetterScan[16]} = {0x71, 0x10}.
std::optional<BiosKey> key_from_char(uint8_t c) {
    if (c >= 'a' && c <= 'z') return BiosKey{c, kLetterScan[c - 'a']};
    if (c >= 'A' && c <= 'Z') return BiosKey{c, kLetterScan[c - 'A']};
    if (c == ' ') return BiosKey{c, 0x39};
    if (c >= 0x80) return BiosKey{c, 0};
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    // '?' is not in kUnshifted but sits at index 20 of kShifted, so it gives {0x3F, 0x35}, the
    // scan of '/'.
    if (auto i = kUnshifted.find(static_cast<char>(c)); i != std::string_view::npos)
        return BiosKey{c, kPunctScan[i]};
    if (auto i = kShifted.find(static_cast<char>(c)); i != std::string_view::npos)
        return BiosKey{c, kPunctScan[i]};
    return std::nullopt;
}

// Tried in order: a lone character, then the name table, then function keys, then Alt with one
// letter, digit, '-' or '='. Because the character test comes first, "f" or "#" is read as a
// character.
std::optional<BiosKey> key_from_name(std::string_view name) {
    // One character (UTF-8) stands for itself.
    int length = 0;
    // The name counts as one character only when the decoded length spans all of it. A character
    // that code page 437 lacks, or one that key_from_char refuses, gives nothing instead of going
    // on to the names.
    if (auto cp = utf8_decode(name, length); cp && static_cast<size_t>(length) == name.size()) {
        if (auto byte = cp437_from_unicode(*cp)) return key_from_char(*byte);
        return std::nullopt;
    }
    for (const Named& n : kNamed) {
        if (equal_nocase(name, n.name)) return n.key;
    }
    if (auto f = function_key(name)) return f;
    if (starts_nocase(name, "Alt+") && name.size() == 5) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
        if (c >= 'A' && c <= 'Z') return BiosKey{0, kLetterScan[c - 'A']};
        if (c == '0') return BiosKey{0, 0x81};
        // Alt+1 to Alt+9 count up from 0x78 (Alt+3 gives 0x7A), and Alt+0 follows at 0x81. toupper
        // lets "alt+x" match as well.
        if (c >= '1' && c <= '9') return BiosKey{0, static_cast<uint8_t>(0x78 + c - '1')};
        if (c == '-') return BiosKey{0, 0x82};
        if (c == '=') return BiosKey{0, 0x83};
    }
    return std::nullopt;
}

std::optional<std::string> key_name_of(BiosKey key) {
    const uint8_t c = key.character;
    if (c == ' ') return std::string("Space");
    // Space gets a name because a lone blank would vanish when the script splits a line into
    // words. Every byte above it except 7Fh, including those from 80h, comes back as its character
    // in UTF-8.
    if (c > ' ' && c != 0x7F) {
        // A typed character: itself, in UTF-8.
        uint32_t cp = cp437_to_unicode(c);
        std::string out;
        // Example: U+00E9 is below 800h, so it gives C3 A9 (0xC0 | 3, then 0x80 | 0x29).
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }
    for (const Named& n : kNamed) {
        if (n.key.character == c && n.key.scan == key.scan) return std::string(n.name);
    }
    if (c != 0) return std::nullopt;
    const uint8_t s = key.scan;
    const struct {
        uint8_t base;
        const char* prefix;
    } fsets[] = {{0x3B, ""}, {0x54, "Shift+"}, {0x5E, "Ctrl+"}, {0x68, "Alt+"}};
    for (const auto& f : fsets) {
        // Each set spans ten scans from its base: 0x5F falls in the Ctrl+ set and gives "Ctrl+F2".
        if (s >= f.base && s < f.base + 10)
            return f.prefix + std::string("F") + std::to_string(s - f.base + 1);
    }
    // A letter scan with character 0 reads back as Alt+letter, which is how key_from_name builds
    // it.
    for (size_t i = 0; i < kLetterScan.size(); ++i) {
        if (kLetterScan[i] == s) return "Alt+" + std::string(1, static_cast<char>('A' + i));
    }
    if (s >= 0x78 && s <= 0x80) return "Alt+" + std::string(1, static_cast<char>('1' + s - 0x78));
    if (s == 0x81) return std::string("Alt+0");
    if (s == 0x82) return std::string("Alt+-");
    if (s == 0x83) return std::string("Alt+=");
    return std::nullopt;
}
