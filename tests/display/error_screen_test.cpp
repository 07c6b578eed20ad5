#include <gtest/gtest.h>

#include <cstdio>

#include "display/display_modes.h"
#include "display/error_screen.h"
#include "library/lib_error.h"
#include "platform/keyboard/keyboard.h"
#include "support/pc_reset.h"

// The error screen takes one key and, when the program goes on, puts the
// display kind back that was set before.
TEST(ErrorScreen, ShowsTheMessageTakesAKeyAndRestoresTheKind) {
    test_support::reset_pc();
    install_error_screen();
    for (int16_t kind : {kDisplayVga256, kDisplayText}) {
        set_display_kind(kind);
        keyboard_clear();
        keyboard_push('x', 0x2D);
        keyboard_push('y', 0x15);
        testing::internal::CaptureStdout();
        show_error(1, "Error.  Handle (=%d) out of range\n", 7);
        std::fflush(stdout);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Error.  Handle (=7) out of range"),
                  std::string::npos);
        EXPECT_EQ(keyboard_count(), 1) << "exactly one key is taken";
        EXPECT_EQ(get_display_kind(), kind);
    }
}
