// The frames the paint shop draws around its swatches. The normal frame puts
// back exactly the pixels the selected frame covers, in the bar picture's
// shading colours; the inside of a swatch belongs to the picture.
#include "input/hot_regions.h"
#include "input/pointer.h"
#include "screens/paint_shop.h"
#include "screens/ui.h"
#include "text/render256.h"

namespace {

constexpr int kSwatchWidth = 25;   // dx 0-24
constexpr int kSwatchHeight = 21;  // dy 0-20
constexpr int kBarLeft = 9;
constexpr int kFirstRowTop = 149;
constexpr int kSecondRowTop = 170;
constexpr int kSwatchesPerRow = 10;

struct Corner {
    int x;
    int y;
};

Corner swatch_corner(int swatch) {
    const int column = swatch % kSwatchesPerRow;
    return {kBarLeft + kSwatchWidth * column,
            swatch < kSwatchesPerRow ? kFirstRowTop : kSecondRowTop};
}

// Colour of the normal frame at (dx, dy), or -1 inside the swatch.
int normal_frame_colour(int dx, int dy) {
    if (dy == 0) return dx == 24 ? 244 : 234;
    if (dy == 20) return dx == 0 ? 244 : 0;
    if (dx == 0) return 234;
    if (dx == 24) return 0;
    if (dy == 19) return 237;
    if (dy == 1) return (dx == 23 || dx % 2 == 1) ? 229 : 228;
    if (dx == 1 || dx == 23) {
        if (dy <= 14) return 229 + (dy - 1) / 2;
        if (dy == 15) return 236;
        return 237;  // dy 16-18
    }
    return -1;
}

bool on_selected_frame(int dx, int dy) {
    return dy <= 1 || dy >= 19 || dx <= 1 || dx >= 23;
}

template <typename ColourAt>
void draw_frame(int swatch, ColourAt colour_at) {
    if (swatch < 0 || swatch >= kSwatchesPerPage) return;
    const Corner c = swatch_corner(swatch);
    hide_pointer();
    for (int dy = 0; dy < kSwatchHeight; ++dy) {
        for (int dx = 0; dx < kSwatchWidth; ++dx) {
            const int colour = colour_at(dx, dy);
            if (colour >= 0) pixel256(colour, c.y + dy, c.x + dx);
        }
    }
    show_pointer();
}

}  // namespace

void draw_selected_frame(int swatch) {
    draw_frame(swatch,
               [](int dx, int dy) { return on_selected_frame(dx, dy) ? kColourFrame : -1; });
}

void draw_normal_frame(int swatch) {
    draw_frame(swatch, normal_frame_colour);
}

void layout_swatches(int items) {
    for (int i = 0; i < kSwatchesPerPage; ++i) {
        if (i < items) {
            const Corner c = swatch_corner(i);
            // The rows share their edge at y 170; the first row wins a click there.
            set_layout_rect(i, c.x, c.y, c.x + kSwatchWidth - 1, c.y + kSwatchHeight);
        } else {
            // Right of its left edge nothing lies: an empty rectangle.
            set_layout_rect(i, 1, 1, 0, 0);
        }
    }
}
