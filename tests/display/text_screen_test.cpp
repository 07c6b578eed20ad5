/*
 * Checks the text-screen writers against the 80x25 buffer of two-byte cells, each a character
 * followed by its attribute. SetUp fills every cell with '.' and attribute 11h so that any cell a
 * call did not touch can be told apart. The ch and attr helpers read a cell back at offset row*160
 * + col*2.
 */
#include <gtest/gtest.h>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/text_screen.h"
#include "platform/headless/headless.h"
#include "platform/vga/vga.h"
#include "support/pc_reset.h"

namespace {

class TextScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        detect_adapters();
        set_display_kind(kDisplayText);
        // 4000 bytes are the 2000 cells of 80 columns by 25 rows.
        for (int i = 0; i < 4000; i += 2) {
            vga_text_cells()[i] = '.';
            vga_text_cells()[i + 1] = 0x11;
        }
    }
    static uint8_t ch(int row, int col) { return vga_text_cells()[row * 160 + col * 2]; }
    static uint8_t attr(int row, int col) { return vga_text_cells()[row * 160 + col * 2 + 1]; }
};

TEST_F(TextScreenTest, FillCellsRunsOnIntoTheFollowingRows) {
    // Starting at cell 78, 85 cells end at cell 162, which is row 2, column 2.
    text_fill_cells('#', 0x4E, 0, 78, 85);
    int written = 0;
    for (int cell = 0; cell < 2000; ++cell) {
        if (ch(cell / 80, cell % 80) == '#') {
            ++written;
            EXPECT_EQ(attr(cell / 80, cell % 80), 0x4E);
        }
    }
    EXPECT_EQ(written, 85);
    EXPECT_EQ(ch(0, 77), '.');
    EXPECT_EQ(ch(0, 78), '#');
    EXPECT_EQ(ch(2, 2), '#');  // the last one
    EXPECT_EQ(ch(2, 3), '.');
}

TEST_F(TextScreenTest, ZeroCountWritesNothingAndCharsKeepAttributes) {
    text_fill_cells('#', 0x4E, 5, 5, 0);
    EXPECT_EQ(ch(5, 5), '.');
    // text_fill_chars writes characters only, so attribute 11h survives at column 11.
    text_fill_chars('x', 1, 10, 3);
    EXPECT_EQ(ch(1, 10), 'x');
    EXPECT_EQ(ch(1, 12), 'x');
    EXPECT_EQ(ch(1, 13), '.');
    EXPECT_EQ(attr(1, 11), 0x11);
}

TEST_F(TextScreenTest, WriteReturnsTheLength) {
    EXPECT_EQ(text_write("One moment please", 7, 0, 0), 17);
    EXPECT_EQ(ch(0, 0), 'O');
    EXPECT_EQ(ch(0, 16), 'e');
    EXPECT_EQ(attr(0, 16), 7);
    EXPECT_EQ(ch(0, 17), '.');
    EXPECT_EQ(text_write("", 7, 4, 4), 0);
    EXPECT_EQ(ch(4, 4), '.');
}

TEST_F(TextScreenTest, WritesAtTheEndOfTheBufferStayInIt) {
    // Row 24, column 79 is cell 1999, the last one. The nine cells asked for after it would fall
    // past the buffer.
    text_fill_cells('#', 0x4E, 24, 79, 10);
    EXPECT_EQ(ch(24, 79), '#');
    EXPECT_EQ(ch(0, 0), '.');  // nothing wrapped onto the top
}

TEST_F(TextScreenTest, ClearBlanksEveryCellAndHidesTheCursor) {
    text_clear(0x17);
    for (int cell = 0; cell < 2000; ++cell) {
        ASSERT_EQ(ch(cell / 80, cell % 80), ' ') << cell;
        ASSERT_EQ(attr(cell / 80, cell % 80), 0x17) << cell;
    }
    int row = 0, col = 0, start = 0, end = 0;
    vga_cursor(row, col, start, end);
    // After the clear the cursor reads back past row 24, off the 25-row screen.
    EXPECT_EQ(row, 80);
    EXPECT_EQ(col, 25);
    text_clear_default();
    // The default clear writes attribute 7.
    EXPECT_EQ(attr(12, 40), 7);
}

TEST_F(TextScreenTest, CursorIsPlacedOnTheActivePage) {
    set_text_cursor(10, 20);
    int row = 0, col = 0, start = 0, end = 0;
    vga_cursor(row, col, start, end);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(col, 20);
}

}  // namespace
