// `--record`: a run's input written as a script replays to the same screen.
#include "support/content.h"
#include "support/files.h"
#include "support/png_image.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

RunResult run(const std::string& args, const fs::path& dir) {
    return run_built("showroom", args, dir);
}

class RecordRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(link_content(dir.path)); }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
};

TEST_F(RecordRun, RecordedScriptReplaysToTheSameScreen) {
    // Keys, a pointer move, a click on the chooser's fourth row after a
    // pause, and a press and release apart; then the paint shop, a colour
    // stepped with a wait, and a key typed with Alt on the keypad.
    write_file(dir / "input.txt",
               "wait 300\n"
               "key Enter\n"  // Models
               "move 10 10\n"
               "wait 120\n"
               "click 120 78\n"  // a row
               "wait 50\n"
               "key Right\n"
               "press 30 30\n"
               "wait 40\n"
               "release 30 31\n"
               "key Enter\n"  // Paint
               "wait 700\n"
               "key Right\n"
               "key Right\n"
               "key é\n"
               "wait 250\n");
    const RunResult first =
        run("-n2 --script input.txt --record recorded.txt --snapshot first.png", dir.path);
    EXPECT_EQ(first.code, 124) << first.err;
    const std::string recorded = read_text(dir / "recorded.txt");
    for (const char* line : {"wait 300\nkey Enter\n", "move 10 10\nwait 120\nclick 120 78\n",
                             "press 30 30\nwait 40\nrelease 30 31\n", "key Right\nkey Right\n",
                             "key é\n", "wait 250\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << "\nin:\n" << recorded;

    const RunResult replay = run("-n2 --script recorded.txt --snapshot replay.png", dir.path);
    EXPECT_EQ(replay.code, 124) << replay.err;
    const auto a = read_file(dir / "first.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == read_file(dir / "replay.png"));
    // Not just any screen: the paint shop, not the menu it started on.
    const RunResult menu = run("-n2 --headless --snapshot menu.png", dir.path);
    EXPECT_FALSE(a == read_file(dir / "menu.png"));
}

TEST_F(RecordRun, UnwritableRecordFileIsRefused) {
    const RunResult r = run("-n2 --headless --record no/such/dir/rec.txt", dir.path);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no/such/dir/rec.txt"), std::string::npos) << r.err;
}

}  // namespace
