// The paint shop over the demo content: the colour mix in the body's band of
// the DAC, both pages of swatches, clicks, the swatch frames and leaving.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "display/display_modes.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "pictures/clip.h"
#include "pictures/transitions.h"
#include "screens/paint_shop.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "snapshots.h"
#include "support/case_names.h"

namespace {

using test_support::pixels_changed;
using test_support::read_png;
using test_support::RgbImage;

constexpr int kBandFirst = 160;
constexpr int kBandEntries = 68;

// As the state machine leaves things for the paint shop: the menu before it has
// set the 256-colour display, the row's keys are accepted.
void accept_paint_row() {
    set_display_kind(kDisplayVga256);
    clear_key_set();
    accept_key(27);
}

// The first vehicle whose model line offers a number of colours that
// satisfies `fits`, or -1.
int vehicle_where(const std::function<bool(int)>& fits) {
    for (int v = 0; v < vehicle_count(); ++v) {
        char** names = nullptr;
        int n = 0;
        ColourMix* mixes = colour_mixes(v, &names, &n);
        free_string_list(names, n);
        free_colour_mixes(mixes);
        if (mixes && fits(n)) return v;
    }
    return -1;
}

struct Mixes {
    std::vector<ColourMix> mixes;
    int count() const { return static_cast<int>(mixes.size()); }
};

Mixes mixes_of(int vehicle) {
    char** names = nullptr;
    int n = 0;
    ColourMix* mixes = colour_mixes(vehicle, &names, &n);
    Mixes m;
    if (mixes) m.mixes.assign(mixes, mixes + n);
    free_string_list(names, n);
    free_colour_mixes(mixes);
    return m;
}

// The DAC's band holds mix `colour`, and every other entry the palette of
// `clip_name`.
void expect_dac(const Mixes& m, int colour, const char* clip_name) {
    ASSERT_GE(colour, 0);
    ASSERT_LT(colour, m.count());
    for (int k = 0; k < kBandEntries; ++k) {
        const DacEntry d = vga_dac(kBandFirst + k);
        const auto& level = m.mixes[colour].level[k];
        ASSERT_EQ(d.r, level[0] & 0x3F) << "entry " << kBandFirst + k << " colour " << colour;
        ASSERT_EQ(d.g, level[1] & 0x3F) << "entry " << kBandFirst + k;
        ASSERT_EQ(d.b, level[2] & 0x3F) << "entry " << kBandFirst + k;
    }
    Clip256* clip = clip256_load(clip_name);
    ASSERT_NE(clip, nullptr) << clip_name;
    for (int i = 0; i < 256; ++i) {
        if (i >= kBandFirst && i < kBandFirst + kBandEntries) continue;
        const DacEntry d = vga_dac(i);
        ASSERT_EQ(d.r, clip->palette[i][0] & 0x3F) << "entry " << i << " of " << clip_name;
        ASSERT_EQ(d.g, clip->palette[i][1] & 0x3F) << "entry " << i;
        ASSERT_EQ(d.b, clip->palette[i][2] & 0x3F) << "entry " << i;
    }
    clip256_free(clip);
}

std::string numbered(const char* format, int vehicle) {
    char name[32];
    std::snprintf(name, sizeof name, format, vehicle);
    return name;
}

// Centre of swatch i (0-19) and of the two buttons, as script clicks.
std::string click_swatch(int i) {
    const int x = 9 + 25 * (i % 10) + 12;
    const int y = i < 10 ? 159 : 181;
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
const char* const kClickReturn = "click 288 181\n";
const char* const kClickPage = "click 288 156\n";

struct PaintCase {
    const char* what;
    bool two_pages;
    std::string keys;  // Esc is added at the end
    int colour;        // negative: counted back from the number of colours
    bool second_bar;   // the second bar's palette is loaded
};

const PaintCase kPaintCases[] = {
    {"the first colour at once", false, "", 0, false},
    {"Right steps on", false, "key Right\nkey Right\n", 2, false},
    {"Left from the first swatch wraps to the last", false, "key Left\n", -1, false},
    {"Right from the last swatch wraps to the first", false, "key Left\nkey Right\n", 0, false},
    {"PgDn without a second page is refused", false, "key PgDn\nkey Right\n", 1, false},
    {"no page button on a single page", false, std::string(kClickPage) + "key Right\n", 1, false},
    {"a click on a swatch", false, click_swatch(3), 3, false},
    {"a click on the second row", false, click_swatch(10) + "key Left\n", 9, false},
    {"Left on the first page wraps to swatch 19", true, "key Left\n", 19, false},
    {"PgDn shows colour 20", true, "key PgDn\n", 20, true},
    {"the page button turns the page", true, kClickPage, 20, true},
    {"Left on the second page wraps to its last", true, "key PgDn\nkey Left\n", -1, true},
    {"a click on a swatch of the second page", true, "key PgDn\n" + click_swatch(1), 21, true},
    {"a second PgDn is refused", true, "key PgDn\nkey PgDn\nkey Right\n", 21, true},
    {"PgUp returns to colour 0", true, "key PgDn\nkey Right\nkey PgUp\n", 0, false},
    {"the page button turns back", true, std::string(kClickPage) + kClickPage, 0, false},
};

class PaintShopKeys : public ContentTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintShopKeys, LoadsTheColourIntoTheBodyBand) {
    const PaintCase& c = GetParam();
    const int vehicle = c.two_pages ? vehicle_where([](int n) { return n > 20 && n < 40; })
                                    : vehicle_where([](int n) { return n >= 11 && n <= 20; });
    ASSERT_GE(vehicle, 0) << "no such model line in the demo content";
    g_run.vehicle_number = static_cast<int16_t>(vehicle);
    const Mixes m = mixes_of(vehicle);
    accept_paint_row();
    script(c.keys + "key Esc\n");
    EXPECT_EQ(paint_shop(1), 27);
    EXPECT_EQ(headless_pending_commands(), 0);
    EXPECT_EQ(g_run.vehicle_number, vehicle);  // the screen changes no vehicle
    const int colour = c.colour < 0 ? m.count() + c.colour : c.colour;
    const std::string picture =
        numbered(c.second_bar ? "colrb2%02d.ecl" : "colrt%02d.ecl", vehicle);
    expect_dac(m, colour, picture.c_str());
}

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintShopKeys, ::testing::ValuesIn(kPaintCases),
                         test_support::NamedByWhat{});

class PaintShop : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        if (HasFatalFailure()) return;
        accept_paint_row();
    }
};

TEST_F(PaintShop, WrapsOnTheShortSecondPage) {
    const int vehicle = vehicle_where([](int n) { return n > 20 && n < 40; });
    ASSERT_GE(vehicle, 0);
    g_run.vehicle_number = static_cast<int16_t>(vehicle);
    const Mixes m = mixes_of(vehicle);
    const int items = m.count() - 20;
    std::string keys = "key PgDn\n";
    for (int i = 0; i < items; ++i)
        keys += "key Right\n";
    script(keys + "key Esc\n");
    EXPECT_EQ(paint_shop(1), 27);
    expect_dac(m, 20, numbered("colrb2%02d.ecl", vehicle).c_str());
}

TEST_F(PaintShop, ReturnButtonAndPageButtonRegions) {
    const int vehicle = vehicle_where([](int n) { return n > 20 && n < 40; });
    ASSERT_GE(vehicle, 0);
    g_run.vehicle_number = static_cast<int16_t>(vehicle);
    script(std::string(kClickPage) + kClickReturn);
    EXPECT_EQ(paint_shop(1), 27);
    EXPECT_EQ(headless_pending_commands(), 0);
    // On the second page the swatches past its colours are no regions; the
    // page button gives PgUp.
    const int items = mixes_of(vehicle).count() - 20;
    EXPECT_EQ(region_at(9 + 12, 159), 193);
    auto swatch_region = [](int i) {
        return region_at(static_cast<int16_t>(9 + 25 * (i % 10) + 12),
                         static_cast<int16_t>(i < 10 ? 159 : 181));
    };
    EXPECT_EQ(swatch_region(items - 1), 192 + items);
    EXPECT_EQ(swatch_region(items), 0);  // the first swatch without a colour
    EXPECT_EQ(region_at(288, 156), 174);
    EXPECT_EQ(region_at(288, 181), 27);
}

TEST_F(PaintShop, SwatchFramesAreRestoredExactly) {
    const int vehicle = vehicle_where([](int n) { return n >= 11 && n <= 20; });
    ASSERT_GE(vehicle, 0);
    g_run.vehicle_number = static_cast<int16_t>(vehicle);
    script("key Right\nkey Left\nsnap by_keys.png\n" + click_swatch(3) + "snap third.png\n" +
           click_swatch(0) + "snap by_clicks.png\nkey Esc\n");
    EXPECT_EQ(paint_shop(1), 27);
    const RgbImage by_keys = read_png(dir_.file("by_keys.png"));
    const RgbImage third = read_png(dir_.file("third.png"));
    const RgbImage by_clicks = read_png(dir_.file("by_clicks.png"));
    ASSERT_FALSE(by_keys.empty());
    ASSERT_FALSE(third.empty());
    ASSERT_FALSE(by_clicks.empty());
    // The selected frame is a border two pixels wide in the frame colour
    // round the swatch's 25 x 21 cell; the normal frame is bevelled.
    const uint32_t frame = snapshots::dac_rgb(kColourFrame);
    auto selected = [&](const RgbImage& shot, int swatch) {
        const int x0 = 9 + 25 * (swatch % 10);
        const int y0 = swatch < 10 ? 149 : 170;
        for (int d = 0; d <= 1; ++d) {
            for (int i = 0; i <= 24; ++i) {
                if (shot.at(x0 + i, y0 + d) != frame || shot.at(x0 + i, y0 + 20 - d) != frame) {
                    return false;
                }
            }
            for (int j = 0; j <= 20; ++j) {
                if (shot.at(x0 + d, y0 + j) != frame || shot.at(x0 + 24 - d, y0 + j) != frame) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(selected(by_keys, 0));
    EXPECT_FALSE(selected(by_keys, 3));
    EXPECT_TRUE(selected(third, 3));
    EXPECT_FALSE(selected(third, 0));
    // Only the two swatches' frames changed between them.
    int elsewhere = 0;
    for (int y = 140; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool frame_row = y >= 149 && y <= 169;
            const bool in_frames = frame_row && ((x >= 9 && x <= 33) || (x >= 84 && x <= 108));
            elsewhere += !in_frames && by_keys.at(x, y) != third.at(x, y);
        }
    }
    EXPECT_EQ(elsewhere, 0);
    // Back on swatch 0 the swatch bar (below the name bar, which keeps the
    // lower part of longer names it does not clear) is the same whichever
    // swatches were visited: the normal frame puts back the bar's own pixels.
    EXPECT_EQ(pixels_changed(by_keys, by_clicks, 0, 140, 320, 200), 0);
    // Leaving wipes the screen to colour 0.
    for (uint8_t p : vga_linear())
        ASSERT_EQ(p, 0);
}

TEST_F(PaintShop, FramePixels) {
    set_display_kind(4);
    const int vehicle = vehicle_where([](int n) { return n >= 1; });
    ASSERT_GE(vehicle, 0);
    Clip256* bar = clip256_load(numbered("colrb1%02d.ecl", vehicle).c_str());
    ASSERT_NE(bar, nullptr);
    clip256_show(bar, 0, 9);
    clip256_free(bar);
    const std::vector<uint8_t> before(vga_linear().begin(), vga_linear().end());
    const int swatch = 14;  // second row, fifth column
    const int x0 = 9 + 25 * 4;
    const int y0 = 170;
    auto at = [&](int dx, int dy) { return vga_linear()[(y0 + dy) * 320 + x0 + dx]; };
    auto was = [&](int dx, int dy) { return before[(y0 + dy) * 320 + x0 + dx]; };

    draw_selected_frame(swatch);
    for (int dy = 0; dy <= 20; ++dy) {
        for (int dx = 0; dx <= 24; ++dx) {
            const bool border = dy <= 1 || dy >= 19 || dx <= 1 || dx >= 23;
            ASSERT_EQ(at(dx, dy), border ? 241 : was(dx, dy)) << dx << "," << dy;
        }
    }
    draw_normal_frame(swatch);
    struct Pixel {
        int dx, dy, colour;
    };
    const Pixel kNormal[] = {
        {0, 0, 234},   {23, 0, 234}, {24, 0, 244},  {0, 10, 234}, {1, 1, 229},
        {2, 1, 228},   {22, 1, 228}, {23, 1, 229},  {1, 2, 229},  {1, 3, 230},
        {23, 14, 235}, {1, 15, 236}, {23, 16, 237}, {1, 18, 237}, {12, 19, 237},
        {24, 1, 0},    {24, 19, 0},  {0, 20, 244},  {1, 20, 0},   {24, 20, 0},
    };
    for (const Pixel& p : kNormal)
        EXPECT_EQ(at(p.dx, p.dy), p.colour) << p.dx << "," << p.dy;
    // Only the frame changed: the inside and every other pixel are the bar's.
    for (int i = 0; i < 64000; ++i) {
        const int dx = i % 320 - x0;
        const int dy = i / 320 - y0;
        const bool frame = dx >= 0 && dx <= 24 && dy >= 0 && dy <= 20 &&
                           (dy <= 1 || dy >= 19 || dx <= 1 || dx >= 23);
        if (!frame) {
            ASSERT_EQ(vga_linear()[i], before[i]) << "pixel " << i;
        }
    }
}

}  // namespace
