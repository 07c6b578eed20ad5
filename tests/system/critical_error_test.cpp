// The critical-error box: its lines for disk and device errors, Space and
// Esc, the quiet capture of the printer's readiness test, the screen put
// back in text, planar and 256-colour modes, and Ctrl+Break.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dos/device_handles.h"
#include "platform/dos/devices.h"
#include "platform/dosfile/dosfile.h"
#include "platform/ports/ports.h"
#include "support/exit_trap.h"
#include "system/critical_error.h"
#include "system_fixture.h"

using namespace system_test;
using test_support::exit_code_of;

namespace {

// A line of the box as the template makes it: " \333 " + 22 characters + " \333 ".
std::string field_line(std::string text) {
    text.resize(22, ' ');
    return " \xDB " + text + " \xDB ";
}

class CriticalError : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        install_error_handlers();
    }
    void TearDown() override {
        remove_error_handlers();
        PcTest::TearDown();
    }
    // Runs the handler in text mode; returns the nine box rows as seen at
    // the key that answered, and the handler's result.
    std::pair<std::vector<std::string>, int> run_text(int code, uint16_t ax, uint16_t segment,
                                                      uint16_t offset, const char* keys) {
        std::vector<std::string> rows;
        key_observer() = [&](uint16_t) {
            rows.clear();
            for (int r = 7; r <= 15; ++r)
                rows.push_back(text_row(r, 24, 28));
        };
        script(keys);
        const int result = crit_error_handler(code, ax, segment, offset);
        key_observer() = nullptr;
        return {rows, result};
    }
    // In planar graphics the box covers x 184-407 and the character rows
    // 7-15 (y 112-255); everything under it comes back, below y 237 too.
    void check_planar_box(bool with_clip) {
        use_display(kDisplayVga16);
        fill_planes_with_noise();
        const ScreenCopy before = ScreenCopy::take();
        std::vector<int> box;
        std::vector<int> letters;
        key_observer() = [&](uint16_t) {
            box = {pixel(184, 98), pixel(406, 237), pixel(190, 160)};
            // The "O" of "Out of paper error" (line 2, position 3), drawn by
            // XOR of colour 15 over the box's colour 12.
            for (int y = 144; y < 160; ++y) {
                for (int x = 26 * 8; x < 27 * 8; ++x)
                    letters.push_back(pixel(x, y));
            }
        };
        script("key Space\n");
        EXPECT_EQ(crit_error_handler(9, 0x8100, kDosDeviceSegment, dos_device_header("PRN")), 1);
        EXPECT_EQ(box, (std::vector<int>{12, 12, 12}));
        int lit = 0;
        for (int c : letters) {
            EXPECT_TRUE(c == 12 || c == (12 ^ 15)) << c;
            lit += c == (12 ^ 15) ? 1 : 0;
        }
        EXPECT_GT(lit, 10);
        EXPECT_EQ(get_display_kind(), kDisplayVga16);
        if (with_clip) {
            EXPECT_TRUE(ScreenCopy::take() == before);
        } else {
            // The visible rows; the off-screen ones held the area meanwhile.
            for (int p = 0; p < 4; ++p) {
                const auto plane = vga_plane(p);
                EXPECT_TRUE(std::equal(plane.begin(), plane.begin() + 480 * 80,
                                       before.bytes.begin() + p * 65536))
                    << p;
            }
        }
    }
};

TEST_F(CriticalError, TextBoxNamesTheErrorAndThePlace) {
    use_display(kDisplayText);
    const uint16_t prn = dos_device_header("PRN");
    const struct {
        int code;
        uint16_t ax;
        uint16_t segment;
        uint16_t offset;
        const char* name;
        const char* place;
    } cases[] = {
        {9, 0x8100, kDosDeviceSegment, prn, "Out of paper error", "using device PRN:"},
        {2, 0x0000, 0, 0, "Not ready error", "while reading drive A:"},
        {0, 0x0101, 0, 0, "Write protect error", "while writing drive B:"},
        {11, 0x0602, 0, 0, "Data read failure", "while reading drive C:"},
        {12, 0x0402, 0, 0, "General failure", "while reading drive C:"},
        {15, 0x0000, 0, 0, "Invalid disk change", "while reading drive A:"},
        {40, 0x0000, 0, 0, "Unknown error code 40", "while reading drive A:"},
    };
    for (const auto& c : cases) {
        auto [rows, result] = run_text(c.code, c.ax, c.segment, c.offset, "key Space\n");
        ASSERT_EQ(rows.size(), 9u) << c.name;
        EXPECT_EQ(result, 1);
        EXPECT_EQ(rows[0], std::string(28, ' '));
        EXPECT_EQ(rows[1], " \xDB" + std::string(24, '\xDF') + "\xDB ");
        EXPECT_EQ(rows[2], field_line(c.name));
        EXPECT_EQ(rows[3], field_line(c.place));
        EXPECT_EQ(rows[4], field_line(""));
        EXPECT_EQ(rows[5], " \xDB Press SPACEBAR to try  \xDB ");
        EXPECT_EQ(rows[6], " \xDB again, or ESC to stop. \xDB ");
        EXPECT_EQ(rows[7], " \xDB" + std::string(24, '\xDC') + "\xDB ");
        EXPECT_EQ(rows[8], std::string(28, ' '));
    }
}

TEST_F(CriticalError, OtherKeysLeaveTheBoxUpAndTheCellsComeBack) {
    use_display(kDisplayText);
    for (int i = 0; i < 4000; ++i)
        vga_text_cells()[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 13 + 1);
    const ScreenCopy before = ScreenCopy::take();
    std::vector<int> attrs;
    key_observer() = [&](uint16_t) { attrs.push_back(text_attr(11, 30)); };
    keyboard_push('q', 0x10);  // typed before the error: thrown away
    script("key Enter\nkey x\nkey Y\nkey Esc\n");
    EXPECT_EQ(crit_error_handler(2, 0x0002, 0, 0), 0);
    // Five keys read with the box up: the one thrown away, then the four typed.
    EXPECT_EQ(attrs, (std::vector<int>(5, 0xCF)));
    EXPECT_EQ(g_printer_error, 0);  // a disk error leaves the printer alone
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(CriticalError, EscOnADeviceErrorSetsThePrinterFlag) {
    use_display(kDisplayText);
    script("key Esc\n");
    EXPECT_EQ(crit_error_handler(9, 0x8100, kDosDeviceSegment, dos_device_header("PRN")), 0);
    EXPECT_EQ(g_printer_error, 1);
}

TEST_F(CriticalError, QuietCaptureRecordsTheDeviceErrorWithoutABox) {
    use_display(kDisplayText);
    const ScreenCopy before = ScreenCopy::take();
    g_printer_error = -1;
    // No script: a wait for a key would end the run.
    EXPECT_EQ(crit_error_handler(9, 0x8100, kDosDeviceSegment, dos_device_header("PRN")), 0);
    EXPECT_EQ(static_cast<uint16_t>(g_printer_error), 0x81FF);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(CriticalError, PlanarBoxPutsBackEverythingItCovered) {
    check_planar_box(true);
}

TEST_F(CriticalError, PlanarBoxWithoutItsClipKeepsTheAreaInVideoMemory) {
    // The handler as it is when the capture clip could not be made: the
    // area goes to the off-screen rows and comes back from there.
    remove_error_handlers();
    dos_set_critical_error_handler(crit_error_handler);
    check_planar_box(false);
}

TEST_F(CriticalError, The256ColourBoxUsesThePaletteAndPutsThePixelsBack) {
    use_display(kDisplayVga256);
    uint32_t x = 99;
    for (auto& b : vga_linear()) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    // A palette whose nearest light red is 200 and nearest white 100.
    port_out(0x3C8, 0);
    for (int i = 0; i < 256; ++i) {
        const int level = i == 200 ? 0 : 20;
        port_out(0x3C9, static_cast<uint8_t>(i == 200 || i == 100 ? 63 : level));
        port_out(0x3C9, static_cast<uint8_t>(i == 200 ? 21 : i == 100 ? 63 : level));
        port_out(0x3C9, static_cast<uint8_t>(i == 200 ? 21 : i == 100 ? 63 : level));
    }
    const ScreenCopy before = ScreenCopy::take();
    std::vector<int> colours(256, 0);
    key_observer() = [&](uint16_t) {
        for (int y = 64; y < 136; ++y) {
            for (int xx = 48; xx < 272; ++xx)
                ++colours[vga_linear()[static_cast<size_t>(y * 320 + xx)]];
        }
    };
    script("key Esc\n");
    EXPECT_EQ(crit_error_handler(11, 0x0602, 0, 0), 0);
    int others = 0;
    for (int i = 0; i < 256; ++i)
        others += i == 200 || i == 100 ? 0 : colours[static_cast<size_t>(i)];
    EXPECT_EQ(others, 0);
    EXPECT_GT(colours[200], colours[100]);
    EXPECT_GT(colours[100], 500);
    EXPECT_EQ(get_display_kind(), kDisplayVga256);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(CriticalError, CtrlBreakAndCtrlCChangeNothing) {
    use_display(kDisplayText);
    for (const char* key : {"Ctrl+Break", "Ctrl+C"}) {
        const ScreenCopy before = ScreenCopy::take();
        script((std::string("key ") + key + "\n").c_str());
        const uint16_t k = read_key();
        EXPECT_EQ(dos_write(kStdPrnHandle, "ok", 2), 2) << key;  // a DOS call after the break
        EXPECT_EQ(dos_open("nothing.here"), -1) << key;
        EXPECT_EQ(dos_error(), 2) << key;
        EXPECT_TRUE(ScreenCopy::take() == before) << key;
        EXPECT_TRUE(k == kKeyCtrlBreak || k == 3) << key;
    }
    EXPECT_EQ(printed(), "okok");
}

TEST_F(CriticalError, WithoutTheHandlerABreakEndsTheProgram) {
    dos_set_break_handler(nullptr);
    keyboard_push(0x03, 0x2E);
    testing::internal::CaptureStdout();
    EXPECT_EQ(exit_code_of([] { dos_write(kStdPrnHandle, "x", 1); }), kBreakExitCode);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "^C\n");
    EXPECT_EQ(printed(), "");
}

}  // namespace
