/*
 * Each test starts from a reset PC in mode 13h. DAC entry 1 is loaded through ports 3C8h/3C9h, one
 * pixel of that colour is placed at (10, 5), and the mouse pointer is shown on that same spot. The
 * headless backend then writes a PNG, and expect_picture checks it, covering three paths: the snap
 * script command, the end-of-run snapshot written when the script is exhausted (exit 124), and a
 * path that cannot be written. That last case fails the run with exit 1, or makes finish(0) return
 * 1.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/memory.h"
#include "platform/mouse/mouse.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"
#include "support/exit_trap.h"
#include "support/pc_reset.h"
#include "support/png_image.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

class Snapshot : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_pc();
        host_set_exit_hook(throw_on_exit);
        // Mode 13h, DAC entry 1 = (63, 0, 21), one pixel of it at (10, 5).
        Regs r;
        r.ax = 0x0013;
        bios_video(r);
        port_out(0x3C8, 1);
        port_out(0x3C9, 63);
        port_out(0x3C9, 0);
        port_out(0x3C9, 21);
        // Mode 13h is one byte per pixel, in rows of 320, so (10, 5) is offset 5 * 320 + 10 = 1610
        // in segment A000h.
        mem_write8(0xA000, 5 * 320 + 10, 1);
        // A visible pointer right there: snapshots never show it.
        r = Regs{};
        // Function 0 resets the driver; function 1 (AX = 1) then shows the pointer.
        mouse_driver(r);
        r = Regs{};
        r.ax = 1;
        mouse_driver(r);
        // In 320x200 the driver's x is twice the pixel x, so driver (20, 5) puts the pointer on
        // pixel (10, 5), over the coloured pixel.
        mouse_move(20, 5);
    }
    void TearDown() override {
        // Clearing the end-of-run snapshot path keeps a later finish from writing into this test's
        // scratch directory.
        headless_set_snapshot("");
        reset_pc();
    }
    void expect_picture(const std::string& path) {
        const RgbImage png = read_png(path);
        ASSERT_FALSE(png.empty()) << path;
        EXPECT_EQ(png.width, 320);
        EXPECT_EQ(png.height, 200);
        // 63 * 255 / 63 = 255 (FFh), 0 stays 00h, and 21 * 255 / 63 = 85 (55h), giving FF0055h.
        EXPECT_EQ(png.at(10, 5), 0xFF0055u);  // levels widened as level * 255 / 63
        EXPECT_EQ(png.at(11, 5), 0x000000u);
        EXPECT_EQ(png.at(0, 0), 0x000000u);
    }
    ScratchDir dir_{ScratchDir::kKeepWorkingDir};
};

TEST_F(Snapshot, SnapCommandWritesTheScreenAtNativeSize) {
    std::string path = (dir_.path / "snap.png").string();
    std::string script = "snap " + path + "\nkey Enter\n";
    ASSERT_TRUE(headless_load_script_text(script.c_str()));
    EXPECT_EQ(bios_key_read(), 0x1C0D);
    expect_picture(path);
}

TEST_F(Snapshot, ExhaustedScriptWritesTheSnapshotAndEnds124) {
    std::string path = (dir_.path / "end.png").string();
    headless_set_snapshot(path);
    ASSERT_TRUE(headless_load_script_text("key Esc\n"));
    EXPECT_EQ(bios_key_read(), 0x011B);
    ::testing::internal::CaptureStderr();
    // exit_code_of runs the lambda and catches the exit raised through the throw_on_exit hook set
    // in SetUp, returning its code.
    int code = exit_code_of([] { bios_key_read(); });
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 124);
    EXPECT_EQ(err, "input script exhausted\n");
    expect_picture(path);
}

TEST_F(Snapshot, UnwritableSnapshotFailsTheRun) {
    std::string script = "snap " + (dir_.path / "no_such_dir" / "x.png").string() + "\n";
    ASSERT_TRUE(headless_load_script_text(script.c_str()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(exit_code_of([] { bios_key_read(); }), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    // At the end of a run, a snapshot that cannot be written turns success
    // into failure.
    headless_set_snapshot((dir_.path / "no_such_dir" / "end.png").string());
    ::testing::internal::CaptureStderr();
    // Without a script command pending, finish is where the end-of-run snapshot is written; its
    // failure replaces the 0 passed in.
    EXPECT_EQ(host_backend().finish(0), 1);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
