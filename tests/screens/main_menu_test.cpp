// The main menu over the demo content: keys, clicks, wrap-arounds and the
// help overlay.
#include <cstdio>

#include "content_fixture.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "pictures/clip.h"
#include "screens/main_menu.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "snapshots.h"
#include "support/case_names.h"

namespace {

using test_support::pixels_changed;
using test_support::read_png;
using test_support::RgbImage;

// The keys the state machine accepts for the main menu before it runs it.
void accept_menu_row() {
    clear_key_set();
    for (uint16_t k : {0, 1, 2, 3, 4, 5, 27})
        accept_key(k);
}

struct MenuCase {
    const char* what;
    int16_t start_item;
    int16_t previous_result;
    int16_t menu_position;
    const char* keys;
    int16_t result;
};

const MenuCase kMenuCases[] = {
    {"Enter chooses the item shown", 2, 0, 0, "key Enter\n", 2},
    {"Right moves on", 0, 0, 0, "key Right\nkey Right\nkey Enter\n", 2},
    {"Right on the last item wraps to the first", 5, 0, 0, "key Right\nkey Enter\n", 0},
    {"Left on the first item wraps to the last", 0, 0, 0, "key Left\nkey Enter\n", 5},
    {"Esc chooses the closing item", 1, 0, 0, "key Esc\n", 5},
    {"refused keys change nothing", 3, 0, 0, "key x\nkey Up\nkey Enter\n", 3},
    {"from the finale the launch block's position is highlighted", 0, 32, 3, "key Enter\n", 3},
    {"a position outside the items keeps the selection", 1, 32, 9, "key Enter\n", 1},
    {"from elsewhere the position is not taken", 0, 27, 3, "key Enter\n", 0},
};

class MainMenuKeys : public ContentTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MainMenuKeys, ReturnsTheChosenItem) {
    const MenuCase& c = GetParam();
    g_menu_item = c.start_item;
    g_run.menu_position = c.menu_position;
    accept_menu_row();
    script(c.keys);
    EXPECT_EQ(main_menu(c.previous_result), c.result);
    EXPECT_EQ(g_menu_item, c.result);  // the menu reopens on it
    EXPECT_EQ(headless_pending_commands(), 0);
}

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuKeys, ::testing::ValuesIn(kMenuCases),
                         test_support::NamedByWhat{});

// The centre of a button, from its highlighted picture's header.
std::pair<int, int> button_centre(int item) {
    const std::string name = "basehi" + std::to_string(item + 1) + ".ecl";
    Clip256* clip = clip256_load(name.c_str());
    EXPECT_NE(clip, nullptr);
    if (!clip) return {0, 0};
    std::pair<int, int> centre{clip->hdr.x + clip->hdr.width / 2,
                               clip->hdr.y + clip->hdr.height / 2};
    clip256_free(clip);
    return centre;
}

class MainMenu : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        if (HasFatalFailure()) return;
        accept_menu_row();
    }
};

TEST_F(MainMenu, AClickOnAButtonChoosesIt) {
    for (int item : {0, 4, 5}) {
        g_menu_item = 1;
        auto [x, y] = button_centre(item);
        script("click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        EXPECT_EQ(main_menu(0), item) << "button " << item;
        // The buttons' rectangles come from their pictures.
        EXPECT_EQ(region_at(static_cast<int16_t>(x), static_cast<int16_t>(y)),
                  item == 5 ? 27 : 193 + item);
    }
}

TEST_F(MainMenu, ClickOutsideTheButtonsIsRefused) {
    g_menu_item = 2;
    script("click 160 10\nkey Enter\n");
    EXPECT_EQ(main_menu(0), 2);
}

TEST_F(MainMenu, SpaceStepsThroughTheVehiclesAndWrapsToTheFirst) {
    const int count = vehicle_count();
    ASSERT_GT(count, 1);
    g_run.vehicle_number = static_cast<int16_t>(count - 2);
    script("key Space\nkey Space\nsnap first.png\nkey Enter\n");
    main_menu(27);
    EXPECT_EQ(g_run.vehicle_number, 0);
}

TEST_F(MainMenu, SpaceShowsTheNextVehiclesPictureAndKeepsTheBar) {
    g_menu_item = 2;
    g_run.vehicle_number = 3;
    script("snap before.png\nkey Space\nsnap after.png\nkey Enter\n");
    EXPECT_EQ(main_menu(27), 2);
    EXPECT_EQ(g_run.vehicle_number, 4);
    const RgbImage before = read_png(dir_.file("before.png"));
    const RgbImage after = read_png(dir_.file("after.png"));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    // The top of the screen shows each vehicle's picture in its own colours.
    const auto top3 = snapshots::load_picture("top03.ecl");
    const auto top4 = snapshots::load_picture("top04.ecl");
    ASSERT_TRUE(top3 && top4);
    EXPECT_TRUE(snapshots::shows(before, *top3, *top3));
    EXPECT_TRUE(snapshots::shows(after, *top4, *top4));
    // The button bar below it, with the same item highlighted, is drawn
    // alike for both.
    const int bar = top4->hdr.y + top4->hdr.height;
    ASSERT_LT(bar, 200);
    EXPECT_EQ(pixels_changed(before, after, 0, bar, 320, 200), 0);

    // The same screen as the menu opened on that vehicle.
    g_menu_item = 2;
    script("snap opened.png\nkey Enter\n");
    EXPECT_EQ(main_menu(27), 2);
    const RgbImage opened = read_png(dir_.file("opened.png"));
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(pixels_changed(after, opened, 0, 0, 320, 200), 0);
}

TEST_F(MainMenu, HelpOverlayCoversItsPanelOnlyAndRestoresTheScreenExactly) {
    g_menu_item = 4;
    script("snap before.png\nkey F1\nsnap help.png\nkey z\nsnap after.png\nkey Enter\n");
    // F1 does not end the menu; the same item is still highlighted after it.
    EXPECT_EQ(main_menu(27), 4);
    const RgbImage before = read_png(dir_.file("before.png"));
    const RgbImage help = read_png(dir_.file("help.png"));
    const RgbImage after = read_png(dir_.file("after.png"));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(help.empty());
    ASSERT_FALSE(after.empty());
    // The help panel spans (5, 3) to (315, 191): a light edge at the top
    // left, a dark one at the bottom right, the panel's face with the help
    // text on it; nothing outside it changes.
    constexpr int kLeft = 5, kTop = 3, kRight = 315, kBottom = 191;
    int outside_changed = 0;
    int text = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool in = x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
            if (!in) outside_changed += help.at(x, y) != before.at(x, y);
            if (in) text += help.at(x, y) == snapshots::dac_rgb(kColourText);
        }
    }
    EXPECT_EQ(outside_changed, 0);
    EXPECT_EQ(help.at(kLeft, kTop), snapshots::dac_rgb(kColourLight));
    EXPECT_EQ(help.at(kRight, kBottom), snapshots::dac_rgb(kColourDark));
    EXPECT_EQ(help.at(kRight - 4, (kTop + kBottom) / 2), snapshots::dac_rgb(kColourPanel));
    EXPECT_GT(text, 2000) << "the help's text";
    EXPECT_EQ(pixels_changed(before, after, 0, 0, 320, 200), 0);
}

}  // namespace
