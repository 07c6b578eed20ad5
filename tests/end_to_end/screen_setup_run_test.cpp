// Runs of the built program for screens entered in ways the menu does not
// take: the closing screen's notice page under the menu's old buttons, the
// chooser and the drive set-up started from the command line, and the paint
// shop's name bar going back to a shorter name.
#include <cstdio>
#include <cstring>
#include <memory>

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

class ScreenSetupRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(link_content(dir.path)); }
    RunResult run_script(const std::string& args, const std::string& script) {
        write_file(dir / "script.txt", script);
        return run(args + " --script script.txt", dir.path);
    }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
};

TEST_F(ScreenSetupRun, NoticePageIgnoresClicksWhereTheMenuButtonsWere) {
    // Esc on the menu opens the closing screen; a key turns to the notice
    // page. A click where the menu's Exit button was (its region gave Esc)
    // and one where Models was must not end or change anything: the page
    // still waits, and each click is refused.
    const RunResult r = run_script("-n2 --speaker-log sound.txt --snapshot notice.png",
                                   "key Esc\nwait 100\nkey a\nwait 100\n"
                                   "click 290 177\nwait 100\nclick 30 177\nwait 100\n");
    EXPECT_EQ(r.code, 124) << r.err;  // still waiting when the script ran out
    const std::string sound = read_text(dir / "sound.txt");
    size_t refusals = 0;
    for (size_t at = sound.find(" on 100\n"); at != std::string::npos;
         at = sound.find(" on 100\n", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2u) << sound;
    const RgbImage notice = read_png((dir / "notice.png").string());
    EXPECT_EQ(notice.width, 640);
    EXPECT_EQ(notice.height, 480);
    // Space on the page still goes back to the finale, and the program
    // still ends normally from there.
    const RunResult back = run_script("-n2", "key Esc\nkey a\nclick 290 177\nkey Esc\n");
    EXPECT_EQ(back.code, 0) << back.err;
}

TEST_F(ScreenSetupRun, DriveSetUpStartedAloneDrawsItsBoxesAsFromTheMenu) {
    const std::string boxes = "wait 1100\nkey Enter\nkey Enter\nwait 200\nsnap boxes.png\n";
    const RunResult alone = run_script("-n6", boxes);
    EXPECT_EQ(alone.code, 124) << alone.err;
    fs::rename(dir / "boxes.png", dir / "alone.png");
    // From the menu: Right three times to Drive, Enter.
    const RunResult menu =
        run_script("-n2", "key Right\nkey Right\nkey Right\nkey Enter\n" + boxes);
    EXPECT_EQ(menu.code, 124) << menu.err;
    const auto a = read_file(dir / "alone.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == read_file(dir / "boxes.png"));
}

TEST_F(ScreenSetupRun, ChooserStartedAloneDrawsItsListAsFromTheMenu) {
    const RunResult alone = run_script("-n3 --snapshot alone.png", "key Down\nwait 100\n");
    EXPECT_EQ(alone.code, 124) << alone.err;
    const RunResult menu = run_script("-n2 --snapshot menu.png", "key Enter\nkey Down\nwait 100\n");
    EXPECT_EQ(menu.code, 124) << menu.err;
    const RgbImage a = read_png((dir / "alone.png").string());
    const RgbImage b = read_png((dir / "menu.png").string());
    ASSERT_EQ(a.width, 320);
    ASSERT_EQ(b.width, 320);
    // The list panel, its rows, title and button are drawn in the
    // interface's colours, the same in every picture's palette.
    int differ = 0;
    for (int y = 31; y < 160; ++y) {
        for (int x = 91; x < 230; ++x)
            differ += a.at(x, y) != b.at(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(ScreenSetupRun, PaintNameBarShowsOnlyTheCurrentName) {
    // Back on the first colour after the second, and after the second,
    // third and fourth: the same screen, with nothing of the other names
    // left under the first one's.
    const RunResult r = run_script("-n4",
                                   "wait 50\nkey Right\nkey Left\nwait 50\nsnap first.png\n"
                                   "key Right\nkey Right\nkey Right\nkey Left\nkey Left\n"
                                   "key Left\nwait 50\nsnap back.png\n");
    EXPECT_EQ(r.code, 124) << r.err;
    const auto first = read_file(dir / "first.png");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == read_file(dir / "back.png"));
}

}  // namespace
