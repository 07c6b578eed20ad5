// A small form of every field type waiting for input in the window, for
// measuring what a waiting field editor costs (bench/field_idle_cpu.sh).
// Not part of the program: it opens the window itself, writes the VGA's own
// 8 x 16 characters as a field font into a scratch folder, and ends when the
// form does (Esc, or Enter on the last field) or the window is closed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/key_set.h"
#include "input/pointer.h"
#include "platform/clock/clock.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/mouse/mouse.h"
#include "platform/sdl/window.h"
#include "platform/vga/font.h"
#include "platform/vga/vga.h"
#include "text/font.h"
#include "text/render_planar.h"
#include "text/text_draw.h"

namespace {

// Characters 32-126 of the VGA font as a .SET file.
void write_font(const std::string& path) {
    std::vector<uint8_t> b(62, 0);
    b[0] = 0x10;
    b[16] = 95;  // glyphs from 32
    b[19] = 8;   // cell width
    b[20] = 16;  // height
    b[21] = 1;   // bytes per row
    b[22] = 8;   // space
    b[23] = 1;   // gap
    b.resize(b.size() + 2 * 95, 0);
    b.insert(b.end(), 95, 8);
    for (int c = 32; c < 127; ++c)
        for (int r = 0; r < 16; ++r)
            b.push_back(kFont8x16[c * 16 + r]);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

char g_name[21] = "Ada Lovelace";
int32_t g_mileage = 123456;
int16_t g_year = 1999;
uint8_t g_doors = 5;
float g_litres = 1.6f;
char g_model[21] = "      Roadster";
float g_budget = 25000.5f;
float g_deposit = 0.125f;

Field field(int16_t width, int i, uint16_t type, void* value, uint16_t decimals = 0,
            uint16_t flags = 0) {
    Field f{};
    f.width = width;
    f.x = 200;
    f.y = static_cast<int16_t>(60 + 30 * i);
    f.any_char = type == FT_TEXT || type == FT_CENTRED;
    f.ink = 15;
    f.paper = 1;
    f.type = type;
    f.decimals = decimals;
    f.value = value;
    f.right = f.left = f.up = f.down = f.tab = f.back_tab = f.enter = NAV_AUTO;
    f.flags = flags;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("field_wait_demo_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    write_font("FIELD16.SET");

    vga_reset();
    mouse_set_installed(true);
    clock_set_virtual(false);
    WindowOptions options;
    options.mute = true;
    // --scale N: a window N times the screen's size (default: the largest
    // whole multiple that fits the desktop).
    if (argc == 3 && std::string(argv[1]) == "--scale") options.scale = std::atoi(argv[2]);
    std::string error;
    if (!window_start(options, error)) {
        std::fprintf(stderr, "Cannot open the window: %s\n", error.c_str());
        return 1;
    }
    host_set_backend(&window_backend());

    g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
    set_display_kind(kDisplayVga16);
    start_mouse();
    install_text_planar();
    text_reset();
    REGISTER_FNT("FIELD16.SET");
    std::filesystem::current_path(dir.parent_path());
    std::filesystem::remove_all(dir);

    Field fields[] = {
        field(20, 0, FT_TEXT, g_name),
        field(10, 1, FT_LONG, &g_mileage),
        field(6, 2, FT_INT, &g_year, 0, FF_GROUP_TOGGLE),
        field(3, 3, FT_BYTE, &g_doors),
        field(6, 4, FT_FLOAT, &g_litres, 1),
        field(20, 5, FT_CENTRED, g_model),
        field(12, 6, FT_MONEY, &g_budget, 2),
        field(7, 7, FT_PERCENT, &g_deposit, 1),
        Field{kFieldSetEnd, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0,
              nullptr,      0, 0, 0, 0, 0, 0, 0,       0},
    };
    const char* labels[] = {"Name",   "Mileage", "Year",   "Doors",
                            "Litres", "Model",   "Budget", "Deposit"};
    select_field_font(0);
    for (int i = 0; i < 8; ++i)
        draw_text(60, 60 + 30 * i, 14, labels[i]);
    draw_text(60, 330, 7, "Tab, arrows, Enter or a click move between fields; Esc ends.");
    show_fields(fields);
    int16_t index = 0;
    do_field_set(fields, index);
    host_exit(0);
}
