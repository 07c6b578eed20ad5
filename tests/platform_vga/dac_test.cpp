// The DAC through its ports and through interrupt 10h function 10h.
#include <gtest/gtest.h>

#include <array>

#include "vga_test_util.h"

namespace {

bool operator==(const DacEntry& a, const DacEntry& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(DacPorts, ThreeWritesPerEntryWithAutoIncrementAndWrap) {
    set_mode(0x13);
    port_out(0x3C8, 254);
    const std::array<uint8_t, 9> levels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (uint8_t v : levels)
        port_out(0x3C9, v);
    EXPECT_TRUE((vga_dac(254) == DacEntry{1, 2, 3}));
    EXPECT_TRUE((vga_dac(255) == DacEntry{4, 5, 6}));
    EXPECT_TRUE((vga_dac(0) == DacEntry{7, 8, 9}));  // the index wrapped
    EXPECT_EQ(port_in(0x3C8), 1);
    // Only the low six bits of a level are kept.
    port_out(0x3C8, 10);
    port_out(0x3C9, 0xFF);
    port_out(0x3C9, 0x40);
    EXPECT_TRUE((vga_dac(10) == DacEntry{21, 63, 21}));  // unchanged until the third level
    port_out(0x3C9, 0x41);
    EXPECT_TRUE((vga_dac(10) == DacEntry{63, 0, 1}));
}

TEST(DacPorts, ReadIndexReadsBackThreeLevelsPerEntry) {
    set_mode(0x13);
    port_out(0x3C8, 20);
    for (uint8_t v : {10, 20, 30, 40, 50, 60})
        port_out(0x3C9, v);
    port_out(0x3C7, 20);
    EXPECT_EQ(port_in(0x3C7), 3);  // DAC in read state
    std::array<uint8_t, 6> read{};
    for (auto& v : read)
        v = port_in(0x3C9);
    EXPECT_EQ(read, (std::array<uint8_t, 6>{10, 20, 30, 40, 50, 60}));
}

TEST(DacBios, SetOneBlockAndReadBack) {
    set_mode(0x13);
    int10(0x1010, 60, 0x0000, 63 << 8);  // DH red 63, CH green 0, CL blue 0
    EXPECT_TRUE((vga_dac(60) == DacEntry{63, 0, 0}));

    const std::array<uint8_t, 6> block = {1, 2, 3, 0x41, 5, 6};
    Regs r;
    r.ax = 0x1012;
    r.bx = 100;
    r.cx = 2;
    r.es_dx = block.data();
    bios_video(r);
    EXPECT_TRUE((vga_dac(100) == DacEntry{1, 2, 3}));
    EXPECT_TRUE((vga_dac(101) == DacEntry{1, 5, 6}));  // 41h reaches the DAC as 01h

    Regs one = int10(0x1015, 101);
    EXPECT_EQ(one.dh(), 1);
    EXPECT_EQ(one.ch(), 5);
    EXPECT_EQ(one.cl(), 6);

    std::array<uint8_t, 6> out{};
    Regs rd;
    rd.ax = 0x1017;
    rd.bx = 100;
    rd.cx = 2;
    rd.es_dx_out = out.data();
    bios_video(rd);
    EXPECT_EQ(out, (std::array<uint8_t, 6>{1, 2, 3, 1, 5, 6}));
}

TEST(PaletteRegisters, SetAllReadAllAndOverscan) {
    set_mode(0x12);
    std::array<uint8_t, 17> table{};
    for (int i = 0; i < 16; ++i)
        table[i] = static_cast<uint8_t>(i);
    table[16] = 0x05;
    Regs r;
    r.ax = 0x1002;
    r.es_dx = table.data();
    bios_video(r);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(vga_palette_register(i), i);
    EXPECT_EQ(vga_palette_register(16), 0x05);
    EXPECT_EQ(int10(0x1008).bh(), 0x05);

    int10(0x1000, 0x2A03);  // register 3 := 2Ah
    EXPECT_EQ(int10(0x1007, 0x0003).bh(), 0x2A);
    int10(0x1001, 0x0700);  // overscan := 7
    std::array<uint8_t, 17> back{};
    Regs all;
    all.ax = 0x1009;
    all.es_dx_out = back.data();
    bios_video(all);
    EXPECT_EQ(back[3], 0x2A);
    EXPECT_EQ(back[16], 0x07);

    // The same register through the attribute controller port.
    (void)port_in(0x3DA);  // flip-flop to address
    port_out(0x3C0, 0x04);
    port_out(0x3C0, 0x3C);
    port_out(0x3C0, 0x20);
    EXPECT_EQ(vga_palette_register(4), 0x3C);
}

}  // namespace
