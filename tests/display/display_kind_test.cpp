/*
 * Tests display-kind switching on an emulated PC. SetUp resets the machine and runs adapter
 * detection, and TearDown resets it again, so each test starts from the same hardware state. The
 * tests drive set_display_kind, init_display_kind and change_display_kind. They then read back the
 * video mode, planes, palette registers, DAC, keyboard queue, text buffer and mouse position
 * through the platform's accessors. A kind equal to the stored one causes no mode set, and
 * init_display_kind records a kind without touching the hardware. Together these decide when a
 * later set actually reprograms the adapter.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/text_screen.h"
#include "input/pointer.h"
#include "platform/bios/regs.h"
#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/memory.h"
#include "platform/mouse/mouse.h"
#include "platform/vga/vga.h"
#include "support/pc_reset.h"

namespace {

class DisplayKindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        detect_adapters();
    }
    void TearDown() override { test_support::reset_pc(); }

    // BIOS video function AX=0x1000 sets one palette register, taking the register number in BL
    // and its value in BH.
    static void set_palette_register(uint8_t index, uint8_t value) {
        Regs r;
        r.ax = 0x1000;
        r.bx = static_cast<uint16_t>((value << 8) | index);
        bios_video(r);
    }
};

TEST_F(DisplayKindTest, AdapterIsAVgaWithAnalogueColourDisplay) {
    // The display combination call names the VGA; the CRT controller probes
    // are skipped once it has answered.
    EXPECT_EQ(g_adapters.primary_subsystem, kAdapterVga);
    EXPECT_EQ(g_adapters.secondary_subsystem, kAdapterNone);
    EXPECT_EQ(g_adapters.secondary_display, kMonitorNone);
}

TEST_F(DisplayKindTest, EachKindSetsItsMode) {
    struct {
        int16_t kind;
        uint8_t mode;
    } cases[] = {{kDisplayVga256, 0x13},
                 {kDisplayVga16, 0x12},
                 {kDisplayEga, 0x10},
                 {kDisplayCga, 0x04},
                 {kDisplayText, 0x03}};
    for (const auto& c : cases) {
        set_display_kind(c.kind);
        EXPECT_EQ(vga_mode(), c.mode) << c.kind;
        EXPECT_EQ(get_display_kind(), c.kind);
    }
}

TEST_F(DisplayKindTest, CurrentKindIsNotReprogrammedButPlanarKindsReloadThePalette) {
    for (int16_t kind : {kDisplayEga, kDisplayVga16}) {
        set_display_kind(kind);
        vga_plane(0)[100] = 0x5A;  // a mode set would clear it
        set_palette_register(3, 0x3F);
        ASSERT_EQ(vga_palette_register(3), 0x3F);
        // Same kind again: plane data survives, so there was no mode set. Yet registers 0-15 are
        // restored to 0-15 and register 16 to 0, undoing the write of 0x3F.
        set_display_kind(kind);
        EXPECT_EQ(vga_plane(0)[100], 0x5A) << kind;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(vga_palette_register(i), i) << kind;
        EXPECT_EQ(vga_palette_register(16), 0);
    }
    // The 256-colour kind skips both the mode set and the palette reload, leaving video memory as
    // it was.
    set_display_kind(kDisplayVga256);
    vga_linear()[5] = 9;
    set_display_kind(kDisplayVga256);
    EXPECT_EQ(vga_linear()[5], 9);
}

TEST_F(DisplayKindTest, CgaKindOnAVgaLoadsItsFourColours) {
    set_display_kind(kDisplayCga);
    EXPECT_EQ(vga_mode(), 4);
    struct {
        int index;
        uint8_t r, g, b;
    } cases[] = {{0, 0, 0, 0}, {3, 0, 42, 42}, {5, 56, 0, 0}, {7, 42, 42, 42}};
    for (const auto& c : cases) {
        const DacEntry e = vga_dac(c.index);
        EXPECT_EQ(e.r, c.r) << c.index;
        EXPECT_EQ(e.g, c.g) << c.index;
        EXPECT_EQ(e.b, c.b) << c.index;
    }
}

TEST_F(DisplayKindTest, UnknownKindShowsTheErrorWaitsAKeyAndEndsInEgaMode) {
    set_display_kind(kDisplayVga256);
    // The key is queued first so that the wait for a key returns at once.
    keyboard_push('x', 0x2D);
    testing::internal::CaptureStdout();
    // Kind 7 is none of the listed kinds: the message is printed, one key is read, and the EGA
    // kind is used.
    set_display_kind(7);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error.  Unknown video mode: 7\n"), std::string::npos) << out;
    EXPECT_EQ(keyboard_count(), 0);  // the key was read
    EXPECT_EQ(vga_mode(), 0x10);
    EXPECT_EQ(get_display_kind(), kDisplayEga);
}

TEST_F(DisplayKindTest, TextAttributesAtStartAndAfterReturningToText) {
    init_display_kind(kDisplayText);
    prepare_text_attributes();
    DacEntry red = vga_dac(60);
    // prepare_text_attributes sets DAC entry 60 to red 63, but returning to text from the
    // 256-colour kind leaves red 56 there.
    EXPECT_EQ(red.r, 63);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    set_display_kind(kDisplayVga256);
    set_display_kind(kDisplayText);
    EXPECT_EQ(vga_mode(), 3);
    red = vga_dac(60);
    EXPECT_EQ(red.r, 56);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST_F(DisplayKindTest, InitStoresTheKindWithoutTouchingTheMode) {
    set_display_kind(kDisplayVga256);
    EXPECT_EQ(init_display_kind(kDisplayText), kDisplayText);
    EXPECT_EQ(vga_mode(), 0x13);
    EXPECT_EQ(get_display_kind(), kDisplayText);
    // set_display_kind compares with the stored kind, not the real mode, so mode 0x13 stays.
    set_display_kind(kDisplayText);  // believed current: nothing happens
    EXPECT_EQ(vga_mode(), 0x13);
}

TEST_F(DisplayKindTest, MonoTextModeIsReportedWhateverTheAdapter) {
    EXPECT_EQ(is_mono_text_mode(), 0);
    Regs r;
    // AH=0 sets the mode, here mode 7.
    r.ax = 0x0007;
    bios_video(r);
    ASSERT_EQ(vga_mode(), 7);
    EXPECT_EQ(is_mono_text_mode(), 1);
}

TEST_F(DisplayKindTest, ChangeFromTextClearsAndSetsMouseLimits) {
    set_display_kind(kDisplayText);
    ASSERT_EQ(start_mouse(), 1);
    text_write("Hello", 0x1E, 3, 4);
    EXPECT_EQ(change_display_kind(kDisplayText), kDisplayText);  // same kind: nothing
    // The colour text buffer is at segment B800 with 160 bytes per row and 2 per cell, so row 3,
    // column 4 is byte 488.
    EXPECT_EQ(mem_read8(0xB800, 3 * 160 + 4 * 2), 'H');

    const uint64_t before = clock_us();
    EXPECT_EQ(change_display_kind(kDisplayVga16), kDisplayText);
    // The switch away from text pauses at least 200000 microseconds.
    EXPECT_GE(clock_us() - before, 200000u);  // the pause after the switch
    EXPECT_EQ(vga_mode(), 0x12);
    EXPECT_EQ(get_display_kind(), kDisplayVga16);
    mouse_move(5000, 5000);
    // After the switch to 640x480, the mouse stops at x 638 and y 479; in the 256-colour kind its
    // y limit is 198.
    EXPECT_EQ(mouse_state().x, 638);
    EXPECT_EQ(mouse_state().y, 479);

    EXPECT_EQ(change_display_kind(kDisplayVga256), kDisplayVga16);
    mouse_move(5000, 5000);
    EXPECT_EQ(mouse_state().y, 198);
}

}  // namespace
