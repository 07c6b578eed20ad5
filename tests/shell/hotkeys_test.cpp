/*
 * Checks that typing Alt+B, Alt+Y, Alt+E in a row ends the program through host_exit with code 0.
 * Each fixture test resets the software PC, turns host exits into a thrown ExitCalled, and
 * installs hotkey_filter as the key watch. Keys therefore pass the filter whether read_key returns
 * them or flush_keys drops them. The tests cover which sequences quit, the text screen left
 * behind, and, in a separate process, the real exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_modes.h"
#include "input/keys.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"
#include "shell/hotkeys.h"
#include "support/exit_trap.h"
#include "support/pc_reset.h"

namespace {

using test_support::ExitCalled;

struct Pair {
    uint8_t character, scan;
};
// Alt combinations carry character 0 and only the scan code, so kAltE and kLetterE share scan 0x12
// and differ only in the character byte.
constexpr Pair kAltB{0, 0x30}, kAltY{0, 0x15}, kAltE{0, 0x12}, kAltX{0, 0x2D};
constexpr Pair kLetterE{'e', 0x12}, kKeypad{0x82, 0};

class QuitSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        host_set_exit_hook(test_support::throw_on_exit);
        // This must follow reset_pc, which clears the key watch back to nullptr.
        set_key_watch(hotkey_filter);
    }
    void TearDown() override {
        host_set_exit_hook(nullptr);
        test_support::reset_pc();
    }
    // Pushing and then reading sends each key through the watch at the moment read_key returns it.
    static uint16_t read_one(Pair p) {
        keyboard_push(p.character, p.scan);
        return read_key();
    }
};

TEST_F(QuitSequence, EndsOnlyOnAltBAltYAltE) {
    struct {
        std::vector<Pair> keys;
        bool quits;
    } cases[] = {
        {{kAltB, kAltY, kAltE}, true},
        {{kAltB, kAltB, kAltY, kAltE}, true},
        {{kAltE, kAltB, kAltY, kAltE}, true},
        {{kAltB, kAltY, kKeypad, kAltE}, true},  // keypad characters are not watched
        {{kAltB, kAltY, kAltX, kAltE}, false},
        {{kAltY, kAltE}, false},
        {{kAltB, kAltE}, false},
        {{kAltB, kAltY, kAltY, kAltE}, false},
        {{kAltB, kAltY, kLetterE}, false},  // the letter e is not Alt+E
    };
    for (const auto& c : cases) {
        hotkeys_reset();  // each case types its keys from a fresh start
        bool ended = false;
        int code = -1;
        // The first throw leaves the loop, so any key after the finishing Alt+E is never read.
        try {
            for (const Pair& p : c.keys)
                read_one(p);
        } catch (const ExitCalled& e) {
            ended = true;
            code = e.code;
        }
        EXPECT_EQ(ended, c.quits) << "case of " << c.keys.size() << " keys";
        if (ended) {
            EXPECT_EQ(code, 0);
        }
    }
}

TEST_F(QuitSequence, LeavesATextScreenWithTheCursorHome) {
    // Starting in mode 0x13 shows that the quit itself switches back to text mode 3.
    set_display_kind(kDisplayVga256);
    ASSERT_EQ(vga_mode(), 0x13);
    EXPECT_THROW(
        {
            read_one(kAltB);
            read_one(kAltY);
            read_one(kAltE);
        },
        ExitCalled);
    EXPECT_EQ(vga_mode(), 3);
    EXPECT_EQ(get_display_kind(), kDisplayText);
    int row = -1, col = -1, start = 0, end = 0;
    vga_cursor(row, col, start, end);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(QuitSequence, KeysDroppedByAFlushCountToo) {
    keyboard_push(kAltB.character, kAltB.scan);
    keyboard_push(kAltY.character, kAltY.scan);
    keyboard_push(kAltE.character, kAltE.scan);
    // The three keys are queued but never read, and dropping them in the flush still feeds the
    // watch, which quits on the third.
    EXPECT_THROW(flush_keys(), ExitCalled);
}

TEST(QuitSequenceDeath, ExitsTheProcessWithCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child body installs no exit hook, so host_exit really ends the process, and exit code 3
    // would reveal a sequence that failed to quit.
    EXPECT_EXIT(
        {
            test_support::reset_pc();
            set_key_watch(hotkey_filter);
            for (Pair p : {kAltB, kAltY, kAltE}) {
                keyboard_push(p.character, p.scan);
                read_key();
            }
            std::exit(3);  // not reached when the sequence ends the program
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
