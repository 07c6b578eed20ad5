/*
 * Runs key_test_main on scripted headless input and reads the VGA text screen back. Each key gets
 * a row, starting at row 6, showing its character and scan bytes in hex and then a decimal code.
 * Row 23 reports the mouse column, row and buttons, and the run ends only after two Esc presses in
 * a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/vga/vga.h"
#include "shell/key_test.h"
#include "support/pc_reset.h"

namespace {

std::string text_row(int row) {
    std::string s;
    for (int col = 0; col < 80; ++col)
        s += static_cast<char>(vga_text_cells()[row * 160 + col * 2]);
    // Trailing spaces are trimmed, and an all-blank row gives npos+1, which wraps to 0 and yields
    // an empty string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

class KeyTestScreen : public ::testing::Test {
  protected:
    void SetUp() override { test_support::reset_pc(); }
    void TearDown() override { test_support::reset_pc(); }
};

TEST_F(KeyTestScreen, ShowsEachBiosWordWithItsKeyCodeAndTheMouse) {
    ASSERT_TRUE(headless_load_script_text("key a\nkey Right\nmove 12 3\nkey Esc\nkey Esc\n"));
    EXPECT_EQ(key_test_main(), 0);
    EXPECT_EQ(vga_mode(), 3);
    EXPECT_EQ(text_row(6), "  61h   1Eh    97");
    EXPECT_EQ(text_row(7), "  00h   4Dh   171");
    EXPECT_EQ(text_row(8), "  1Bh   01h    27");
    EXPECT_EQ(text_row(9), "  1Bh   01h    27");
    EXPECT_EQ(text_row(23), " Mouse column 12  row  3  buttons 0");
}

TEST_F(KeyTestScreen, EndsOnlyOnTwoEscapesInARow) {
    ASSERT_TRUE(headless_load_script_text("key Esc\nkey a\nkey Esc\nkey Esc\n"));
    EXPECT_EQ(key_test_main(), 0);
    EXPECT_EQ(headless_pending_commands(), 0);  // the lone Esc did not end it
    // Row 9 holds the fourth key, so the closing Esc is still printed before the program returns.
    EXPECT_EQ(text_row(9), "  1Bh   01h    27");
}

}  // namespace
