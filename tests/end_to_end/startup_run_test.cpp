// Start-up failures and the quit sequence, each a whole run of the program in
// a scratch directory.
#include "program_run.h"

#include "platform/vga/vga.h"
#include "shell/startup.h"
#include "../platform/exit_trap.h"
#include "platform/bios/regs.h"

namespace {

using namespace program_run;

class StartupRun : public ::testing::Test {
  protected:
    void SetUp() override { dir = scratch_dir("showroom_startup"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(StartupRun, MissingLibraryIsNamed) {
    const RunResult r = run("--headless", dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Sorry, the program cannot find the needed data file\narvo.glb in the "
                         "current directory.\n"),
              std::string::npos)
        << r.out;
}

TEST_F(StartupRun, RefusedLibraryEndsWithItsMessage) {
    write_all(dir / "arvo.glb", {0x05, 0x00, 'x', 'y'});
    const RunResult r = run("--headless", dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Error initializing library file\n"), std::string::npos) << r.out;
}

TEST_F(StartupRun, TableThatCannotBeOpenedEndsWithTheTableLibrarysCode) {
    if (!link_content(dir, {"MODELLIN.DBF"})) GTEST_SKIP() << "demo content not built";
    const RunResult r = run("--headless", dir);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.code, 1);  // the table library's own code, not a start-up message's
    EXPECT_NE(r.err.find("MODELLIN.DBF"), std::string::npos) << r.err;
}

TEST_F(StartupRun, QuitSequenceEndsAtOnceAndWritesNoLaunchBlock) {
    if (!link_content(dir)) GTEST_SKIP() << "demo content not built";
    std::vector<uint8_t> image(0x20000, 0x5A);
    const uint8_t block[13] = {4, 0, 0, 0, 0, 0, 2, 0, '/', 'e', 'y', '1', 0};  // vehicle 4
    std::copy(std::begin(block), std::end(block), image.begin() + 0x10000);
    write_all(dir / "memory.bin", image);
    std::ofstream(dir / "quit.txt") << "key Right\nkey Alt+B\nkey Alt+Y\nkey Alt+E\n";
    RunResult r = run("--script quit.txt --launch-memory memory.bin -m0x10000000", dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(read_all(dir / "memory.bin") == image);

    // Another key in between breaks the sequence: the script runs out instead.
    std::ofstream(dir / "noquit.txt") << "key Alt+B\nkey Alt+Y\nkey Alt+X\nkey Alt+E\n";
    r = run("--script noquit.txt", dir);
    EXPECT_EQ(r.code, 124) << r.err;
}

TEST_F(StartupRun, MainMenuOpensOnTheDemoContent) {
    if (!link_content(dir)) GTEST_SKIP() << "demo content not built";
    std::ofstream(dir / "look.txt") << "wait 50\n";
    const RunResult r = run("--script look.txt --snapshot menu.png", dir);
    EXPECT_EQ(r.code, 124) << r.err;  // waiting on the menu when the script ran out
    EXPECT_EQ(r.err, "input script exhausted\n");
    EXPECT_GT(fs::file_size(dir / "menu.png"), 1000u);
}

// A monochrome text mode at start cannot be made from the command line, so
// this one runs the check in the test program itself.
TEST(StartupChecks, MonochromeModeAtStartNeedsAColourAdapter) {
    vga_reset();
    Regs r;
    r.ax = 0x0007;
    bios_video(r);
    testing::internal::CaptureStdout();
    const int code = exit_code_of([] { system_startup("arvo.glb"); });
    const std::string out = testing::internal::GetCapturedStdout();
    host_set_exit_hook(nullptr);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "An Enhanced Graphics Adaptor (or compatible) is required\nto run this program.\n");
    r.ax = 0x0F00;
    bios_video(r);
    EXPECT_EQ(r.al() & 0x7F, 7);  // the message is shown in the monochrome mode
}

}  // namespace
