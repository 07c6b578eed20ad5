#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/key_set.h"
#include "platform/headless/headless.h"
#include "screens/main_menu.h"
#include "screens/run_state.h"
#include "shell/screens_table.h"
#include "shell/startup.h"
#include "support/content.h"
#include "support/pc_reset.h"
#include "support/scratch_dir.h"

namespace {

TEST(ScreensTable, NextScreenFollowsTheTransitionRows) {
    struct {
        int16_t screen, result, next;
    } cases[] = {
        {1, 32, 2},
        {1, 27, 24},
        {1, 0, 0},
        {1, 13, -1},
        {2, 0, 3},
        {2, 1, 4},
        {2, 2, 5},
        {2, 3, 6},
        {2, 4, 8},
        {2, 5, 24},
        {2, 27, 24},
        {2, 6, -1},
        {3, 9, 2},
        {3, 27, 2},
        {4, 27, 2},
        {5, 27, 2},
        {6, 3, 0},
        {6, 27, 2},
        {7, 27, 2},
        {8, 175, 9},
        {8, 27, 7},
        {9, 175, 10},
        {10, 174, 9},
        {10, 175, 11},
        {10, 13, 11},
        {10, 27, 7},
        {20, 175, 22},
        {21, 175, 22},
        {21, 174, 20},
        {22, 174, 20},
        {22, 13, 23},
        // the question pages: back, forward with PgDn or Enter, out with Esc
        {11, 174, 10},
        {11, 175, 12},
        {11, 13, 12},
        {11, 27, 7},
        {15, 174, 14},
        {15, 175, 16},
        {15, 13, 16},
        {15, 27, 7},
        {19, 174, 18},
        {19, 175, 20},
        {19, 13, 20},
        {19, 27, 7},
        {23, 174, 22},
        {23, 175, -1},
        {24, 32, 1},
        {24, 27, 0},
        // results compare by their low 8 bits
        {24, 256 + 27, 0},
        {2, 256 + 3, 6},
        // screens outside the table
        {-1, 27, -1},
        {25, 27, -1},
        {0, 5, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(next_screen(c.screen, c.result), c.next)
            << "screen " << c.screen << " result " << c.result;
    }
    // No row leads to screen 21.
    for (int16_t s = 0; s < kScreenCount; ++s) {
        for (const Transition& t : kScreenTransitions[s])
            EXPECT_NE(t.next, 21) << s;
    }
}

// A run recorded by the test handlers: screen, argument, keys accepted.
struct Visit {
    int16_t screen;
    int16_t argument;
    bool operator==(const Visit&) const = default;
};
std::vector<Visit> g_visits;
std::vector<int16_t> g_results;  // what the handlers return, in order

int16_t next_result() {
    const int16_t r = g_results.front();
    g_results.erase(g_results.begin());
    return r;
}

template <int16_t Screen>
int16_t handler(int16_t argument) {
    g_visits.push_back({Screen, argument});
    return next_result();
}

HandlerTable test_handlers() {
    HandlerTable t{};
    t[1] = handler<1>;
    t[2] = handler<2>;
    t[6] = handler<6>;
    t[10] = handler<10>;
    t[21] = handler<21>;
    t[22] = handler<22>;
    t[24] = handler<24>;
    return t;
}

TEST(ScreensTable, RunsFromScreenToScreenUntilScreenZero) {
    struct {
        int16_t start;
        std::vector<int16_t> results;
        std::vector<Visit> visits;
        int16_t result;
    } cases[] = {
        // main menu item 3, drive set-up completed
        {2, {3, 3}, {{2, 0}, {6, 3}}, 3},
        // main menu left with its item 5, Esc on the closing screen
        {2, {5, 27}, {{2, 0}, {24, 5}}, 27},
        // closing screen, space: finale, then the main menu with argument 32
        {24, {32, 32, 5, 27}, {{24, 0}, {1, 32}, {2, 32}, {24, 5}}, 27},
        // question 1 reached only as a start screen; PgDn leads to question 13
        {21, {175, 0}, {{21, 0}, {22, 175}}, 0},
        // a result no pair matches
        {2, {99}, {{2, 0}}, -1},
        // result 0 on a row with unused pairs ends the machine with 0
        {24, {0}, {{24, 0}}, 0},
        // no handler at the start, or outside the table
        {0, {}, {}, -1},
        {25, {}, {}, -1},
        {-3, {}, {}, -1},
        {3, {}, {}, -1},
    };
    for (const auto& c : cases) {
        g_visits.clear();
        g_results = c.results;
        g_results.push_back(0);  // a screen the case did not plan for ends the run
        EXPECT_EQ(run_screens_with(test_handlers(), c.start), c.result) << "start " << c.start;
        EXPECT_EQ(g_visits, c.visits) << "start " << c.start;
    }
}

TEST(ScreensTable, KeySetHoldsTheRowsKeysWhenAHandlerRuns) {
    HandlerTable t{};
    static bool checked = false;
    t[24] = [](int16_t) -> int16_t {
        EXPECT_EQ(key_accepted(32), 1);
        EXPECT_EQ(key_accepted(27), 1);
        EXPECT_EQ(key_accepted('y'), 0);  // accepted before the screen, cleared
        checked = true;
        return 27;
    };
    clear_key_set();
    accept_key('y');
    EXPECT_EQ(run_screens_with(t, 24), 27);
    EXPECT_TRUE(checked);
}

// The program's own handlers and transitions on the demo content, started
// up as the program starts: the main menu leads to the screens and back.
class ProgramScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        ASSERT_TRUE(test_support::link_content(dir_.path));
        startup_sequence();
    }
    void TearDown() override {
        shutdown_sequence();
        test_support::reset_pc();
    }
    test_support::ScratchDir dir_;
};

struct ProgramCase {
    const char* what;
    const char* keys;
    int16_t result;
    int16_t vehicle;
};

TEST_F(ProgramScreens, TheProgramsTableLeadsThroughTheScreens) {
    const ProgramCase cases[] = {
        // Esc on the menu chooses its closing item; Esc turns the ordering
        // page and ends on the notice page.
        {"closing", "key Esc\nkey Esc\nkey Esc\n", 27, 19},
        // The chooser (item 0) takes the second vehicle and returns to the
        // menu, which reopens on its item.
        {"chooser and back", "key Enter\nkey Down\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n", 27, 1},
        // A completed drive set-up (item 3) ends the screens with its result.
        {"drive set-up",
         "key Right\nkey Right\nkey Right\nkey Enter\nkey Space\nkey Enter\n"
         "key Enter\nkey Enter\n",
         3, 19},
    };
    for (const ProgramCase& c : cases) {
        run_state_reset();
        main_menu_reset();
        std::string error;
        ASSERT_TRUE(headless_load_script_text(c.keys, &error)) << error;
        EXPECT_EQ(run_screens(2), c.result) << c.what;
        EXPECT_EQ(headless_pending_commands(), 0) << c.what;
        EXPECT_EQ(g_run.vehicle_number, c.vehicle) << c.what;
    }
}

}  // namespace
