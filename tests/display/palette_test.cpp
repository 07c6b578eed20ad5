// Palette records into the DAC and the palette registers.
#include <gtest/gtest.h>

#include "display/palette.h"
#include "display/planar_support.h"

using namespace planar_test;

namespace {

// Each fixture test starts from a fresh PC in display kind 3 (mode 12h), so the DAC and palette
// registers hold only what that mode set and nothing left from an earlier test.
class Palettes : public ::testing::Test {
  protected:
    void SetUp() override { planar_mode(); }
};

// The rows follow one rule: a level of 1 to 21 gives a channel its one-third bit, 22 to 42 its
// two-thirds bit, and 43 and up both. Levels on a 256 range behave as if first scaled to 0..63, so
// 172 counts as 43 and 171 as 42. The row with range 100 expects 0 even though its levels are not
// zero.
TEST(PaletteEga, ColourCodes) {
    struct Case {
        int r, g, b, range;
        int code;
    };
    const Case cases[] = {
        {63, 0, 0, 64, 0x24},    {42, 42, 42, 64, 0x07},  {21, 21, 21, 64, 0x38},
        {43, 22, 1, 64, 0x2E},   {0, 0, 0, 64, 0x00},     {0, 0, 63, 64, 0x09},
        {0, 63, 0, 64, 0x12},    {255, 0, 0, 256, 0x24},  {172, 88, 4, 256, 0x2E},
        {171, 87, 3, 256, 0x14}, {63, 63, 63, 100, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ega_colour_code(c.r, c.g, c.b, c.range), c.code)
            << c.r << "," << c.g << "," << c.b << " range " << c.range;
    }
}

// Each channel varies with i in its own way (red i*4, green 63-i, blue 3i+1), so a swapped channel
// or index shows up. Entry 5's red also has a high byte set.
Palette16 test_record() {
    Palette16 rec;
    for (int i = 0; i < 16; ++i) {
        rec[i] = {static_cast<uint16_t>(i * 4), static_cast<uint16_t>(63 - i),
                  static_cast<uint16_t>(i * 3 + 1)};
    }
    rec[5].red = 0x0141;  // only the low byte reaches the hardware
    return rec;
}

TEST_F(Palettes, ApplyLoadsDacRegisters0To15) {
    const DacEntry after16 = vga_dac(16);
    palette_apply(test_record());
    const Palette16 rec = test_record();
    for (int i = 0; i < 16; ++i) {
        const DacEntry e = vga_dac(i);
        // Entry 5 shows the masking: red 0141h keeps its low byte 41h, and 41h & 3Fh gives 1.
        EXPECT_EQ(e.r, static_cast<uint8_t>(rec[i].red) & 0x3F) << i;
        EXPECT_EQ(e.g, rec[i].green) << i;
        EXPECT_EQ(e.b, rec[i].blue) << i;
    }
    // DAC 16 must keep its red, which shows that the load stops after entry 15.
    EXPECT_EQ(vga_dac(16).r, after16.r);
}

TEST_F(Palettes, ApplyOnAnEgaLoadsColourCodes) {
    g_adapters.primary_subsystem = kAdapterEga;
    palette_apply(test_record());
    // Each channel gives its two-thirds bit (red 4, green 2, blue 1) above
    // level 21 and its one-third bit (red 20h, green 10h, blue 8) above 0,
    // both above 42. Entry 5's red is 41h from the low byte: 65, both bits.
    const uint8_t expected[16] = {0x1A, 0x3A, 0x3A, 0x3A, 0x3A, 0x3E, 0x1E, 0x17,
                                  0x17, 0x17, 0x17, 0x37, 0x37, 0x37, 0x3F, 0x3F};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(vga_palette_register(i), expected[i]) << i;
    EXPECT_EQ(vga_palette_register(16), 0);  // overscan
}

TEST_F(Palettes, ApplyOnAnMcgaChangesNothing) {
    // With an MCGA as the primary subsystem, palette_apply must leave all 256 DAC entries as they
    // were, and every channel is compared.
    g_adapters.primary_subsystem = kAdapterMcga;
    std::vector<DacEntry> before;
    for (int i = 0; i < 256; ++i)
        before.push_back(vga_dac(i));
    palette_apply(test_record());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(vga_dac(i).r, before[i].r);
        EXPECT_EQ(vga_dac(i).g, before[i].g);
        EXPECT_EQ(vga_dac(i).b, before[i].b);
    }
}

TEST_F(Palettes, FlushLoadsOnlyTheBlockAsked) {
    palette_apply(Palette16{});  // all black
    const DacEntry dac16 = vga_dac(16);
    palette_stage(3, 10, 20, 30);
    palette_stage(4, 11, 21, 31);
    palette_stage(15, 12, 22, 32);
    palette_stage(16, 63, 63, 63);  // no such entry: ignored
    palette_flush(4, 40);           // clamped to entries 4-15
    // Entry 3 was staged but lies before the flushed block, so it keeps the black loaded at the
    // start.
    EXPECT_EQ(vga_dac(3).r, 0);
    EXPECT_EQ(vga_dac(4).g, 21);
    EXPECT_EQ(vga_dac(15).b, 32);
    EXPECT_EQ(vga_dac(16).r, dac16.r);
    EXPECT_EQ(vga_dac(16).g, dac16.g);
}

TEST_F(Palettes, Palette256LoadsEveryDacRegister) {
    linear_mode();
    Palette256 rec;
    for (int i = 0; i < 256; ++i) {
        // Blue carries 100h in its high byte, and the check expects that byte dropped: entry 0
        // stages 163h and reads back 63.
        rec[i] = {static_cast<uint16_t>(i % 64), static_cast<uint16_t>((i / 4) % 64),
                  static_cast<uint16_t>(0x100 | (63 - i % 64))};
    }
    palette256_apply(rec);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(vga_dac(i).r, i % 64) << i;
        EXPECT_EQ(vga_dac(i).g, (i / 4) % 64) << i;
        EXPECT_EQ(vga_dac(i).b, 63 - i % 64) << i;
    }
}

TEST(PaletteBand, CopyBandReplacesEntries160To227Only) {
    Palette256 dest;
    for (int i = 0; i < 256; ++i)
        dest[i] = {uint16_t(i), uint16_t(i), uint16_t(i)};
    std::array<PaletteEntry, kBandSize> mix;
    for (int k = 0; k < kBandSize; ++k)
        mix[k] = {uint16_t(500 + k), 1, 2};
    palette_copy_band(mix, dest);
    for (int i = 0; i < 256; ++i) {
        const bool band = i >= 160 && i <= 227;
        // Inside 160..227 entry i takes mix[i - 160], so entry 161 gets red 501. Green 1 marks the
        // band, and every other entry keeps its i, i, i value.
        EXPECT_EQ(dest[i].red, band ? 500 + i - 160 : i) << i;
        EXPECT_EQ(dest[i].green, band ? 1 : i) << i;
    }
}

}  // namespace
