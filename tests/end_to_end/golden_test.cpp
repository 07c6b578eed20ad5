// Golden pictures of the screens: the built program runs headless on the
// demo content, is led to a screen by an input script and leaves a snapshot
// when the script runs out; the snapshot must equal tests/golden/<name>.png
// pixel for pixel, so any change to what a screen shows is seen as a
// picture to review.
//
// SHOWROOM_UPDATE_GOLDEN=1 in the environment writes the snapshots as the
// new golden pictures instead of comparing (look at them before committing).
// A failing comparison keeps the snapshot in the build folder's
// golden_failed/ for a side-by-side look.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/content.h"
#include "support/files.h"
#include "support/png_image.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

struct GoldenCase {
    const char* what;
    const char* golden;  // file name in tests/golden
    const char* args;    // program arguments besides the headless ones
    const char* script;  // input leading to the screen
};

// Keys that lead from the main menu (it opens on Models) to each screen.
const GoldenCase kCases[] = {
    {"main menu on Models", "main_menu_models", "", ""},
    {"main menu on Paint", "main_menu_paint", "", "key Right\n"},
    {"main menu on Profile", "main_menu_profile", "", "key Right\nkey Right\n"},
    {"main menu on Drive", "main_menu_drive", "", "key Left\nkey Left\nkey Left\n"},
    {"main menu on Survey", "main_menu_survey", "", "key Left\nkey Left\n"},
    {"main menu on Exit", "main_menu_exit", "", "key Left\n"},
    {"help over the main menu", "help_overlay", "", "key F1\n"},
    {"vehicle chooser", "chooser", "", "key Enter\n"},
    {"paint shop first page", "paint_shop_page1", "", "key Right\nkey Enter\n"},
    {"paint shop second page", "paint_shop_page2", "", "key Right\nkey Enter\nkey PgDn\n"},
    {"vehicle profile", "profile", "", "key Right\nkey Right\nkey Enter\n"},
    {"drive skill box", "drive_skill", "", "key Left\nkey Left\nkey Left\nkey Enter\nkey Space\n"},
    {"drive sound box", "drive_sound", "",
     "key Left\nkey Left\nkey Left\nkey Enter\nkey Space\nkey Enter\n"},
    {"drive vehicle box", "drive_vehicle", "",
     "key Left\nkey Left\nkey Left\nkey Enter\nkey Space\nkey Enter\nkey Enter\n"},
    // The finale's last brand, shown during its last timed wait.
    {"finale end", "finale_end", "-n1", "wait 9000\n"},
    {"closing ordering page", "closing_order", "", "key Esc\n"},
    {"closing notice page", "closing_notice", "", "key Esc\nkey x\n"},
    {"key test", "key_test", "--key-test", "key a\nkey Right\nmove 12 3\n"},
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.what;
}

bool updating() {
    const char* v = std::getenv("SHOWROOM_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

bool write_png(FILE* f, int width, int height, const std::vector<png_color>& palette,
               const std::vector<uint8_t>& pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the picture as an 8-bit indexed PNG (the screens never show more
// than 256 colours at once), which keeps the golden files small.
bool write_indexed_png(const std::string& path, const RgbImage& image) {
    std::map<uint32_t, uint8_t> index;
    std::vector<png_color> palette;
    std::vector<uint8_t> pixels(image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t c = image.pixels[i];
        auto found = index.find(c);
        if (found == index.end()) {
            if (palette.size() == 256) return false;
            found = index.emplace(c, static_cast<uint8_t>(palette.size())).first;
            palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                               static_cast<png_byte>(c)});
        }
        pixels[i] = found->second;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = write_png(f, image.width, image.height, palette, pixels);
    return std::fclose(f) == 0 && written;
}

std::string hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb);
    return text;
}

// Equal pictures, or where the first difference is.
::testing::AssertionResult same_picture(const fs::path& golden_path, const RgbImage& golden,
                                        const RgbImage& shot) {
    if (golden.width != shot.width || golden.height != shot.height) {
        return ::testing::AssertionFailure()
               << golden_path.string() << " is " << golden.width << "x" << golden.height
               << ", the snapshot " << shot.width << "x" << shot.height;
    }
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < shot.pixels.size(); ++i) {
        if (shot.pixels[i] != golden.pixels[i] && differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const int x = static_cast<int>(first % static_cast<size_t>(shot.width));
    const int y = static_cast<int>(first / static_cast<size_t>(shot.width));
    return ::testing::AssertionFailure()
           << golden_path.string() << ": first differing pixel (" << x << ", " << y << "): golden "
           << hex(golden.at(x, y)) << ", snapshot " << hex(shot.at(x, y)) << "; " << differing
           << " pixels differ";
}

class GoldenPictures : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPictures, SnapshotEqualsTheGoldenPicture) {
    const GoldenCase& c = GetParam();
    ScratchDir dir(ScratchDir::kKeepWorkingDir);
    ASSERT_TRUE(link_content(dir.path));
    ASSERT_TRUE(write_file(dir / "input.txt", std::string(c.script)));
    const RunResult r = run_built(
        "showroom", std::string("--headless --script input.txt --snapshot shot.png ") + c.args,
        dir.path);
    ASSERT_EQ(r.code, 124) << "the run should end waiting for input: " << r.err;
    const RgbImage shot = read_png((dir / "shot.png").string());
    ASSERT_FALSE(shot.empty()) << "no snapshot";

    const fs::path golden_path = fs::path(TEST_GOLDEN_DIR) / (std::string(c.golden) + ".png");
    if (updating()) {
        ASSERT_TRUE(write_indexed_png(golden_path.string(), shot)) << golden_path;
        std::printf("wrote %s\n", golden_path.c_str());
        return;
    }
    const RgbImage golden = read_png(golden_path.string());
    ASSERT_FALSE(golden.empty()) << "no golden picture " << golden_path.string()
                                 << ": run with SHOWROOM_UPDATE_GOLDEN=1 to make it";
    const ::testing::AssertionResult same = same_picture(golden_path, golden, shot);
    if (!same) {
        const fs::path kept = fs::path(SHOWROOM_BINARY_DIR) / "golden_failed";
        fs::create_directories(kept);
        fs::copy_file(dir / "shot.png", kept / (std::string(c.golden) + ".png"),
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(same) << " (the snapshot is kept in "
                      << (fs::path(SHOWROOM_BINARY_DIR) / "golden_failed").string() << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenPictures, ::testing::ValuesIn(kCases), NamedByWhat{});

}  // namespace
