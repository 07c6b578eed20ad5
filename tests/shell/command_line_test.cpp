/*
 * Checks the command-line reader. parse_long and parse_decimal are run on number texts,
 * parse_command_line on argument lists that set the start screen and the launch block, and
 * launch_block_linear on 32-bit values. Each table case goes through one call, and its input text
 * is streamed into the failure message so a failing row can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Puts a program name in argv[0] ahead of the arguments. The char pointers point into `program`
// and into the by-value `args`, and both stay alive until parse_command_line returns.
CommandLine parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    std::string program = "showroom";
    argv.push_back(program.data());
    for (std::string& a : args)
        argv.push_back(a.data());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// Out-of-range text is pinned to the int32 limits: "2147483648" and "0xFFFFFFFF" give 2147483647,
// and "-99999999999" gives -2147483648. A leading 0 means octal, so "09" stops at the 9 and gives
// 0.
TEST(CommandLine, NumbersReadLikeStrtolWithBaseZero) {
    struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0x12340000", 0x12340000},
        {"0X1f", 31},
        {"  +42", 42},
        {"-17", -17},
        {"\t 0x10zz", 16},
        {"010", 8},
        {"09", 0},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"0x", 0},
        {"0xg", 0},
        {"100", 100},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
        {"0xFFFFFFFF", 2147483647},
        {"- 5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_long(c.text), c.value) << '"' << c.text << '"';
}

// Only base 10 is read here: "0x10" stops at the x after the 0, and "010" is ten, not eight.
TEST(CommandLine, DecimalReadingStopsAtTheFirstNonDigit) {
    EXPECT_EQ(parse_decimal(" 21x"), 21);
    EXPECT_EQ(parse_decimal("-3"), -3);
    EXPECT_EQ(parse_decimal("0x10"), 0);
    EXPECT_EQ(parse_decimal("010"), 10);
    EXPECT_EQ(parse_decimal("n4"), 0);
}

// With no arguments the start screen is 2 and there is no block. An "-n" with no digits gives
// screen 0. "-n99999" shows the screen number is clamped to the int16 range. The address is only
// compared when a block is expected.
TEST(CommandLine, ArgumentsSetStartScreenAndLaunchBlock) {
    struct {
        std::vector<std::string> args;
        int16_t screen;
        bool block;
        int32_t address;
    } cases[] = {
        {{}, 2, false, 0},
        {{"-n6", "-m0x12340000"}, 6, true, 0x12340000},
        {{"-n3", "-n5"}, 3, false, 0},  // the leftmost wins
        {{"-m100", "-m200"}, 2, true, 100},
        {{"x-n4"}, 0, false, 0},    // read from its third character: "n4"
        {{"/m100"}, 2, true, 100},  // any first character before 'm'
        {{"-n"}, 0, false, 0},
        {{"-x5", "m", "-"}, 2, false, 0},  // neither
        {{"-m-n7"}, 0, false, 0},          // "-n" inside wins over 'm'
        {{"-n99999"}, 32767, false, 0},    // kept out of the screen range
        {{"-n-70000"}, -32768, false, 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(line.start_screen, c.screen) << shown;
        EXPECT_EQ(line.has_launch_block, c.block) << shown;
        if (c.block) {
            EXPECT_EQ(line.launch_block_address, c.address) << shown;
        }
    }
}

// The high 16 bits are a segment and the low 16 bits an offset. For example, 0x00010010 gives 0x1
// * 16 + 0x10 = 0x20, and -1 gives 0xFFFF * 16 + 0xFFFF.
TEST(CommandLine, LaunchBlockAddressIsSegmentAndOffset) {
    EXPECT_EQ(launch_block_linear(0x12340000), 0x12340u);
    EXPECT_EQ(launch_block_linear(100), 100u);
    EXPECT_EQ(launch_block_linear(0x00010010), 0x20u);
    EXPECT_EQ(launch_block_linear(-1), 0xFFFF0u + 0xFFFFu);
}

}  // namespace
