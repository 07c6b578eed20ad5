#include <gtest/gtest.h>

#include <string>

#include "platform/clock/clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/printer/printer.h"
#include "platform/vga/vga.h"
#include "support/exit_trap.h"
#include "support/pc_reset.h"

namespace {

using test_support::exit_code_of;
using test_support::throw_on_exit;

TEST(ScriptParse, CommandsCommentsAndBlankLines) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    const char* text =
        "# a comment\n"
        "\n"
        "key Enter   # trailing comment\n"
        "key #\n"
        "type a b\r\n"
        "click 10 20\n"
        "move 3 4\n"
        "wait 250\n"
        "snap out.png\n"
        "printer paper-out\n";
    ASSERT_TRUE(parse_script(text, cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 11u);
    EXPECT_EQ(cmds[0].op, ScriptOp::Key);
    EXPECT_EQ(cmds[0].character, 0x0D);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[1].character, '#');
    // `type` keeps its text to the end of the line, spaces included.
    EXPECT_EQ(cmds[2].character, 'a');
    EXPECT_EQ(cmds[3].character, ' ');
    EXPECT_EQ(cmds[3].scan, 0x39);
    EXPECT_EQ(cmds[4].character, 'b');
    EXPECT_EQ(cmds[5].op, ScriptOp::Press);
    EXPECT_EQ(cmds[6].op, ScriptOp::Release);
    EXPECT_EQ(cmds[6].x, 10);
    EXPECT_EQ(cmds[6].y, 20);
    EXPECT_EQ(cmds[7].op, ScriptOp::Move);
    EXPECT_EQ(cmds[8].ms, 250u);
    EXPECT_EQ(cmds[9].file, "out.png");
    EXPECT_EQ(cmds[10].printer, PrinterState::PaperOut);
}

TEST(ScriptParse, BadLinesReportTheirNumberAndText) {
    struct Case {
        std::string text;
        std::string expected_prefix;
    };
    const Case cases[] = {
        {"key Enter\nkey Bogus\n", "script line 2: key Bogus: "},
        {"\n\njump 1 2\n", "script line 3: jump 1 2: "},
        {"click 10\n", "script line 1: click 10: "},
        {"click -1 5\n", "script line 1: click -1 5: "},
        {"move 1 2 3\n", "script line 1: move 1 2 3: "},
        {"wait soon\n", "script line 1: wait soon: "},
        {"wait 10ms\n", "script line 1: wait 10ms: "},
        {"printer jammed\n", "script line 1: printer jammed: "},
        {"snap\n", "script line 1: snap: "},
        {"type\n", "script line 1: type: "},
        {"key Enter Esc\n", "script line 1: key Enter Esc: "},
        {"key\n", "script line 1: key: "},
        {"type caf\xC3\n", "script line 1: type caf\xC3: "},
        {"type \x01\n", "script line 1: type \\x01: control character 01h"},
        {std::string("key Enter\nkey \0Esc\nkey Bogus\n", 29),
         "script line 2: key \\x00Esc: control"},
        {"# a comment\x7F\n", "script line 1: # a comment\\x7F: control character 7Fh"},
        {"key Enter\rkey Esc\n", "script line 1: key Enter\\x0Dkey Esc: control"},
        {"# " + std::string(9000, 'x') + "\n",
         "script line 1: # " + std::string(58, 'x') + "...: line of 9002 bytes (at most 8192)"},
        {"Key Enter\n", "script line 1: Key Enter: "},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, cmds, error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected_prefix, 0), 0u) << error;
    }
    // The loader reports the same message.
    std::string error;
    EXPECT_FALSE(headless_load_script_text("key Enter\n\nwait x\n", &error));
    EXPECT_EQ(error.rfind("script line 3: wait x: ", 0), 0u) << error;
    // A NUL byte does not end the script early: it is a bad line itself.
    EXPECT_FALSE(
        headless_load_script_text(std::string_view("key Enter\n\0\nkey Bogus\n", 21), &error));
    EXPECT_EQ(error.rfind("script line 2: \\x00: control character 00h", 0), 0u) << error;
    headless_reset();
}

class Delivery : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::reset_pc();
        host_set_exit_hook(throw_on_exit);
    }
    void TearDown() override { test_support::reset_pc(); }
};

// Polls the keyboard the way a wait for input does until a key comes;
// returns the virtual ms spent. `polls` counts the turns.
uint64_t wait_for_key(int* polls = nullptr) {
    HostInputWait wait;
    uint64_t start = clock_ms();
    int n = 0;
    while (!bios_key_peek())
        ++n;
    if (polls) *polls = n;
    return clock_ms() - start;
}

TEST_F(Delivery, KeysComeOneAtATimeWhileTheProgramWaits) {
    ASSERT_TRUE(headless_load_script_text("type ab\nkey Esc\n"));
    EXPECT_EQ(bios_key_read(), 0x1E61);
    // Nothing new arrives until the program waits again.
    EXPECT_EQ(keyboard_count(), 0);
    EXPECT_EQ(bios_key_read(), 0x3062);
    EXPECT_EQ(bios_key_read(), 0x011B);
    // Script exhausted while waiting: exit 124.
    EXPECT_EQ(exit_code_of([] { bios_key_read(); }), 124);
}

TEST_F(Delivery, AKeyCheckBetweenAnimationStepsDeliversNothing) {
    ASSERT_TRUE(headless_load_script_text("key Enter\n"));
    for (int step = 0; step < 50; ++step) {
        // One check, then a pause: the pattern of an animation step.
        EXPECT_FALSE(bios_key_peek().has_value());
        clock_sleep_ms(10);
    }
    EXPECT_EQ(clock_ms(), 500u);  // the checks themselves took no time
    EXPECT_EQ(headless_pending_commands(), 1);
    // Checks back to back with nothing drawn in between (an effect over a
    // picture of width 0) are still not a wait for input: no key for them.
    for (int check = 0; check < 1000; ++check)
        EXPECT_FALSE(bios_key_peek().has_value());
    EXPECT_EQ(headless_pending_commands(), 1);
    EXPECT_EQ(bios_key_read(), 0x1C0D);
}

TEST_F(Delivery, LongWaitsCostNoRealTime) {
    // A billion milliseconds of waiting: virtual time jumps to the key.
    ASSERT_TRUE(headless_load_script_text("wait 1000000000\nkey x\n"));
    int polls = 0;
    EXPECT_EQ(wait_for_key(&polls), 1000000000u);
    EXPECT_LT(polls, 10);
    EXPECT_EQ(bios_key_read(), 0x2D78);
}

TEST_F(Delivery, ChecksOutsideAWaitThatNeverEndEndTheRun) {
    // A loop that checks for a key for ever outside a wait for input would
    // hang: after ten virtual minutes of nothing else the run ends.
    ASSERT_TRUE(headless_load_script_text("key x\n"));
    EXPECT_EQ(exit_code_of([] {
                  for (;;)
                      bios_key_peek();
              }),
              124);
    EXPECT_GE(clock_ms(), 600000u);
    EXPECT_EQ(headless_pending_commands(), 1);
}

TEST_F(Delivery, WaitCountsOnlyTimeSpentWaitingForInput) {
    ASSERT_TRUE(headless_load_script_text("wait 300\nkey y\nwait 1000\nkey n\n"));
    // A pause before the program waits does not count toward the wait.
    clock_sleep_ms(5000);
    uint64_t waited = wait_for_key();
    EXPECT_GE(waited, 300u);
    EXPECT_LE(waited, 302u);
    EXPECT_EQ(bios_key_read(), 0x1579);
    uint64_t before = clock_ms();
    waited = wait_for_key();
    EXPECT_GE(waited, 1000u);
    EXPECT_LE(waited, 1002u);
    EXPECT_EQ(clock_ms() - before, waited);
    EXPECT_EQ(bios_key_read(), 0x316E);
}

TEST_F(Delivery, ATimedWaitRunsOutWhileTheScriptHoldsTheNextKeyBack) {
    ASSERT_TRUE(headless_load_script_text("wait 2000\nkey Space\n"));
    // A one-second wait on the BIOS tick, as the program's timed waits do:
    // the time jumps to the wait's own end, not past it to the script's key.
    uint32_t deadline = clock_ticks() + 18;
    bool key = false;
    {
        HostInputWait wait;
        for (;;) {
            clock_note_deadline_ticks(deadline);
            if ((key = bios_key_peek().has_value())) break;
            // A second poll in the same turn, as the line editor reads the
            // mouse after the keys: it too stops at the noted time.
            if ((key = bios_key_peek().has_value())) break;
            if (clock_ticks() >= deadline) break;
        }
    }
    EXPECT_FALSE(key);
    EXPECT_EQ(clock_ticks(), deadline);
    EXPECT_LE(clock_us() - clock_us_at_ticks(deadline), 1u);
    EXPECT_NEAR(static_cast<double>(clock_ms()), 18 * 1000 / 18.2065, 1.0);
    // The wait's note ended with it: the next wait jumps straight to the key.
    int polls = 0;
    wait_for_key(&polls);
    EXPECT_LT(polls, 10);
    EXPECT_EQ(bios_key_read(), 0x3920);
    EXPECT_GE(clock_ms(), 2000u);
}

TEST_F(Delivery, ClickPressesAndReleasesInProgramCoordinates) {
    Regs r;
    r.ax = 0x0013;
    bios_video(r);  // 320x200: the driver's x is twice the program's
    r = Regs{};
    mouse_driver(r);
    ASSERT_TRUE(headless_load_script_text("click 100 50\n"));
    HostInputWait wait;  // the program polls the buttons in a wait for input
    Regs q;
    do {
        q = Regs{};
        q.ax = 3;
        mouse_driver(q);
    } while (q.bx == 0);
    EXPECT_EQ(q.cx, 200);
    EXPECT_EQ(q.dx, 50);
    do {
        q = Regs{};
        q.ax = 3;
        mouse_driver(q);
    } while (q.bx != 0);
    EXPECT_EQ(q.cx, 200);

    // 640x480: as given. Text mode: character cells of 8 driver units.
    const struct {
        uint16_t mode;
        int x, y, cx, dx;
    } modes[] = {{0x12, 601, 470, 601, 470}, {0x10, 639, 349, 639, 349}, {0x03, 79, 24, 632, 192}};
    for (const auto& m : modes) {
        r = Regs{};
        r.ax = m.mode;
        bios_video(r);
        r = Regs{};
        mouse_driver(r);
        std::string script = "move " + std::to_string(m.x) + " " + std::to_string(m.y) + "\n";
        ASSERT_TRUE(headless_load_script_text(script.c_str()));
        while (headless_pending_commands() > 0)
            bios_key_peek();
        q = Regs{};
        q.ax = 3;
        mouse_driver(q);
        EXPECT_EQ(q.cx, m.cx) << m.mode;
        EXPECT_EQ(q.dx, m.dx) << m.mode;
    }
}

TEST_F(Delivery, PrinterStateAndExhaustionAfterATrailingWait) {
    ASSERT_TRUE(headless_load_script_text("printer offline\nkey 1\nwait 500\n"));
    EXPECT_EQ(bios_key_read(), 0x0231);
    EXPECT_EQ(printer_state(), PrinterState::Offline);
    EXPECT_FALSE(printer_write('x'));
    uint64_t before = clock_ms();
    EXPECT_EQ(exit_code_of([] { bios_key_read(); }), 124);
    EXPECT_GE(clock_ms() - before, 500u);
}

TEST_F(Delivery, WithoutAScriptWaitingOnlyAdvancesTime) {
    // Unit-test default: a timed wait can run out...
    uint32_t deadline = clock_ticks() + 36;
    {
        HostInputWait wait;
        while (!bios_key_peek() && clock_ticks() < deadline)
            clock_note_deadline_ticks(deadline);
    }
    EXPECT_EQ(clock_ticks(), deadline);
    // ...and a key pushed by the test is read at once.
    keyboard_push('q', 0x10);
    EXPECT_EQ(bios_key_read(), 0x1071);
}

}  // namespace
