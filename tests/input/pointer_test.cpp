/*
 * Checks the pointer layer over the software mouse driver. start_mouse returns 1 with a driver and
 * -1 without one, and without one the other calls report nothing. read_pointer returns the button
 * state and writes the position, converted from driver units to the current display's units.
 * set_pointer_limits sets the driver's range from the recorded display kind, so the kind must be
 * set before it is called.
 */
#include <gtest/gtest.h>

#include "input/pointer.h"
#include "pc_fixture.h"

namespace {

class PointerTest : public PcTest {};

TEST_F(PointerTest, WithoutDriverNothingIsReported) {
    mouse_set_installed(false);
    EXPECT_EQ(start_mouse(), -1);
    EXPECT_EQ(mouse_present(), 0);
    mouse_buttons(1);
    int16_t x = 7;
    int16_t y = 7;
    // mouse_buttons(1) sets a button in the driver, yet read_pointer returns 0 because no driver
    // was found.
    EXPECT_EQ(read_pointer(x, y), 0);
    show_pointer();
    EXPECT_EQ(pointer_visibility(), -1);
    EXPECT_FALSE(mouse_state().visible);
}

TEST_F(PointerTest, VisibilityCounterNeverRisesAboveZero) {
    ASSERT_EQ(start_mouse(), 1);
    EXPECT_EQ(pointer_visibility(), -1);
    show_pointer();
    EXPECT_EQ(pointer_visibility(), 0);
    EXPECT_TRUE(mouse_state().visible);
    // A second show leaves the counter at 0, while hides keep counting down, so after two hides a
    // single show only brings it back to -1.
    show_pointer();
    EXPECT_EQ(pointer_visibility(), 0);
    hide_pointer();
    hide_pointer();
    EXPECT_EQ(pointer_visibility(), -2);
    show_pointer();
    EXPECT_EQ(pointer_visibility(), -1);
}

TEST_F(PointerTest, PositionInTheCurrentDisplaysUnits) {
    struct {
        int16_t kind;
        int driver_x, driver_y;
        int16_t x, y;
    } cases[] = {
        {kDisplayText, 100, 60, 12, 7},       {kDisplayText, 632, 192, 79, 24},
        {kDisplayVga256, 638, 198, 319, 198}, {kDisplayVga256, 3, 5, 1, 5},
        {kDisplayCga, 401, 100, 200, 100},    {kDisplayVga16, 600, 470, 600, 470},
        {kDisplayEga, 601, 340, 601, 340},
    };
    ASSERT_EQ(start_mouse(), 1);
    // kDisplayText divides both coordinates by 8 (100, 60 to 12, 7); kDisplayVga256 and
    // kDisplayCga halve x only (638 to 319, 401 to 200); kDisplayVga16 and kDisplayEga pass both
    // through unchanged.
    for (const auto& c : cases) {
        use_display(c.kind);  // the driver works in the mode's units
        // The limits are reset for each kind, so a y of 470 under kDisplayVga16 is not clamped to
        // the 198 that other kinds allow.
        set_pointer_limits();
        mouse_move(c.driver_x, c.driver_y);
        mouse_buttons(2);
        int16_t x = -1;
        int16_t y = -1;
        EXPECT_EQ(read_pointer(x, y), 2);
        EXPECT_EQ(x, c.x) << "kind " << c.kind;
        EXPECT_EQ(y, c.y) << "kind " << c.kind;
    }
}

TEST_F(PointerTest, LimitsFollowTheDisplayKind) {
    struct {
        int16_t kind;
        int y_min, y_max;
    } cases[] = {{kDisplayEga, 1, 348},
                 {kDisplayVga16, 1, 479},
                 {kDisplayVga256, 0, 198},
                 {kDisplayText, 0, 198},
                 {kDisplayUnknown, 0, 198}};
    ASSERT_EQ(start_mouse(), 1);
    for (const auto& c : cases) {
        // Only the kind is recorded here, with no mode set, so the limits depend on the kind
        // alone. x is held to 0..638 for every kind, while y's range changes, and kDisplayUnknown
        // falls back to 0..198.
        init_display_kind(c.kind);
        set_pointer_limits();
        mouse_move(5000, 5000);
        EXPECT_EQ(mouse_state().x, 638) << c.kind;
        EXPECT_EQ(mouse_state().y, c.y_max) << c.kind;
        mouse_move(-50, -50);
        EXPECT_EQ(mouse_state().x, 0) << c.kind;
        EXPECT_EQ(mouse_state().y, c.y_min) << c.kind;
    }
}

}  // namespace
