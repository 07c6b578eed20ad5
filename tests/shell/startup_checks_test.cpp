// The start-up's machine check, run in the test program itself: a
// monochrome text mode at start cannot be made from the command line.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/regs.h"
#include "platform/vga/vga.h"
#include "shell/startup.h"
#include "support/exit_trap.h"
#include "support/pc_reset.h"

namespace {

TEST(StartupChecks, MonochromeModeAtStartNeedsAColourAdapter) {
    test_support::reset_pc();
    Regs r;
    r.ax = 0x0007;
    bios_video(r);
    testing::internal::CaptureStdout();
    const int code = test_support::exit_code_of([] { system_startup("arvo.glb"); });
    const std::string out = testing::internal::GetCapturedStdout();
    host_set_exit_hook(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out,
              "An Enhanced Graphics Adaptor (or compatible) is required\nto run this program.\n");
    r.ax = 0x0F00;
    bios_video(r);
    EXPECT_EQ(r.al() & 0x7F, 7);  // the message is shown in the monochrome mode
}

}  // namespace
