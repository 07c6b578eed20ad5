// Shared by the chooser and drive set-up tests: where a list box's parts lie
// on the screen and what its rows look like.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/display_modes.h"
#include "platform/vga/vga.h"
#include "screens/main_menu.h"
#include "text/font.h"

namespace list_box_test {

// The state the main menu leaves for the screen it opens: the 256-colour
// display, its picture and the font its texts end with. The list boxes take
// their row pitch from that font.
inline void leave_main_menu() {
    set_display_kind(kDisplayVga256);
    draw_vehicle_backdrop(27);
}

// Row metrics the box takes from the current font when it is laid out.
inline int pitch() {
    return g_font ? g_font->height + g_font->char_gap : 0;
}
inline int font_height() {
    return g_font ? g_font->height : 0;
}

// A click in the middle of row k of the box at (x, y, w).
inline std::string click_row(int x, int y, int w, int k) {
    const int cx = (x + 10 + x + w - 20) / 2;
    const int cy = y + 10 + k * pitch() + pitch() / 2;
    return "click " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
}
inline std::string click_up_arrow(int x, int y, int w) {
    return "click " + std::to_string(x + w - 12) + " " + std::to_string(y + 15) + "\n";
}
inline std::string click_down_arrow(int x, int y, int w, int h) {
    return "click " + std::to_string(x + w - 12) + " " + std::to_string(y + h - 15) + "\n";
}
inline std::string click_button(int x, int y, int w, int rows) {
    const int ty = y + 10 + rows * pitch();
    return "click " + std::to_string(x + w / 2) + " " + std::to_string(ty + 3 + font_height() / 2) +
           "\n";
}

inline std::string repeat(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += line;
    return s;
}

// Pixel counts of one colour inside the bar of row k.
inline int bar_pixels(int x, int y, int w, int k, uint8_t colour) {
    const auto screen = vga_linear();
    const int top = y + 9 + k * pitch();
    int count = 0;
    for (int py = top; py < top + font_height(); ++py) {
        for (int px = x + 8; px <= x + w - 23; ++px)
            count += screen[py * 320 + px] == colour;
    }
    return count;
}

// The text pixels (colour 255) of row k's bar as a mask, for comparing rows.
inline std::vector<bool> row_text(int x, int y, int w, int k) {
    const auto screen = vga_linear();
    const int top = y + 9 + k * pitch();
    std::vector<bool> mask;
    for (int py = top; py < top + font_height(); ++py) {
        for (int px = x + 8; px <= x + w - 23; ++px)
            mask.push_back(screen[py * 320 + px] == 255);
    }
    return mask;
}

// The row whose bar is marked (colour 241 and no panel face), or -1; -2 when
// more than one is.
inline int marked_row(int x, int y, int w, int rows) {
    int found = -1;
    for (int k = 0; k < rows; ++k) {
        if (bar_pixels(x, y, w, k, 241) > 0 && bar_pixels(x, y, w, k, 251) == 0) {
            found = found == -1 ? k : -2;
        }
    }
    return found;
}

}  // namespace list_box_test
