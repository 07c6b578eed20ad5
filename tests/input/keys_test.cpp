/*
 * Checks how read_key turns the BIOS pair of character and scan code into one key code. A
 * character with a scan code stands as itself, a character without one gets 256 added, and a zero
 * character is looked up by its scan code in extended_key_code's table, where gaps and codes past
 * the end give 0. Pairs are queued with keyboard_push on the software PC that the fixture resets
 * before each test.
 */
#include <gtest/gtest.h>

#include "input/keys.h"
#include "pc_fixture.h"

namespace {

// One BIOS keystroke, and the code that read_key should give for it.
struct KeyCase {
    uint8_t character;
    uint8_t scan;
    uint16_t code;
};

// Reuses PcTest so the software PC, its keyboard buffer included, starts fresh for every test.
class KeysTest : public PcTest {};

TEST_F(KeysTest, BiosPairsBecomeKeyCodes) {
    // A zero character with scan 0 is looked up like any other extended key and gives 224, not 0 +
    // 256.
    const KeyCase cases[] = {
        // characters as themselves
        {8, 0x0E, 8},
        {9, 0x0F, 9},
        {13, 0x1C, 13},
        {27, 0x01, 27},
        {' ', 0x39, 32},
        {'y', 0x15, 'y'},
        {'Y', 0x15, 'Y'},
        {'5', 0x06, '5'},
        // typed without a scan code (Alt + keypad): character + 256
        {0x82, 0x00, 0x82 + 256},
        {'a', 0x00, 'a' + 256},
        // extended keys
        {0, 0x00, 224},
        {0, 0x0F, 219},
        {0, 0x10, 209},
        {0, 0x12, 197},
        {0, 0x15, 217},
        {0, 0x19, 208},  // Alt+Q E Y P
        {0, 0x1E, 193},
        {0, 0x26, 204},  // Alt+A L
        {0, 0x2C, 218},
        {0, 0x2D, 216},
        {0, 0x30, 194},
        {0, 0x32, 205},  // Alt+Z X B M
        {0, 0x3B, 128},
        {0, 0x41, 134},
        {0, 0x44, 137},  // F1 F7 F10
        {0, 0x47, 168},
        {0, 0x48, 172},
        {0, 0x49, 174},
        {0, 0x4B, 170},
        {0, 0x4D, 171},
        {0, 0x4F, 169},
        {0, 0x50, 173},
        {0, 0x51, 175},
        {0, 0x52, 222},
        {0, 0x53, 223},
        {0, 0x54, 138},
        {0, 0x5D, 147},
        {0, 0x5E, 148},
        {0, 0x67, 157},
        {0, 0x68, 158},
        {0, 0x71, 167},
        {0, 0x72, 225},
        {0, 0x73, 234},
        {0, 0x74, 235},
        {0, 0x75, 233},
        {0, 0x76, 239},
        {0, 0x77, 232},
        {0, 0x84, 238},
        {0, 0x78, 177},
        {0, 0x80, 185},
        {0, 0x81, 176},
        {0, 0x82, 220},
        {0, 0x83, 221},
        {0, 0x8E, 255},
        {0, 0x91, 255},
        // unmapped: gaps, the end of the table and past it
        {0, 0x01, 0},
        {0, 0x45, 0},
        {0, 0x4C, 0},
        {0, 0x8D, 0},
        {0, 0x92, 0},
        {0, 0x97, 0},
        {0, 0x98, 0},
        {0, 0xFF, 0},
    };
    // Each pair is pushed and read alone, so key_waiting going from 1 to 0 shows that read_key
    // takes exactly one pair; for example, 'a' with scan 0 gives 97 + 256 = 353.
    for (const KeyCase& c : cases) {
        // ASSERT stops the test at the first refused push, since the reads below would then no
        // longer match their cases.
        ASSERT_TRUE(keyboard_push(c.character, c.scan));
        EXPECT_EQ(key_waiting(), 1);
        EXPECT_EQ(read_key(), c.code) << "char " << int(c.character) << " scan " << int(c.scan);
        EXPECT_EQ(key_waiting(), 0);
    }
}

// The code is 192 plus the letter's place in the alphabet: Q is the 17th letter, so it gives 209.
// extended_key_code, working from the scan code, and key_alt, working from the letter, must agree
// for all 26 letters.
TEST_F(KeysTest, AltLettersGiveTheirPlaceInTheAlphabetAfter192) {
    // Alt+A is 193 up to Alt+Z 218, whatever row of the keyboard the letter
    // is on: the BIOS scan codes run along the rows, not the alphabet.
    const struct {
        char letter;
        uint8_t scan;
        uint16_t code;
    } cases[] = {
        {'Q', 0x10, 209}, {'W', 0x11, 215}, {'E', 0x12, 197}, {'R', 0x13, 210}, {'T', 0x14, 212},
        {'Y', 0x15, 217}, {'U', 0x16, 213}, {'I', 0x17, 201}, {'O', 0x18, 207}, {'P', 0x19, 208},
        {'A', 0x1E, 193}, {'S', 0x1F, 211}, {'D', 0x20, 196}, {'F', 0x21, 198}, {'G', 0x22, 199},
        {'H', 0x23, 200}, {'J', 0x24, 202}, {'K', 0x25, 203}, {'L', 0x26, 204}, {'Z', 0x2C, 218},
        {'X', 0x2D, 216}, {'C', 0x2E, 195}, {'V', 0x2F, 214}, {'B', 0x30, 194}, {'N', 0x31, 206},
        {'M', 0x32, 205},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extended_key_code(c.scan), c.code) << "Alt+" << c.letter;
        EXPECT_EQ(key_alt(c.letter), c.code) << "Alt+" << c.letter;
    }
}

// Two pairs are queued, yet key_waiting still reports 1 and keyboard_count 2, so it only looks;
// flush_keys then drops both without reading either.
TEST_F(KeysTest, KeyWaitingDoesNotConsumeAndFlushEmpties) {
    keyboard_push('a', 0x1E);
    keyboard_push(0, 0x3B);
    EXPECT_EQ(key_waiting(), 1);
    EXPECT_EQ(keyboard_count(), 2);
    flush_keys();
    EXPECT_EQ(key_waiting(), 0);
    EXPECT_EQ(keyboard_count(), 0);
}

}  // namespace
