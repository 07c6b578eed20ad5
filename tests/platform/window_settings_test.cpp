// The window's settings file and its scaling tables, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/scaler.h"
#include "platform/sdl/settings.h"
#include "support/scratch_dir.h"

namespace {

TEST(WindowSettings, WrittenAndReadBack) {
    WindowSettings s;
    s.width = 1280;
    s.height = 960;
    s.x = -20;
    s.y = 40;
    s.fullscreen = true;
    s.mute = true;
    WindowSettings back;
    std::string error;
    ASSERT_TRUE(settings_parse(settings_format(s), back, error)) << error;
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 960);
    EXPECT_EQ(back.x, -20);
    EXPECT_EQ(back.y, 40);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_TRUE(back.mute);
    // Nothing known about the size or place: nothing written for them.
    const std::string plain = settings_format(WindowSettings{});
    EXPECT_EQ(plain.find("width"), std::string::npos);
    EXPECT_EQ(plain.find("x="), std::string::npos);
}

TEST(WindowSettings, BadContentsAreRejectedWhole) {
    const char* bad[] = {
        "width=abc\n", "fullscreen=2\n",           "height=0\n", "colour=blue\n",
        "width\n",     "mute=1\nwidth=99999999\n", "x=1e3\n",
    };
    for (const char* text : bad) {
        WindowSettings s;
        s.width = 7;
        std::string error;
        EXPECT_FALSE(settings_parse(text, s, error)) << text;
        EXPECT_EQ(s.width, 7) << text;  // left alone
        EXPECT_NE(error.find("line"), std::string::npos) << text;
    }
    WindowSettings s;
    std::string error;
    EXPECT_TRUE(settings_parse("# a comment\r\n\nmute=1\r\n", s, error)) << error;
    EXPECT_TRUE(s.mute);
}

TEST(WindowSettings, FileUnderTheConfigFolderAndABadOneIgnoredWithOneLine) {
    const test_support::ScratchDir scratch(test_support::ScratchDir::kKeepWorkingDir);
    const std::filesystem::path& dir = scratch.path;
    const std::string old_xdg =
        std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string path = settings_path();
    EXPECT_EQ(path, (dir / "showroom" / "window.conf").string());

    // Missing: the defaults, silently.
    testing::internal::CaptureStderr();
    WindowSettings s = settings_load(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.width, 0);

    // Written (the folder is made) and read back.
    s.width = 640;
    s.height = 480;
    s.fullscreen = true;
    std::string error;
    ASSERT_TRUE(settings_save(path, s, error)) << error;
    WindowSettings back = settings_load(path);
    EXPECT_EQ(back.width, 640);
    EXPECT_TRUE(back.fullscreen);

    // Damaged: the defaults and one line naming the file.
    std::ofstream(path) << "width=640\n\x01\x02garbage\n";
    testing::internal::CaptureStderr();
    back = settings_load(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(back.width, 0);
    EXPECT_FALSE(back.fullscreen);
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    if (old_xdg.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
    }
}

// 2 x 2 native pixels scaled up.
std::vector<uint32_t> scale(const std::vector<uint32_t>& src, int sw, int sh, int dw, int dh,
                            ScaleFilter f) {
    Scaler s;
    scaler_setup(s, sw, sh, dw, dh, f);
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0xDEADBEEF);
    scaler_run(s, src.data(), out.data(), dw, 0, 0, dw, dh);
    return out;
}

TEST(WindowScaler, FiltersKeepWholeMultiplesSharpAndBlendOnlyWhereAsked) {
    const std::vector<uint32_t> src = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF};
    // A whole multiple: nearest and sharp give the same blocks, no blends.
    for (ScaleFilter f : {ScaleFilter::Nearest, ScaleFilter::Sharp}) {
        auto out = scale(src, 2, 2, 8, 8, f);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(out[y * 8 + x], src[(y / 4) * 2 + x / 4]) << x << "," << y;
        }
    }
    // Linear blends across the middle.
    auto lin = scale(src, 2, 2, 8, 8, ScaleFilter::Linear);
    EXPECT_EQ(lin[0], 0x000000u);
    EXPECT_NE(lin[3], 0x000000u);
    EXPECT_NE(lin[3], 0xFFFFFFu);
    // 200 rows to 960: sharp blends only the rows on an edge (one in five
    // at most), nearest never; every row is a native row or a blend of two.
    std::vector<uint32_t> stripes(1 * 200);
    for (int y = 0; y < 200; ++y)
        stripes[y] = (y % 2) ? 0xFFFFFF : 0x000000;
    auto sharp = scale(stripes, 1, 200, 1, 960, ScaleFilter::Sharp);
    auto nearest = scale(stripes, 1, 200, 1, 960, ScaleFilter::Nearest);
    int blended_sharp = 0;
    int blended_nearest = 0;
    for (int y = 0; y < 960; ++y) {
        blended_sharp += sharp[y] != 0 && sharp[y] != 0xFFFFFF;
        blended_nearest += nearest[y] != 0 && nearest[y] != 0xFFFFFF;
    }
    EXPECT_EQ(blended_nearest, 0);
    EXPECT_GT(blended_sharp, 0);
    EXPECT_LE(blended_sharp, 200);
}

TEST(WindowScaler, ChangesAreFoundInTilesAndMapToTheWindowPartsTheyTouch) {
    const int w = 320;
    const int h = 200;
    std::vector<uint32_t> a(static_cast<size_t>(w) * h, 0);
    std::vector<uint32_t> b = a;
    EXPECT_TRUE(frame_changes(a, b, w, h).empty());
    b[50 * w + 100] = 1;   // one pixel
    b[199 * w + 319] = 1;  // the last pixel
    auto changes = frame_changes(a, b, w, h);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].x0, 96);
    EXPECT_EQ(changes[0].x1, 112);
    EXPECT_EQ(changes[0].y0, 48);
    EXPECT_EQ(changes[0].y1, 56);
    EXPECT_EQ(changes[1].x1, 320);
    EXPECT_EQ(changes[1].y1, 200);
    // A whole row changed: one band across.
    std::fill(b.begin() + 10 * w, b.begin() + 11 * w, 7u);
    changes = frame_changes(a, b, w, h);
    EXPECT_EQ(changes[0].x0, 0);
    EXPECT_EQ(changes[0].x1, 320);
    // Window span of native rows 10-11 at 4.8 window rows a row (linear
    // footprint included): it covers the rows scaled from them.
    Scaler s;
    scaler_setup(s, w, h, 1280, 960, ScaleFilter::Sharp);
    int d0 = 0;
    int d1 = 0;
    scaler_span(s.y, 10, 11, d0, d1);
    EXPECT_LE(d0, 48);
    EXPECT_GE(d1, 52);
    EXPECT_LE(d1 - d0, 8);
    for (int d = 0; d < 960; ++d) {
        const bool depends = s.y.index[d] == 10 || (s.y.index[d] == 9 && s.y.weight[d] > 0);
        if (depends) {
            EXPECT_TRUE(d >= d0 && d < d1) << d;
        }
    }
}

}  // namespace
