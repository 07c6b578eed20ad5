// Interrupt 10h mode, adapter, cursor and text services, and the BIOS data
// area and text buffer seen through memory.
#include <gtest/gtest.h>

#include <array>

#include "platform/memory/memory.h"
#include "vga_test_util.h"

namespace {

// Compares only the three levels of each entry.
bool same(const DacEntry& a, const DacEntry& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// One row of what a mode set must leave behind: columns and rows_minus_1 as the BIOS reports them,
// the resolution seen by the frame size query, and the default palette and DAC look of colour 6.
struct ModeCase {
    uint8_t mode;
    uint8_t columns;
    uint8_t rows_minus_1;
    int width, height;
    uint8_t palette6;         // palette register 6
    DacEntry dac_of_colour6;  // what colour 6 shows
};

class ModeSet : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeSet, ClearsMemoryLoadsPaletteAndBiosData) {
    const ModeCase& c = GetParam();
    // Mode 12h first, so every memory kind and the palette can be dirtied from a known state
    // before the mode under test is set.
    set_mode(0x12);
    // Dirty every kind of memory and the palette first.
    vga_plane(2)[100] = 0xAA;
    vga_linear()[100] = 0xAA;
    vga_text_cells()[100] = 0xAA;
    // Function 1010h with BX=6 sets DAC entry 6 to levels 1, 1, 1 (DH red, CH green, CL blue), and
    // 1000h with BX=3F06h puts 3Fh in palette register 6; the mode set must undo both.
    int10(0x1010, 6, 0x0101, 0x0100);
    int10(0x1000, 0x3F06);

    set_mode(c.mode);
    EXPECT_EQ(vga_mode(), c.mode);
    EXPECT_EQ(vga_plane(2)[100], 0);
    EXPECT_EQ(vga_linear()[100], 0);
    // Text modes clear to the blank character 20h; graphics modes clear to zero.
    const bool text = c.mode == 3 || c.mode == 7;
    EXPECT_EQ(vga_text_cells()[100], text ? 0x20 : 0x00);
    EXPECT_EQ(vga_palette_register(6), c.palette6);
    EXPECT_EQ(vga_palette_register(16), 0);
    // In mode 13h entry 6 is looked up directly; elsewhere the test follows palette register 6,
    // e.g. mode 3 has register 6 = 14h, so DAC entry 14h must be {42, 21, 0}.
    const uint8_t dac_index = c.mode == 0x13 ? 6 : c.palette6;
    EXPECT_TRUE(same(vga_dac(dac_index), c.dac_of_colour6));
    const VgaFrame f = vga_frame_size();
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);

    // Function 0Fh answers with the mode in AL, the columns in AH and the active page in BH.
    Regs q = int10(0x0F00);
    EXPECT_EQ(q.al(), c.mode);
    EXPECT_EQ(q.ah(), c.columns);
    EXPECT_EQ(q.bh(), 0);
    // The BIOS data area at segment 40h keeps the mode (49h), the columns (4Ah), the last row
    // (84h) and the active page (62h).
    EXPECT_EQ(mem_read8(0x40, 0x49), c.mode);
    EXPECT_EQ(mem_read8(0x40, 0x4A), c.columns);
    EXPECT_EQ(mem_read8(0x40, 0x84), c.rows_minus_1);
    EXPECT_EQ(mem_read8(0x40, 0x62), 0);
    // The CRT controller base port is a little-endian word at 63h-64h: 3B4h for monochrome mode 7,
    // 3D4h for the rest.
    const uint16_t crtc = mem_read8(0x40, 0x63) | (mem_read8(0x40, 0x64) << 8);
    EXPECT_EQ(crtc, c.mode == 7 ? 0x3B4 : 0x3D4);
    // Bits 4-5 of the equipment word at 40:10 give the initial video type: 30h for monochrome, 20h
    // for colour 80-column.
    EXPECT_EQ(mem_read8(0x40, 0x10) & 0x30, c.mode == 7 ? 0x30 : 0x20);
    int row, col, start, end;
    vga_cursor(row, col, start, end);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSet,
                         ::testing::Values(ModeCase{0x03, 80, 24, 720, 400, 0x14, {42, 21, 0}},
                                           ModeCase{0x04, 40, 24, 320, 200, 0x06, {42, 21, 0}},
                                           ModeCase{0x05, 40, 24, 320, 200, 0x06, {42, 21, 0}},
                                           ModeCase{0x07, 80, 24, 720, 400, 0x08, {42, 42, 42}},
                                           ModeCase{0x10, 80, 24, 640, 350, 0x14, {42, 21, 0}},
                                           ModeCase{0x12, 80, 29, 640, 480, 0x14, {42, 21, 0}},
                                           ModeCase{0x13, 40, 24, 320, 200, 0x06, {42, 21, 0}}),
                         NamedByMode{});

// Mode 92h is mode 12h with bit 7 set: memory is kept and 0Fh reports bit 7 back, until a plain
// set clears both.
TEST(ModeSet, Bit7KeepsMemoryAndIsReported) {
    set_mode(0x12);
    vga_plane(1)[5] = 0x77;
    int10(0x0092);
    EXPECT_EQ(vga_plane(1)[5], 0x77);
    EXPECT_EQ(int10(0x0F00).al(), 0x92);
    set_mode(0x12);
    EXPECT_EQ(vga_plane(1)[5], 0);
    EXPECT_EQ(int10(0x0F00).al(), 0x12);
}

// 66h is not a known mode, so both the mode and the linear memory keep their values.
TEST(ModeSet, UnknownModeChangesNothing) {
    set_mode(0x13);
    vga_linear()[7] = 9;
    int10(0x0066);
    EXPECT_EQ(vga_mode(), 0x13);
    EXPECT_EQ(vga_linear()[7], 9);
}

// Sampled entries: 0-15 are the text colours, 16-31 a grey ramp from 0 to 63, 32 onward hue rings
// at falling intensity, and 248 onward black.
TEST(DefaultDac, Mode13hHasTextColoursGreysAndHueRings) {
    set_mode(0x13);
    struct Entry {
        int index;
        DacEntry rgb;
    };
    for (const Entry& e :
         {Entry{0, {0, 0, 0}}, Entry{6, {42, 21, 0}}, Entry{15, {63, 63, 63}}, Entry{16, {0, 0, 0}},
          Entry{23, {24, 24, 24}}, Entry{31, {63, 63, 63}}, Entry{32, {0, 0, 63}},
          Entry{36, {63, 0, 63}}, Entry{40, {63, 0, 0}}, Entry{44, {63, 63, 0}},
          Entry{48, {0, 63, 0}}, Entry{52, {0, 63, 63}}, Entry{55, {0, 16, 63}},
          Entry{56, {31, 31, 63}}, Entry{104, {0, 0, 28}}, Entry{176, {0, 0, 16}},
          Entry{247, {11, 12, 16}}, Entry{248, {0, 0, 0}}}) {
        EXPECT_TRUE(same(vga_dac(e.index), e.rgb)) << "entry " << e.index;
    }
}

// 1A00h returns AL=1Ah when supported and BL=08h as the active display; 1200h with BL=10h returns
// the adapter information in BH, BL and CL.
TEST(AdapterQueries, AnswerAsVgaWithAnalogueColourDisplay) {
    Regs dcc = int10(0x1A00);
    EXPECT_EQ(dcc.al(), 0x1A);
    EXPECT_EQ(dcc.bl(), 0x08);
    EXPECT_EQ(dcc.bh(), 0x00);
    Regs ega = int10(0x1200, 0x0010);
    EXPECT_EQ(ega.bh(), 0x00);
    EXPECT_EQ(ega.bl(), 0x03);
    EXPECT_EQ(ega.cl(), 0x09);
    // An unknown function leaves the registers alone.
    Regs other = int10(0x7F12, 0x3456, 0x789A, 0xBCDE);
    EXPECT_EQ(other.ax, 0x7F12);
    EXPECT_EQ(other.bx, 0x3456);
    EXPECT_EQ(other.cx, 0x789A);
    EXPECT_EQ(other.dx, 0xBCDE);
}

TEST(Cursor, PositionAndShapeThroughBiosAndDataArea) {
    set_mode(0x03);
    int10(0x0200, 0x0000, 0, 0x0C22);  // row 12, column 34
    Regs q = int10(0x0300);
    EXPECT_EQ(q.dh(), 12);
    EXPECT_EQ(q.dl(), 34);
    EXPECT_EQ(mem_read8(0x40, 0x50), 34);
    EXPECT_EQ(mem_read8(0x40, 0x51), 12);
    // Function 01h takes the start scan line in CH and the end in CL; 03h returns them together in
    // CX.
    int10(0x0100, 0, 0x0407);
    q = int10(0x0300);
    EXPECT_EQ(q.cx, 0x0407);
    int row, col, start, end;
    vga_cursor(row, col, start, end);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 34);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);
}

// Function 1003h: BL=0 selects intensity and clears bit 5 of 40:65, BL=1 selects blink and sets
// it.
TEST(BlinkSelect, TogglesAttributeModeAndBiosCopy) {
    set_mode(0x03);
    int10(0x1003, 0x0000);
    EXPECT_EQ(mem_read8(0x40, 0x65) & 0x20, 0);
    int10(0x1003, 0x0001);
    EXPECT_EQ(mem_read8(0x40, 0x65) & 0x20, 0x20);
}

// Function 0Bh: BH=1 picks the CGA palette for registers 1-3, BH=0 sets the background. Background
// 9 is 1001b; its intensity bit 3 shows up as bit 4, giving 11h, and the same bit is added to
// palette 0's entry 2, giving 12h.
TEST(CgaPalette, BackgroundAndPaletteSelectInMode4) {
    set_mode(0x04);
    int10(0x0B00, 0x0000);  // background black, intensity off
    int10(0x0B00, 0x0101);  // palette 1
    EXPECT_EQ(vga_palette_register(0), 0x00);
    EXPECT_EQ(vga_palette_register(1), 0x03);
    EXPECT_EQ(vga_palette_register(2), 0x05);
    EXPECT_EQ(vga_palette_register(3), 0x07);
    int10(0x0B00, 0x0100);  // palette 0
    EXPECT_EQ(vga_palette_register(1), 0x02);
    int10(0x0B00, 0x0019);  // background 9 (bright blue), intensity on
    EXPECT_EQ(vga_palette_register(0), 0x11);
    EXPECT_EQ(vga_palette_register(1), 0x12);
}

TEST(TextBuffer, CellsThroughB800AndCharacterServices) {
    set_mode(0x03);
    // 80 cells of two bytes make 160 bytes a row, so row 2, column 5 is offset 330.
    const uint16_t cell = 2 * 160 + 5 * 2;  // row 2, column 5
    mem_write8(0xB800, cell, 'A');
    mem_write8(0xB800, cell + 1, 0x1E);
    EXPECT_EQ(vga_text_cells()[cell], 'A');
    EXPECT_EQ(mem_read8(0xB800, cell + 1), 0x1E);
    // In colour modes nothing answers at B000h, so reads give FFh.
    EXPECT_EQ(mem_read8(0xB000, cell), 0xFF);  // no monochrome window in colour modes

    // Cursor to row 2, column 5; 0800h reads the character into AL and its attribute into AH.
    int10(0x0200, 0, 0, 0x0205);
    Regs rd = int10(0x0800);
    EXPECT_EQ(rd.al(), 'A');
    EXPECT_EQ(rd.ah(), 0x1E);
    // 09h: three cells with attribute, the cursor stays; 0Ah keeps attributes.
    int10(0x0958, 0x0047, 3);
    int10(0x0A59, 0x0000, 1);
    EXPECT_EQ(vga_text_cells()[cell], 'Y');
    EXPECT_EQ(vga_text_cells()[cell + 1], 0x47);
    EXPECT_EQ(vga_text_cells()[cell + 2], 'X');
    EXPECT_EQ(vga_text_cells()[cell + 5], 0x47);
    EXPECT_EQ(vga_text_cells()[cell + 6], ' ');
    EXPECT_EQ(int10(0x0300).dx, 0x0205);
    // 09h past the last cell stops at the end of the page.
    int10(0x0200, 0, 0, 0x184F);
    int10(0x095A, 0x0070, 500);
    EXPECT_EQ(vga_text_cells()[3998], 'Z');
    EXPECT_EQ(mem_read8(0xB800, 4000), 0x20);

    set_mode(0x07);
    mem_write8(0xB000, 0, 'M');
    EXPECT_EQ(vga_text_cells()[0], 'M');
}

TEST(Teletype, TextModeAdvancesWrapsAndScrolls) {
    set_mode(0x03);
    // Attribute 1Fh set under the cursor beforehand shows that teletype ignores BL in text mode.
    mem_write8(0xB800, 1, 0x1F);  // row 0 column 0 attribute
    int10(0x0200, 0, 0, 0x0000);
    for (char ch : std::string("Hi"))
        int10(0x0E00 | static_cast<uint8_t>(ch), 0x0007);
    EXPECT_EQ(vga_text_cells()[0], 'H');
    EXPECT_EQ(vga_text_cells()[1], 0x1F);  // teletype keeps the attribute
    EXPECT_EQ(vga_text_cells()[2], 'i');
    EXPECT_EQ(int10(0x0300).dx, 0x0002);
    int10(0x0E08);  // backspace moves back without erasing
    EXPECT_EQ(int10(0x0300).dx, 0x0001);
    EXPECT_EQ(vga_text_cells()[2], 'i');
    // Carriage return then line feed gives row 1, column 0.
    int10(0x0E0D);
    int10(0x0E0A);
    EXPECT_EQ(int10(0x0300).dx, 0x0100);

    // Column 79 wraps to the next row.
    int10(0x0200, 0, 0, 0x054F);
    int10(0x0E41);
    EXPECT_EQ(int10(0x0300).dx, 0x0600);

    // A line feed on the bottom row scrolls everything up one row.
    mem_write8(0xB800, 24 * 160, 'B');
    mem_write8(0xB800, 24 * 160 + 1, 0x2E);
    mem_write8(0xB800, 1 * 160, 'T');
    // Row 24 is the bottom row; after the scroll, 'B' sits on row 23, 'T' moves from row 1 to row
    // 0, and the new bottom row is blank but keeps attribute 2Eh.
    int10(0x0200, 0, 0, 0x1800);
    int10(0x0E0A);
    EXPECT_EQ(int10(0x0300).dx, 0x1800);
    EXPECT_EQ(vga_text_cells()[23 * 160], 'B');
    EXPECT_EQ(vga_text_cells()[0], 'T');
    EXPECT_EQ(vga_text_cells()[24 * 160], ' ');
    EXPECT_EQ(vga_text_cells()[24 * 160 + 1], 0x2E);  // the attribute under the cursor
}

TEST(Teletype, GraphicsGlyphReplaceAndXor) {
    set_mode(0x12);
    // Mode 12h uses 16 scan lines a text row and 80 bytes a scan line, so row 1, column 3 covers
    // bytes y * 80 + 3 for y = 16 to 31.
    int10(0x0200, 0, 0, 0x0103);   // row 1, column 3: bytes 3 of rows 16-31
    int10(0x0E00 | 0xDB, 0x000C);  // full block in colour 12 (1100b)
    size_t filled = 0;
    for (int y = 16; y < 32; ++y) {
        const size_t offset = y * 80 + 3;
        EXPECT_EQ(vga_plane(0)[offset], 0);
        EXPECT_EQ(vga_plane(1)[offset], 0);
        EXPECT_EQ(vga_plane(2)[offset], vga_plane(3)[offset]);
        // Colour 12 is 1100b, so the glyph goes only into planes 2 and 3; at least 8 of its 16
        // lines must be fully set.
        filled += vga_plane(2)[offset] == 0xFF;
    }
    EXPECT_GE(filled, 8U);
    EXPECT_EQ(int10(0x0300).dx, 0x0104);
    // The same glyph XORed in colour 8Ch removes it again.
    int10(0x0200, 0, 0, 0x0103);
    // Bit 7 of BL (8Ch) XORs the glyph, so the same block erases itself.
    int10(0x0E00 | 0xDB, 0x008C);
    for (int y = 16; y < 32; ++y)
        EXPECT_EQ(vga_plane(2)[y * 80 + 3], 0);

    set_mode(0x13);
    int10(0x0E00 | 0xDB, 0x0021);
    EXPECT_EQ(vga_linear()[4 * 320 + 0], 0x21);
    EXPECT_EQ(vga_linear()[4 * 320 + 8], 0x00);
}

TEST(BiosDataArea, SegmentAliasesAndProgramWrites) {
    set_mode(0x03);
    // Segment 0, offset 449h, is the same physical address as 40:49.
    EXPECT_EQ(mem_read8(0x0000, 0x0449), 0x03);
    mem_write8(0x40, 0x65, 0x09);
    EXPECT_EQ(mem_read8(0x0040, 0x0065), 0x09);
    EXPECT_EQ(mem_read8(0x0000, 0x0465), 0x09);
    // Memory nobody decodes reads 0 and ignores writes.
    mem_write8(0x2000, 0x10, 0x55);
    EXPECT_EQ(mem_read8(0x2000, 0x10), 0);
}

}  // namespace

namespace {

// A line feed on the bottom text row moves the picture up one character row
// and blanks the bottom row, in each graphics memory layout.
TEST(Teletype, GraphicsScrollMovesPictureUpOneCharacterRow) {
    struct Case {
        uint8_t mode;
        uint16_t segment;
        uint16_t bottom;  // a byte in the bottom character row
        uint16_t above;   // where it lands
        uint8_t rows;
    };
    // A character row is 16 scan lines of 80 bytes in mode 12h, 14 in mode 10h, and 8 of 320 bytes
    // in mode 13h. In mode 04h, even and odd scan lines lie in separate banks of 80-byte rows, so
    // 8 scan lines move the byte up 4 rows, from 96 to 92.
    for (const Case& c : {Case{0x12, 0xA000, 29 * 16 * 80 + 7, 28 * 16 * 80 + 7, 30},
                          Case{0x10, 0xA000, 24 * 14 * 80 + 7, 23 * 14 * 80 + 7, 25},
                          Case{0x13, 0xA000, 24 * 8 * 320 + 9, 23 * 8 * 320 + 9, 25},
                          Case{0x04, 0xB800, 96 * 80 + 5, 92 * 80 + 5, 25}}) {
        set_mode(c.mode);
        mem_write8(c.segment, c.bottom, 0x3C);  // mode 0 write: all four planes
        int10(0x0200, 0, 0, static_cast<uint16_t>((c.rows - 1) << 8));
        int10(0x0E0A);
        // Planar modes are checked plane by plane; mode 13h and the CGA layout are checked through
        // memory.
        if (c.segment == 0xA000 && c.mode != 0x13) {
            EXPECT_EQ(vga_plane(0)[c.above], 0x3C) << int(c.mode);
            EXPECT_EQ(vga_plane(3)[c.above], 0x3C) << int(c.mode);
            EXPECT_EQ(vga_plane(0)[c.bottom], 0) << int(c.mode);
        } else {
            EXPECT_EQ(mem_read8(c.segment, c.above), 0x3C) << int(c.mode);
            EXPECT_EQ(mem_read8(c.segment, c.bottom), 0) << int(c.mode);
        }
        // The cursor stays on the bottom row after scrolling.
        EXPECT_EQ(int10(0x0300).dh(), c.rows - 1) << int(c.mode);
    }
}

}  // namespace
