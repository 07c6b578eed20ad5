// The mouse driver (interrupt 33h) over the position and buttons the backend
// feeds. The driver's virtual screen is 640 wide in every graphics mode;
// 320-pixel modes report even x, text modes multiples of 8.
#include "platform/mouse/mouse.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/vga/vga.h"

namespace {

struct Mouse {
    bool installed = true;
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;            // the buttons held now
    uint16_t reported = 0;           // what function 3 reported last
    uint8_t presses[3] = {0, 0, 0};  // presses not yet reported, per button
    int counter = -1;
    int min_x = 0;
    int max_x = 639;
    int min_y = 0;
    int max_y = 199;
};
Mouse g_mouse;

enum class Grid { Text, Half, Full };

Grid grid_of_mode(uint8_t mode) {
    switch (mode & 0x7F) {
        case 0x04:
        case 0x05:
        case 0x0D:
        case 0x13:
            return Grid::Half;
        case 0x10:
        case 0x11:
        case 0x12:
        case 0x0E:
        case 0x0F:
            return Grid::Full;
        default:
            return Grid::Text;
    }
}

int screen_height(uint8_t mode) {
    switch (mode & 0x7F) {
        case 0x0F:
        case 0x10:
            return 350;
        case 0x11:
        case 0x12:
            return 480;
        default:
            return 200;  // 320x200 modes and 80x25 text (25 rows of 8)
    }
}

void clamp_position() {
    g_mouse.x = std::clamp(g_mouse.x, g_mouse.min_x, g_mouse.max_x);
    g_mouse.y = std::clamp(g_mouse.y, g_mouse.min_y, g_mouse.max_y);
}

void set_range(int& lo, int& hi, uint16_t a, uint16_t b) {
    int first = static_cast<int16_t>(a);
    int second = static_cast<int16_t>(b);
    lo = std::min(first, second);  // the driver swaps a reversed pair
    hi = std::max(first, second);
}

// What function 3 reports: every press stays visible until a read has seen
// it, and the release after it likewise, so a tap between two polls still
// gives one read with the button down and one with it up.
uint16_t report_buttons() {
    uint16_t out = 0;
    for (int b = 0; b < 3; ++b) {
        const uint16_t bit = static_cast<uint16_t>(1u << b);
        const bool held = (g_mouse.buttons & bit) != 0;
        uint8_t& presses = g_mouse.presses[b];
        bool down = false;
        if ((g_mouse.reported & bit) == 0) {
            down = held || presses > 0;
            if (down && presses > 0) --presses;
        } else {
            down = held && presses == 0;  // a release to show before the next press
        }
        if (down) out |= bit;
    }
    g_mouse.reported = out;
    return out;
}

}  // namespace

void mouse_driver(Regs& r) {
    if (!g_mouse.installed) {
        if (r.ax == 0) r.ax = 0;
        return;
    }
    switch (r.ax) {
        case 0:
            g_mouse.counter = -1;
            g_mouse.buttons = 0;
            g_mouse.reported = 0;
            for (uint8_t& p : g_mouse.presses)
                p = 0;
            g_mouse.min_x = 0;
            g_mouse.max_x = 639;
            g_mouse.min_y = 0;
            g_mouse.max_y = screen_height(vga_mode()) - 1;
            g_mouse.x = 320;
            g_mouse.y = (g_mouse.max_y + 1) / 2;
            r.ax = 0xFFFF;
            r.bx = 2;
            break;
        case 1:
            if (g_mouse.counter < 0) ++g_mouse.counter;
            break;
        case 2:
            --g_mouse.counter;
            break;
        case 3: {
            // Polling the buttons is a wait for input like polling the
            // keyboard: let the backend deliver the pointer's moves.
            host_idle();
            int x = g_mouse.x;
            int y = g_mouse.y;
            switch (grid_of_mode(vga_mode())) {
                case Grid::Half:
                    x &= ~1;
                    break;
                case Grid::Text:
                    x &= ~7;
                    y &= ~7;
                    break;
                case Grid::Full:
                    break;
            }
            r.bx = report_buttons();
            r.cx = static_cast<uint16_t>(x);
            r.dx = static_cast<uint16_t>(y);
            break;
        }
        case 7:
            set_range(g_mouse.min_x, g_mouse.max_x, r.cx, r.dx);
            clamp_position();
            break;
        case 8:
            set_range(g_mouse.min_y, g_mouse.max_y, r.cx, r.dx);
            clamp_position();
            break;
        default:
            break;
    }
}

void mouse_set_installed(bool installed) {
    g_mouse = Mouse{.installed = installed};
}

void mouse_move(int x, int y) {
    g_mouse.x = x;
    g_mouse.y = y;
    clamp_position();
}

void mouse_buttons(uint16_t bits) {
    bits &= 7;
    for (int b = 0; b < 3; ++b) {
        const uint16_t bit = static_cast<uint16_t>(1u << b);
        if ((bits & bit) && !(g_mouse.buttons & bit) && g_mouse.presses[b] < 255)
            ++g_mouse.presses[b];
    }
    g_mouse.buttons = bits;
}

PointerState mouse_state() {
    return PointerState{g_mouse.x, g_mouse.y, g_mouse.installed && g_mouse.counter >= 0,
                        g_mouse.buttons};
}

int mouse_display_to_driver_x(int x) {
    switch (grid_of_mode(vga_mode())) {
        case Grid::Half:
            return x * 2;
        case Grid::Text:
            return x * 8;
        case Grid::Full:
            return x;
    }
    return x;
}

int mouse_display_to_driver_y(int y) {
    return grid_of_mode(vga_mode()) == Grid::Text ? y * 8 : y;
}

int mouse_driver_to_display_x(int x) {
    switch (grid_of_mode(vga_mode())) {
        case Grid::Half:
            return x / 2;
        case Grid::Text:
            return x / 8;
        case Grid::Full:
            return x;
    }
    return x;
}

int mouse_driver_to_display_y(int y) {
    return grid_of_mode(vga_mode()) == Grid::Text ? y / 8 : y;
}
