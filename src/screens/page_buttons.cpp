/*
 * Draws the raised page buttons of the 16-colour question section and gives them hot regions.
 * draw_page_button paints one button and writes its corners into two layout points. draw_bar draws
 * every button of a bar first and only then rebuilds the regions from those points with the
 * buttons' keys, so each region matches the rectangle just drawn. wait_buttons_released polls the
 * pointer until no button is held.
 */
#include "screens/page_buttons.h"

#include <array>
#include <span>

#include "display/planar.h"
#include "input/hot_regions.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "platform/host/host.h"
#include "text/text_draw.h"

namespace {

constexpr uint16_t kFace = 4;
constexpr uint16_t kLight = 1;
constexpr uint16_t kShadow = 6;
constexpr int kLabelColour = 0;

// x is the left edge on the bar; key is what a click in the button's region gives.
struct PageButton {
    const char* label;
    int16_t x;
    uint16_t key;
};

constexpr PageButton kNext = {"PgDn-Next", 143, kKeyPgDn};
constexpr PageButton kPrevious = {"PgUp-Prev.", 40, kKeyPgUp};
constexpr PageButton kShowroom = {"ESC-Showroom", 240, kKeyEsc};
constexpr PageButton kPrint = {"F7-Print", 148, kKeyF7};

void line(int x1, int y1, int x2, int y2, uint16_t colour) {
    draw_line(static_cast<uint16_t>(x1), static_cast<uint16_t>(y1), static_cast<uint16_t>(x2),
              static_cast<uint16_t>(y2), colour);
}

// Button k takes layout points 2k and 2k + 1; its region gives its key.
void draw_bar(std::span<const PageButton> buttons) {
    // Three slots cover the widest bar; button k's key goes in slot k so that it pairs with points
    // 2k and 2k + 1.
    std::array<uint16_t, 3> keys{};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        draw_page_button(buttons[k].x, kPageButtonY, kPageButtonMargin, static_cast<int>(2 * k),
                         buttons[k].label);
        keys[k] = buttons[k].key;
    }
    // The previous page's regions go first, leaving only this bar's buttons clickable.
    clear_regions();
    add_regions_from_points(std::span<const uint16_t>(keys.data(), buttons.size()), 0);
}

}  // namespace

void draw_page_button(int16_t x, int16_t y, int16_t margin, int point, const char* label) {
    // The width follows the label: a 72-pixel label with margin 6 gives an 84-pixel button.
    const int w = text_width(label) + 2 * margin;
    const int h = kPageButtonHeight;
    set_layout_point(point, x, y);
    set_layout_point(point + 1, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
    fill_rect(static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint16_t>(w),
              static_cast<uint16_t>(h), kFace);
    // Light along the top and the left, two pixels deep.
    line(x, y, x + w, y, kLight);
    line(x, y + 1, x + w - 1, y + 1, kLight);
    line(x, y, x, y + 21, kLight);
    line(x + 1, y, x + 1, y + 20, kLight);
    // Shadow along the right and the bottom.
    line(x + w, y + 1, x + w, y + 21, kShadow);
    line(x + w - 1, y + 2, x + w - 1, y + 20, kShadow);
    line(x + 2, y + 20, x + w, y + 20, kShadow);
    line(x + 1, y + 21, x + w, y + 21, kShadow);
    draw_text(x + margin, y + 3, kLabelColour, label);
}

void draw_first_bar() {
    constexpr std::array<PageButton, 2> kBar = {kNext, kShowroom};
    draw_bar(kBar);
}

void draw_middle_bar() {
    constexpr std::array<PageButton, 3> kBar = {kPrevious, kNext, kShowroom};
    draw_bar(kBar);
}

void draw_final_bar() {
    constexpr std::array<PageButton, 3> kBar = {kPrint, kPrevious, kShowroom};
    draw_bar(kBar);
}

void wait_buttons_released() {
    int16_t x = 0;
    int16_t y = 0;
    HostInputWait input_wait;  // the script's release comes here
    // A nonzero result from read_pointer means a button is still down; host_idle runs between
    // polls.
    while (read_pointer(x, y) != 0)
        host_idle();
}
