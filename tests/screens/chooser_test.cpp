// The vehicle chooser and the choice box over the demo content: scrolling,
// paging, clicks on rows, arrows and the button, and the marked row.
#include <functional>
#include <ostream>
#include <string>

#include "content_fixture.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "list_box_helpers.h"
#include "screens/chooser.h"
#include "screens/list_box.h"
#include "screens/run_state.h"
#include "support/case_names.h"

namespace {

using namespace list_box_test;

constexpr int kX = 90, kY = 40, kW = 140, kH = 120, kRows = 12;

// The keys the state machine accepts for the chooser before it runs it.
// The chooser is entered from the main menu.
void accept_chooser_row() {
    leave_main_menu();
    clear_key_set();
    for (uint16_t k : {9, 27})
        accept_key(k);
}

struct ChooserCase {
    const char* what;
    std::string keys;
    int chosen;  // expected vehicle number
};

const std::string kDown = "key Down\n", kUp = "key Up\n", kPgDn = "key PgDn\n",
                  kPgUp = "key PgUp\n", kEnter = "key Enter\n";

// The demo list holds 26 vehicles, 12 rows of them in the box: the rows
// show vehicles top ... top + 11, and the chosen one is top + the marked row.
constexpr int kDemoVehicles = 26;

const ChooserCase kCases[] = {
    {"Enter at once takes the first entry, not the current vehicle", kEnter, 0},
    {"Down moves the mark", repeat(kDown, 3) + kEnter, 3},
    {"Up on the first row of the list does nothing", kUp + kEnter, 0},
    {"refused keys change nothing", "key x\nkey Right\n" + kDown + kEnter, 1},
    {"Down on the last row scrolls by one", repeat(kDown, 13) + kEnter, 13},
    {"Up on the first row scrolls back", repeat(kDown, 13) + repeat(kUp, 12) + kEnter, 1},
    {"Down stops with the last vehicle on the last row", repeat(kDown, 29) + kEnter, 25},
    // Top 0, row 2: PgDn shows the next twelve (top 12), the row kept.
    {"PgDn moves a page and keeps the row", repeat(kDown, 2) + kPgDn + kEnter, 14},
    // From top 12 a whole page would pass the end: top 14 puts the last
    // vehicle on row 11, the row still kept.
    {"PgDn near the end puts the last vehicle on row 11 and keeps the row",
     repeat(kDown, 2) + repeat(kPgDn, 2) + kEnter, 16},
    {"a further PgDn moves the mark to row 11", repeat(kDown, 2) + repeat(kPgDn, 3) + kEnter, 25},
    {"PgUp with top 5 goes to the top and keeps the row", repeat(kDown, 16) + kPgUp + kEnter, 11},
    {"a second PgUp moves the mark to row 0", repeat(kDown, 16) + kPgUp + kPgUp + kEnter, 0},
    {"PgUp with top 14 goes back one page", repeat(kDown, 25) + kPgUp + kEnter, 13},
};

void PrintTo(const ChooserCase& c, std::ostream* os) {
    *os << c.what;
}

class ChooserKeys : public ContentTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserKeys, ChoosesTheMarkedVehicle) {
    const ChooserCase& c = GetParam();
    ASSERT_EQ(vehicle_count(), kDemoVehicles);
    g_run.vehicle_number = 5;
    accept_chooser_row();
    script(c.keys);
    EXPECT_EQ(vehicle_chooser(2), 9);
    EXPECT_EQ(g_run.vehicle_number, c.chosen);
    EXPECT_EQ(headless_pending_commands(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooserKeys, ::testing::ValuesIn(kCases),
                         test_support::NamedByWhat{});

class Chooser : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        if (HasFatalFailure()) return;
        accept_chooser_row();
        g_run.vehicle_number = 7;
    }
};

TEST_F(Chooser, EscLeavesTheVehicleAsItWas) {
    script(repeat(kDown, 4) + "key Esc\n");
    EXPECT_EQ(vehicle_chooser(2), 27);
    EXPECT_EQ(g_run.vehicle_number, 7);
}

TEST_F(Chooser, ClicksOnRowsArrowsAndButton) {
    struct {
        const char* what;
        std::function<std::string()> script;  // built once the font is set
        int16_t result;
        int16_t vehicle;
    } cases[] = {
        {"a row is chosen at once", [] { return click_row(kX, kY, kW, 4); }, 9, 4},
        {"a row of a scrolled list", [] { return repeat(kDown, 13) + click_row(kX, kY, kW, 4); }, 9,
         6},
        {"the down arrow acts as Down",
         [] { return repeat(click_down_arrow(kX, kY, kW, kH), 2) + kEnter; }, 9, 2},
        {"the up arrow acts as Up",
         [] { return repeat(kDown, 3) + click_up_arrow(kX, kY, kW) + kEnter; }, 9, 2},
        {"the button acts as Esc", [] { return kDown + click_button(kX, kY, kW, kRows); }, 27, 7},
        {"a click outside the box is refused", [] { return "click 10 10\n" + kEnter; }, 9, 0},
    };
    for (const auto& c : cases) {
        g_run.vehicle_number = 7;
        accept_chooser_row();
        script(c.script());
        EXPECT_EQ(vehicle_chooser(2), c.result) << c.what;
        EXPECT_EQ(g_run.vehicle_number, c.vehicle) << c.what;
        EXPECT_EQ(headless_pending_commands(), 0) << c.what;
    }
}

TEST_F(Chooser, RegistersRowsArrowsAndButtonInOrder) {
    script("key Esc\n");
    vehicle_chooser(2);
    const auto regions = hot_regions();
    ASSERT_EQ(regions.size(), static_cast<std::size_t>(kRows + 3));
    for (int k = 0; k < kRows; ++k) {
        EXPECT_EQ(regions[k].key, 193 + k);
        EXPECT_EQ(regions[k].x1, kX + 10);
        EXPECT_EQ(regions[k].y1, kY + 10 + k * pitch());
        EXPECT_EQ(regions[k].x2, kX + kW - 20);
    }
    EXPECT_EQ(regions[kRows].key, 172);
    EXPECT_EQ(regions[kRows + 1].key, 173);
    EXPECT_EQ(regions[kRows + 2].key, 27);
    EXPECT_EQ(regions[kRows + 1].y2, kY + kH - 10);
}

TEST_F(Chooser, OnlyTheMarkedRowIsHighlighted) {
    struct {
        std::string keys;
        int row;
    } cases[] = {
        {"", 0},
        {repeat(kDown, 3), 3},
        {repeat(kDown, 3) + kUp, 2},
        {repeat(kDown, 14), 11},          // scrolled: the mark stays on the last row
        {repeat(kDown, 14) + kPgUp, 11},  // to the top, row kept
    };
    for (const auto& c : cases) {
        accept_chooser_row();
        script(c.keys + "key Esc\n");
        vehicle_chooser(2);
        EXPECT_EQ(marked_row(kX, kY, kW, kRows), c.row) << c.keys;
        // Marking recolours only the face: the row's text is still there.
        EXPECT_GT(bar_pixels(kX, kY, kW, c.row, 255), 0) << c.keys;
    }
}

TEST_F(Chooser, ScrollingByOneShiftsTheRowsUp) {
    script("key Esc\n");
    vehicle_chooser(2);
    std::vector<std::vector<bool>> before;
    for (int k = 0; k < kRows; ++k)
        before.push_back(row_text(kX, kY, kW, k));
    accept_chooser_row();
    script(repeat(kDown, 12) + "key Esc\n");
    vehicle_chooser(2);
    for (int k = 0; k + 1 < kRows; ++k) {
        EXPECT_EQ(row_text(kX, kY, kW, k), before[k + 1]) << "row " << k;
    }
    EXPECT_NE(row_text(kX, kY, kW, kRows - 1), before[kRows - 1]);
}

// The choice box on a list of its own: it wraps at both ends.
TEST_F(Chooser, ChoiceBoxWrapsAndAnswersClicks) {
    const char* const items[] = {"First", "Second", "Third"};
    constexpr int x = 90, y = 80, w = 140, h = 50;
    struct {
        const char* what;
        std::function<std::string()> script;
        int16_t result;
    } cases[] = {
        {"Enter takes the first row", [] { return kEnter; }, 0},
        {"Up on the first row marks the last", [] { return kUp + kEnter; }, 2},
        {"Down on the last row marks the first", [] { return repeat(kDown, 3) + kEnter; }, 0},
        {"Down then Up", [] { return kDown + kDown + kUp + kEnter; }, 1},
        {"Esc", [] { return kDown + "key Esc\n"; }, 27},
        {"a click on a row chooses it at once", [] { return click_row(x, y, w, 2); }, 2},
        {"the up arrow acts as Up", [] { return click_up_arrow(x, y, w) + kEnter; }, 2},
        {"the button acts as Esc", [] { return click_button(x, y, w, 3); }, 27},
        {"refused keys are ignored", [] { return "key PgDn\nkey a\n" + kDown + kEnter; }, 1},
    };
    for (const auto& c : cases) {
        accept_chooser_row();
        script(c.script());
        EXPECT_EQ(choice_box(items, 3, x, y, w, h, "Pick"), c.result) << c.what;
        EXPECT_EQ(headless_pending_commands(), 0) << c.what;
    }
}

}  // namespace
