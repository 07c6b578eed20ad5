// The software PC for the printing and error-handling tests: a VGA in the
// planar 640 x 480 display (or text, or 256 colours), the mouse, virtual
// time, the printer writing its raw bytes to a file, and a way to look at
// the screen while the program waits for a key (a key watch sees the screen
// as it is when each key is read).
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "display/adapters.h"
#include "display/display_kind.h"
#include "display/display_modes.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "platform/clock/clock.h"
#include "platform/dos/vectors.h"
#include "platform/dosfile/disk_state.h"
#include "platform/headless/headless.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/printer/printer.h"
#include "platform/vga/vga.h"
#include "system/printer_output.h"

namespace system_test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the key watch saw: called with each key read, while what the program
// drew for that wait is on the screen.
inline std::function<void(uint16_t)>& key_observer() {
    static std::function<void(uint16_t)> f;
    return f;
}
inline uint16_t observe_key(uint16_t key) {
    if (key_observer()) key_observer()(key);
    return key;
}

// The text of row `row` from `column`, `count` cells.
inline std::string text_row(int row, int column, int count) {
    std::string s;
    auto cells = vga_text_cells();
    for (int c = 0; c < count; ++c)
        s.push_back(static_cast<char>(cells[static_cast<size_t>((row * 80 + column + c) * 2)]));
    return s;
}

inline int text_attr(int row, int column) {
    return vga_text_cells()[static_cast<size_t>((row * 80 + column) * 2 + 1)];
}

// Colour of a pixel of the planar screen.
inline int pixel(int x, int y) {
    const int offset = y * 80 + x / 8;
    const int bit = 7 - x % 8;
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        colour |= ((vga_plane(p)[static_cast<size_t>(offset)] >> bit) & 1) << p;
    return colour;
}

// Every byte of the four planes, the linear buffer and the text buffer.
struct ScreenCopy {
    std::vector<uint8_t> bytes;
    static ScreenCopy take() {
        ScreenCopy c;
        for (int p = 0; p < 4; ++p)
            c.bytes.insert(c.bytes.end(), vga_plane(p).begin(), vga_plane(p).end());
        c.bytes.insert(c.bytes.end(), vga_linear().begin(), vga_linear().end());
        c.bytes.insert(c.bytes.end(), vga_text_cells().begin(), vga_text_cells().end());
        return c;
    }
    bool operator==(const ScreenCopy&) const = default;
};

// Deterministic noise in every plane byte (visible and off-screen).
inline void fill_planes_with_noise() {
    uint32_t x = 12345;
    for (int p = 0; p < 4; ++p) {
        for (auto& b : vga_plane(p)) {
            x = x * 1103515245u + 12345u;
            b = static_cast<uint8_t>(x >> 16);
        }
    }
}

class PcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless_reset();
        host_note_activity();
        clock_set_virtual(true);
        vga_reset();
        keyboard_clear();
        mouse_set_installed(true);
        mouse_buttons(0);
        mouse_move(0, 0);
        g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
        init_display_kind(kDisplayUnknown);
        start_mouse();
        set_key_watch(observe_key);
        key_observer() = nullptr;
        printer_set_state(PrinterState::Ready);
        disk_set_state(DiskState::Ready);
        g_printer_error = 0;
        dir_ = fs::temp_directory_path() /
               ("showroom_system_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);
        ASSERT_TRUE(printer_set_sink(printed_path().c_str()));
    }
    void TearDown() override {
        printer_set_sink(nullptr);
        set_key_watch(nullptr);
        key_observer() = nullptr;
        dos_set_critical_error_handler(nullptr);
        dos_set_break_handler(nullptr);
        disk_set_state(DiskState::Ready);
        printer_set_state(PrinterState::Ready);
        headless_reset();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    static void use_display(int16_t kind) {
        set_display_kind(kind);
        init_display_kind(kind);
        set_pointer_limits();
    }
    static void script(const char* text) {
        std::string error;
        ASSERT_TRUE(headless_load_script_text(text, &error)) << error;
    }
    fs::path printed_path() const { return dir_ / "printed.bin"; }
    // The bytes the printer took so far.
    std::string printed() const { return read_bytes(printed_path()); }
    fs::path dir_;
    fs::path previous_;
};

}  // namespace system_test
