// Printing characters through DOS's printer handle, the printer error flag,
// the readiness test and the yes/no box: its keys, its mouse highlight and
// the screen put back under it.
#include <gtest/gtest.h>

#include "system/critical_error.h"
#include "system/printer_output.h"
#include "system/yes_no_box.h"
#include "system_fixture.h"

using namespace system_test;

namespace {

class PrinterOutput : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        install_error_handlers();
        use_display(kDisplayVga16);
    }
};

TEST_F(PrinterOutput, CharactersGoOutUntilTheFlagIsSet) {
    EXPECT_EQ(printer_char('A'), kAnswerYes);
    EXPECT_EQ(printer_char(196), kAnswerYes);  // the box line prints as '-'
    print_line("x\n\r");
    print_spaces(2);
    print_string("ab");
    g_printer_error = 1;
    EXPECT_EQ(printer_char('Z'), kAnswerNo);
    print_line("dropped");
    EXPECT_EQ(printed(), "A-     x\n\r  ab");
}

TEST_F(PrinterOutput, StatusIsTheFlagAfterTheTest) {
    EXPECT_EQ(printer_status(), 0);
    printer_set_state(PrinterState::Offline);
    EXPECT_EQ(printer_status(), 0xFF);
    printer_set_state(PrinterState::Ready);
    // A flag left set by a stopped print stays set through a good test.
    g_printer_error = 1;
    EXPECT_EQ(printer_status(), 1);
}

TEST_F(PrinterOutput, ADeviceErrorDuringTheTestIsRecordedWithoutABox) {
    // A print queue whose status program is missing: the status query itself
    // fails, which the quiet capture records in the flag.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", dir_.c_str(), 1);
    ASSERT_TRUE(printer_set_sink("lp:office"));
    const ScreenCopy before = ScreenCopy::take();
    const int16_t flag = printer_status();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(static_cast<uint16_t>(flag), 0x8000 ^ 0x00FF);
    EXPECT_EQ(ScreenCopy::take(), before);
    EXPECT_EQ(keyboard_count(), 0);
}

TEST_F(PrinterOutput, BoxAnswersFromKeysIgnoringOthers) {
    const struct {
        const char* script;
        int answer;
    } cases[] = {
        {"key Y\n", kAnswerYes}, {"key y\n", kAnswerYes}, {"key N\n", kAnswerNo},
        {"key n\n", kAnswerNo},  {"key Esc\n", 27},       {"key x\nkey Enter\nkey F1\nkey Y\n", 89},
    };
    for (const auto& c : cases) {
        script(c.script);
        EXPECT_EQ(yes_no_box(0), c.answer) << c.script;
        EXPECT_EQ(headless_pending_commands(), 0) << c.script;
    }
}

TEST_F(PrinterOutput, GraphicsBoxPutsTheScreenBackByteForByte) {
    fill_planes_with_noise();
    const ScreenCopy before = ScreenCopy::take();
    std::vector<int> seen;
    key_observer() = [&](uint16_t) { seen = {pixel(177, 145), pixel(180, 160), pixel(300, 250)}; };
    // The mouse passes over both answers on the way, and a key answers.
    script("move 260 212\nmove 360 212\nmove 10 10\nkey N\n");
    EXPECT_EQ(yes_no_box(1), kAnswerNo);
    EXPECT_EQ(seen, (std::vector<int>{4, 15, 4}));  // red box, white frame
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(PrinterOutput, TextBoxDrawsFrameShadowAndLinesAndPutsTheCellsBack) {
    use_display(kDisplayText);
    for (int i = 0; i < 4000; ++i)
        vga_text_cells()[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
    const ScreenCopy before = ScreenCopy::take();
    std::vector<std::string> rows;
    std::vector<int> attrs;
    key_observer() = [&](uint16_t) {
        for (int r = 9; r <= 16; ++r)
            rows.push_back(text_row(r, 22, 38));
        attrs = {text_attr(9, 22), text_attr(12, 30), text_attr(16, 24), text_attr(10, 59),
                 text_attr(16, 22)};
    };
    script("key Esc\n");
    EXPECT_EQ(yes_no_box(0), 27);
    ASSERT_EQ(rows.size(), 8u);
    const std::string h(34, '\xC4');
    EXPECT_EQ(rows[0].substr(0, 36), "\xDA" + h + "\xBF");
    auto framed = [](std::string text) {
        text.resize(31, ' ');
        return "\xB3   " + text + "\xB3";
    };
    EXPECT_EQ(rows[2].substr(0, 36), framed("Is your printer attached and"));
    EXPECT_EQ(rows[3].substr(0, 36), framed("ready for printing?"));
    EXPECT_EQ(rows[4].substr(0, 36), framed("Press Y for YES or N for NO."));
    EXPECT_EQ(rows[6].substr(0, 36), "\xC0" + h + "\xD9");
    // Box white on black, shadow grey on black one cell right and down; the
    // corner cell under neither keeps its own attribute.
    EXPECT_EQ(attrs[0], 0x0F);
    EXPECT_EQ(attrs[1], 0x0F);
    EXPECT_EQ(attrs[2], 0x07);
    EXPECT_EQ(attrs[3], 0x07);
    EXPECT_EQ(attrs[4], before.bytes[before.bytes.size() - 4000 + (16 * 80 + 22) * 2 + 1]);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

// The screen as the key watch saw it at each key: whether the Yes and No
// words were highlighted (their background pixel showing the letter colour).
TEST_F(PrinterOutput, MouseHighlightFollowsThePointerAndAClickAnswers) {
    std::vector<std::pair<int, int>> seen;
    key_observer() = [&](uint16_t) { seen.push_back({pixel(249, 209), pixel(353, 209)}); };
    script(
        "move 260 212\nkey x\n"  // over Yes
        "move 360 212\nkey x\n"  // over No: Yes back to normal
        "move 340 212\nkey x\n"  // between the two
        "click 300 215\n");      // a click on Yes
    EXPECT_EQ(yes_no_box(0), kAnswerYes);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(15, 0));
    EXPECT_EQ(seen[1], std::make_pair(0, 15));
    EXPECT_EQ(seen[2], std::make_pair(0, 0));

    const struct {
        const char* script;
        int answer;
    } clicks[] = {
        {"click 400 212\n", kAnswerNo},
        {"click 340 212\n", 27},  // between the rectangles
        {"click 10 10\n", 27},
        {"press 260 212\nmove 360 212\nrelease 360 212\n", kAnswerNo},  // counts where released
    };
    for (const auto& c : clicks) {
        script(c.script);
        EXPECT_EQ(yes_no_box(0), c.answer) << c.script;
    }
}

TEST_F(PrinterOutput, TextModeClicksUseCells) {
    use_display(kDisplayText);
    script("click 32 13\n");
    EXPECT_EQ(yes_no_box(0), kAnswerYes);
    script("click 44 13\n");
    EXPECT_EQ(yes_no_box(0), kAnswerNo);
    script("click 43 13\n");
    EXPECT_EQ(yes_no_box(0), 27);
}

TEST_F(PrinterOutput, NoBoxOnThe256ColourScreen) {
    use_display(kDisplayVga256);
    const ScreenCopy before = ScreenCopy::take();
    const int16_t visibility = pointer_visibility();
    EXPECT_EQ(yes_no_box(0), -1);
    EXPECT_EQ(printer_ready_dialog(), 0);
    EXPECT_EQ(pointer_visibility(), visibility);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(PrinterOutput, ReadinessDialogAsksAgainWhileThePrinterIsOff) {
    use_display(kDisplayText);
    std::vector<std::string> boxes;
    key_observer() = [&](uint16_t) { boxes.push_back(text_row(11, 26, 28)); };
    const std::string first = "Is your printer attached and";
    const std::string again = "Error writing to printer... ";

    printer_set_state(PrinterState::Offline);
    script("key Y\nkey Y\nkey N\n");
    EXPECT_EQ(printer_ready_dialog(), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{first, again, again}));
    EXPECT_EQ(g_printer_error, 0xFF);  // the failed test's mark, kept by N

    // The mark left by the last test shows the second box even before the
    // printer is asked; switched on meanwhile, Y clears the flag and prints.
    boxes.clear();
    script("key y\nprinter ready\nkey y\n");
    EXPECT_EQ(printer_ready_dialog(), 1);
    EXPECT_EQ(boxes, (std::vector<std::string>{first, again}));
    EXPECT_EQ(g_printer_error, 0);

    boxes.clear();
    script("key Esc\n");
    EXPECT_EQ(printer_ready_dialog(), 0);
    EXPECT_EQ(boxes, (std::vector<std::string>{first}));
    EXPECT_EQ(printed(), "");
}

}  // namespace
