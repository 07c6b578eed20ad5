/*
 * Turns the launcher's arguments into a start screen and a launch block address, with strtol-like
 * number reading that clamps instead of overflowing, and converts a segment:offset address to a
 * linear one.
 */
#include "shell/command_line.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 exceeds every base used, so any other character ends the digits.
    return 99;
}

// Reads digits of `base` from `s`, saturating at 2^31 (enough to clamp both
// ends of the 32-bit range).
int32_t read_digits(const char* s, int base, bool negative) {
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t value = 0;
    for (; digit_value(*s) < base; ++s) {
        value = value * base + digit_value(*s);
        // Holding at 2^31 keeps the product from growing without bound; a negative result of -2^31
        // is then exactly the lowest int32_t.
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

const char* skip_sign(const char* s, bool& negative) {
    while (is_blank(*s))
        ++s;
    negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    return s;
}

}  // namespace

int32_t parse_long(const char* text) {
    bool negative = false;
    const char* s = skip_sign(text, negative);
    // Hex only when a hex digit follows, so "0x" alone reads as octal 0 and stops at the x.
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && digit_value(s[2]) < 16) {
        return read_digits(s + 2, 16, negative);
    }
    if (s[0] == '0') return read_digits(s + 1, 8, negative);
    return read_digits(s, 10, negative);
}

int32_t parse_decimal(const char* text) {
    bool negative = false;
    const char* s = skip_sign(text, negative);
    return read_digits(s, 10, negative);
}

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    for (int i = argc - 1; i >= 1; --i) {
        const char* arg = argv[i];
        if (arg == nullptr) continue;
        if (std::strstr(arg, "-n") != nullptr) {
            // The number is read from the third character, wherever "-n" is.
            // A value beyond the 16-bit range is kept out of it rather than
            // wrapped onto a valid screen number.
            int32_t n = parse_decimal(arg + 2);
            if (n > std::numeric_limits<int16_t>::max()) n = std::numeric_limits<int16_t>::max();
            if (n < std::numeric_limits<int16_t>::min()) n = std::numeric_limits<int16_t>::min();
            line.start_screen = static_cast<int16_t>(n);
        } else if (arg[0] != '\0' && arg[1] == 'm') {
            line.has_launch_block = true;
            line.launch_block_address = parse_long(arg + 2);
        }
    }
    return line;
}

uint32_t launch_block_linear(int32_t address) {
    const auto bits = static_cast<uint32_t>(address);
    // For 0x10000010: 0x1000 * 16 + 0x0010 = 0x10010.
    return (bits >> 16) * 16u + (bits & 0xFFFFu);
}
