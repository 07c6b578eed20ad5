// Reading the launcher's command line: "-n<number>" start screen and
// "-m<number>" launch block address (segment in the high 16 bits, offset in
// the low 16 bits).
#pragma once
#include <cstdint>

struct CommandLine {
    int16_t start_screen = 2;
    bool has_launch_block = false;
    int32_t launch_block_address = 0;
};

// Arguments are examined from the last to the first (argv[0] is skipped), so
// the leftmost -n and the leftmost -m win.
CommandLine parse_command_line(int argc, char** argv);

// Number reading as the C library's strtol with base 0 does it: leading
// blanks, an optional sign, 0x/0X hexadecimal, leading 0 octal, decimal
// otherwise; stops at the first character that does not belong; values beyond
// the 32-bit signed range are clamped. 0 when no digit is found.
int32_t parse_long(const char* text);
// Decimal only (leading blanks and a sign allowed); 0 without digits.
int32_t parse_decimal(const char* text);

// Linear address of a launch block address: segment * 16 + offset.
uint32_t launch_block_linear(int32_t address);
