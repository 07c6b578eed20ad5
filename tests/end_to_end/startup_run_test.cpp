// Start-up failures, the quit sequence and the first screen, each a whole run
// of the built program in a scratch folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/content.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

class StartupRun : public ::testing::Test {
  protected:
    RunResult run(const std::string& args) { return run_built("showroom", args, dir.path); }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
};

TEST_F(StartupRun, MissingLibraryIsNamed) {
    const RunResult r = run("--headless");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Sorry, the program cannot find the needed data file\narvo.glb in the "
                         "current directory.\n"),
              std::string::npos)
        << r.out;
}

TEST_F(StartupRun, RefusedLibraryEndsWithItsMessage) {
    write_file(dir / "arvo.glb", Bytes{0x05, 0x00, 'x', 'y'});
    const RunResult r = run("--headless");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Error initializing library file\n"), std::string::npos) << r.out;
}

TEST_F(StartupRun, TableThatCannotBeOpenedEndsWithTheTableLibrarysCode) {
    ASSERT_TRUE(link_content(dir.path, {"MODELLIN.DBF"}));
    const RunResult r = run("--headless");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.code, 1);  // the table library's own code, not a start-up message's
    EXPECT_NE(r.err.find("MODELLIN.DBF"), std::string::npos) << r.err;
}

TEST_F(StartupRun, QuitSequenceEndsAtOnceAndWritesNoLaunchBlock) {
    ASSERT_TRUE(link_content(dir.path));
    Bytes image(0x20000, 0x5A);
    const uint8_t block[13] = {4, 0, 0, 0, 0, 0, 2, 0, '/', 'e', 'y', '1', 0};  // vehicle 4
    std::copy(std::begin(block), std::end(block), image.begin() + 0x10000);
    write_file(dir / "memory.bin", image);
    write_file(dir / "quit.txt", "key Right\nkey Alt+B\nkey Alt+Y\nkey Alt+E\n");
    RunResult r = run("--script quit.txt --launch-memory memory.bin -m0x10000000");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(read_file(dir / "memory.bin") == image);

    // Another key in between breaks the sequence: the script runs out instead.
    write_file(dir / "noquit.txt", "key Alt+B\nkey Alt+Y\nkey Alt+X\nkey Alt+E\n");
    r = run("--script noquit.txt");
    EXPECT_EQ(r.code, 124) << r.err;
}

TEST_F(StartupRun, MainMenuOpensOnTheDemoContent) {
    ASSERT_TRUE(link_content(dir.path));
    write_file(dir / "look.txt", "wait 50\n");
    const RunResult r = run("--script look.txt --snapshot menu.png");
    EXPECT_EQ(r.code, 124) << r.err;  // waiting on the menu when the script ran out
    EXPECT_EQ(r.err, "input script exhausted\n");
    EXPECT_GT(std::filesystem::file_size(dir / "menu.png"), 1000u);
}

}  // namespace
