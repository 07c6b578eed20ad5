// The arrow pointer: 'X' outline, 'o' body, '.' transparent.
#include "platform/sdl/pointer_sprite.h"

#include <array>
#include <string_view>

namespace {

// Each string is one row of the arrow, top to bottom, and column 0 holds the tip, so the 'X' at
// row 0, column 0 lands exactly on (x, y).
constexpr std::array<std::string_view, 16> kArrow = {
    "X...........", "XX..........", "XoX.........", "XooX........", "XoooX.......", "XooooX......",
    "XoooooX.....", "XooooooX....", "XoooooooX...", "XooooooooX..", "XoooooXXXXX.", "XooXooX.....",
    "XoX.XooX....", "XX..XooX....", "X....XooX...", ".....XXX....",
};

}  // namespace

void draw_pointer(std::span<uint32_t> frame, int width, int height, int x, int y) {
    // A span shorter than width x height is left untouched, so every index below stays inside the
    // frame.
    if (frame.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
        int py = y + row;
        if (py < 0 || py >= height) continue;
        for (int col = 0; col < static_cast<int>(kArrow[row].size()); ++col) {
            int px = x + col;
            if (px < 0 || px >= width) continue;
            char c = kArrow[static_cast<size_t>(row)][static_cast<size_t>(col)];
            if (c == '.') continue;
            // 'X' becomes black and 'o' white; both leave the top byte 0, as in the 0x00RRGGBB
            // layout.
            frame[static_cast<size_t>(py) * width + px] = c == 'X' ? 0x000000 : 0xFFFFFF;
        }
    }
}
