// Runs of the built program for screens entered in ways the menu does not
// take: the closing screen's notice page under the menu's old buttons, the
// chooser and the drive set-up started from the command line, and the paint
// shop's name bar going back to a shorter name.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "program_run.h"

namespace {

using namespace program_run;

// The RGB pixels of a snapshot (width * height * 3 bytes), empty on failure.
struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> px;
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 3]; }
};

Rgb read_rgb(const fs::path& path) {
    Rgb out;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) return out;
    std::FILE* f = file.get();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Rgb{};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.px.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        png_read_row(png, out.px.data() + static_cast<size_t>(y) * out.width * 3, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

class ScreenSetupRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch_dir("showroom_setup");
        if (!link_content(dir)) GTEST_SKIP() << "demo content not built";
    }
    void TearDown() override { fs::remove_all(dir); }
    RunResult run_script(const std::string& args, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return run(args + " --script script.txt", dir);
    }
    fs::path dir;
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
    const Rgb notice = read_rgb(dir / "notice.png");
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
    const auto a = read_all(dir / "alone.png");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == read_all(dir / "boxes.png"));
}

TEST_F(ScreenSetupRun, ChooserStartedAloneDrawsItsListAsFromTheMenu) {
    const RunResult alone = run_script("-n3 --snapshot alone.png", "key Down\nwait 100\n");
    EXPECT_EQ(alone.code, 124) << alone.err;
    const RunResult menu = run_script("-n2 --snapshot menu.png", "key Enter\nkey Down\nwait 100\n");
    EXPECT_EQ(menu.code, 124) << menu.err;
    const Rgb a = read_rgb(dir / "alone.png");
    const Rgb b = read_rgb(dir / "menu.png");
    ASSERT_EQ(a.width, 320);
    ASSERT_EQ(b.width, 320);
    // The list panel, its rows, title and button are drawn in the
    // interface's colours, the same in every picture's palette.
    int differ = 0;
    for (int y = 31; y < 160; ++y) {
        for (int x = 91; x < 230; ++x)
            differ += std::memcmp(a.at(x, y), b.at(x, y), 3) != 0;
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
    const auto first = read_all(dir / "first.png");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == read_all(dir / "back.png"));
}

}  // namespace
