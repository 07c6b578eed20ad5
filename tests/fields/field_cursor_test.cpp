// The field cursor: the graphics block that blinks 3 ticks off, 3 ticks on
// (seen in snapshots at different virtual times), and the BIOS cursor of the
// text kind with its insert and overwrite shapes on the rendered screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_fixture.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/keys.h"
#include "platform/clock/clock.h"

namespace {

using namespace field_test;

// How a colour number shows in a snapshot (through the palette and the DAC).
uint32_t shown_rgb(int colour) {
    const DacEntry e = vga_dac(vga_palette_register(colour));
    return uint32_t{e.r} * 255 / 63 << 16 | uint32_t{e.g} * 255 / 63 << 8 |
           uint32_t{e.b} * 255 / 63;
}

class FieldCursorTest : public FieldTest {};

TEST_F(FieldCursorTest, BlockBlinksEveryThreeTicks) {
    use_kind(kDisplayVga16);
    const uint32_t kWhite = shown_rgb(kInk);   // the background while edited
    const uint32_t kBlue = shown_rgb(kPaper);  // the characters and the cursor
    char value[6] = {};
    Field fields[] = {make_field(5, 100, 100, FT_TEXT, value), end_of_set()};
    char text[6] = "";
    // Snapshots at about 60, 220, 385 and 550 ms of waiting: the block first
    // shows between 2 and 3 ticks (110-165 ms) into the wait, then changes
    // every 3 ticks (165 ms).
    const char* names[] = {"blink0.png", "blink1.png", "blink2.png", "blink3.png"};
    script(
        "wait 60\nsnap blink0.png\nwait 160\nsnap blink1.png\nwait 165\nsnap blink2.png\n"
        "wait 165\nsnap blink3.png\nkey Ins\nwait 220\nsnap blink4.png\nkey Enter\n");
    EXPECT_EQ(edit_line(fields, 0, text), kKeyEnter);

    // Insert mode: 2 rows from 3 above the bottom of the cell, the cell's
    // 8 pixels across from the cursor x (the cell's x + 1).
    const bool expect_shown[] = {false, true, false, true};
    for (int n = 0; n < 4; ++n) {
        Png png;
        ASSERT_TRUE(read_png(names[n], png)) << names[n];
        ASSERT_EQ(png.width, 640);
        for (int y = 100 + 11; y <= 100 + 12; ++y)
            for (int x = 101; x <= 108; ++x)
                ASSERT_EQ(png.at(x, y), expect_shown[n] ? kBlue : kWhite)
                    << names[n] << " " << x << "," << y;
        EXPECT_EQ(png.at(101, 110), kWhite) << names[n];
        EXPECT_EQ(png.at(101, 113), kWhite) << names[n];
    }
    // Overwrite mode: the lower half of the cell, from 3 rows higher.
    Png png;
    ASSERT_TRUE(read_png("blink4.png", png));
    EXPECT_EQ(png.at(101, 100 + 4), kWhite);
    for (int y = 100 + 5; y <= 100 + 12; ++y)
        EXPECT_EQ(png.at(104, y), kBlue) << y;
    // The wait ended with the block erased.
    EXPECT_EQ(pixel(104, 111), kInk);
}

TEST_F(FieldCursorTest, ErasedBlockLeavesTheCharacterUnderIt) {
    use_kind(kDisplayVga16);
    char value[6] = {};
    Field fields[] = {make_field(5, 100, 100, FT_TEXT, value), end_of_set()};
    char text[6] = "WWW";
    // Long enough for the block to show over the W and go again.
    script("wait 400\nkey Enter\n");
    EXPECT_EQ(edit_line(fields, 0, text), kKeyEnter);
    EXPECT_EQ(shown(fields[0], kPaper), "WWW");
}

TEST_F(FieldCursorTest, TextKindShowsTheBiosCursorShape) {
    use_kind(kDisplayText);
    const uint32_t kBlue = shown_rgb(kPaper);
    char value[6] = {};
    Field fields[] = {make_field(5, 10, 5, FT_TEXT, value), end_of_set()};
    char text[6] = "ab";
    // The cell under the cursor (column 2 after End) in the rendered 720 x
    // 400 screen: 9 x 16 pixels; which of its rows are the cursor's colour.
    const auto cursor_rows = [&] {
        std::vector<uint32_t> frame(720 * 400);
        VgaFrame size;
        EXPECT_TRUE(vga_render(frame, size));
        std::string rows;
        for (int r = 0; r < 16; ++r)
            rows.push_back(frame[static_cast<std::size_t>(5 * 16 + r) * 720 + 12 * 9 + 4] == kBlue
                               ? '#'
                               : '.');
        return rows;
    };
    script("key End\nkey Enter\nkey End\nkey Ins\nkey Enter\n");
    edit_line(fields, 0, text);
    int row = 0, col = 0, start = 0, end = 0;
    vga_cursor(row, col, start, end);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 12);
    EXPECT_EQ(cursor_rows(), "............###.");  // 0607h: a thin underline
    edit_line(fields, 0, text);
    EXPECT_EQ(insert_mode, 0);
    vga_cursor(row, col, start, end);
    EXPECT_EQ(col, 12);
    EXPECT_EQ(cursor_rows(), "........#######.");  // 0407h: the lower half
}

}  // namespace
