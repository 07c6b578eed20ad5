// What vga_render shows for small hand-made states, pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/memory/memory.h"
#include "platform/vga/font.h"
#include "vga_test_util.h"

namespace {

struct Picture {
    VgaFrame frame;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * frame.width + x]; }
};

Picture render() {
    Picture p;
    p.pixels.resize(720 * 480);
    EXPECT_TRUE(vga_render(p.pixels, p.frame));
    return p;
}

TEST(Render, PlanarPixelThroughPaletteRegisterAndDac) {
    set_mode(0x12);
    // Colour n to DAC register n, as the program sets up mode 12h.
    std::array<uint8_t, 17> identity{};
    for (uint8_t i = 0; i < 16; ++i)
        identity[i] = i;
    Regs r;
    r.ax = 0x1002;
    r.es_dx = identity.data();
    bios_video(r);
    int10(0x1010, 5, 0x0000, 63 << 8);         // DAC 5 := (63, 0, 0)
    int10(0x1010, 9, (32 << 8) | 63, 0x0000);  // DAC 9 := (0, 32, 63)
    // Pixel (10, 3) colour 5 = planes 0 and 2; pixel (639, 479) colour 9.
    vga_plane(0)[3 * 80 + 1] = 0x20;
    vga_plane(2)[3 * 80 + 1] = 0x20;
    vga_plane(0)[479 * 80 + 79] = 0x01;
    vga_plane(3)[479 * 80 + 79] = 0x01;
    const Picture p = render();
    EXPECT_EQ(p.frame.width, 640);
    EXPECT_EQ(p.frame.height, 480);
    EXPECT_EQ(p.at(10, 3), 0xFF0000u);
    EXPECT_EQ(p.at(11, 3), 0x000000u);
    EXPECT_EQ(p.at(639, 479), 0x0081FFu);  // 32 * 255 / 63 = 129
    // Palette register 5 pointed elsewhere changes the colour shown.
    int10(0x1000, 0x0905);
    EXPECT_EQ(render().at(10, 3), 0x0081FFu);
}

TEST(Render, LinearPixelsAndPelMask) {
    set_mode(0x13);
    mem_write8(0xA000, 199 * 320 + 319, 7);
    mem_write8(0xA000, 0, 0x2F);
    Picture p = render();
    EXPECT_EQ(p.frame.width, 320);
    EXPECT_EQ(p.frame.height, 200);
    EXPECT_EQ(p.at(319, 199), 0xAAAAAAu);
    EXPECT_EQ(p.at(0, 0), 0x40FF00u);  // entry 2Fh: (16, 63, 0)
    port_out(0x3C6, 0x0F);             // pel mask: 2Fh shows entry 0Fh
    EXPECT_EQ(render().at(0, 0), 0xFFFFFFu);
}

TEST(Render, TextCellGlyphColoursLineGraphicsAndBlink) {
    set_mode(0x03);
    int10(0x0200, 0, 0, 0x1950);  // cursor off the screen
    mem_write8(0xB800, 0, 'A');
    mem_write8(0xB800, 1, 0x1E);  // yellow on blue
    mem_write8(0xB800, 2, 0xC4);  // horizontal line, repeats into column 9
    mem_write8(0xB800, 3, 0x07);
    mem_write8(0xB800, 4, 'x');
    mem_write8(0xB800, 5, 0x9E);  // bit 7: blink or bright background
    const uint32_t yellow = 0xFFFF55, blue = 0x0000AA, grey = 0xAAAAAA, bright_blue = 0x5555FF;

    Picture p = render();
    EXPECT_EQ(p.frame.width, 720);
    EXPECT_EQ(p.frame.height, 400);
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = (kFont8x16['A' * 16 + y] >> (7 - x)) & 1;
            EXPECT_EQ(p.at(x, y), on ? yellow : blue) << x << "," << y;
            ink += on;
        }
        EXPECT_EQ(p.at(8, y), blue);  // ninth column of a letter is background
        const bool line = kFont8x16[0xC4 * 16 + y] & 1;
        EXPECT_EQ(p.at(9 + 8, y), line ? grey : 0u);
    }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(p.at(18, 0), 0x0000AAu);  // blink on: background colour 1

    int10(0x1003, 0x0000);  // blink off: bit 7 brightens the background
    p = render();
    EXPECT_EQ(p.at(18, 0), bright_blue);
}

TEST(Render, TextCursorUsesCellForeground) {
    set_mode(0x03);
    mem_write8(0xB800, 160 + 2 * 3 + 1, 0x0C);  // row 1 column 3: light red on black
    int10(0x0200, 0, 0, 0x0103);
    int10(0x0100, 0, 0x0007);  // full block
    const Picture p = render();
    EXPECT_EQ(p.at(27 + 4, 16 + 5), 0xFF5555u);
    int10(0x0100, 0, 0x2000);  // hidden
    EXPECT_EQ(render().at(27 + 4, 16 + 5), 0u);
}

TEST(Render, CgaInterleavedPixels) {
    set_mode(0x04);
    mem_write8(0xB800, 0, 0xC0);       // (0, 0) value 3
    mem_write8(0xB800, 0x2000, 0x10);  // (1, 1) value 1
    const Picture p = render();
    EXPECT_EQ(p.frame.width, 320);
    EXPECT_EQ(p.at(0, 0), 0xFFFFFFu);  // palette 1 bright: white
    EXPECT_EQ(p.at(1, 1), 0x55FFFFu);  // bright cyan
    EXPECT_EQ(p.at(1, 0), 0u);
}

TEST(Render, RefusesTooSmallBuffer) {
    set_mode(0x12);
    std::vector<uint32_t> small(640 * 479);
    VgaFrame f;
    EXPECT_FALSE(vga_render(small, f));
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 480);
}

}  // namespace
