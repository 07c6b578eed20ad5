// The 256-colour renderer: pixel, line, box and 1-bit bitmap primitives on the
// linear 320 x 200 frame buffer, and the glyph and reset hooks built on them.
#include "text/render256.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "input/waits.h"
#include "platform/memory/memory.h"
#include "text/font.h"
#include "text/text_draw.h"

namespace {

constexpr uint16_t kScreenSegment = 0xA000;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// One glyph in a colour at (x, y), as the hook draws every layer.
void glyph_layer(int x, int y, int colour, const uint8_t* glyph) {
    bits256(x, y, g_font->height, g_font->cell_width, colour, glyph);
}

}  // namespace

void pixel256(int colour, int y, int x) {
    // Nothing is clipped by the callers; a pixel off the screen is dropped
    // rather than written into another row.
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    mem_write8(kScreenSegment, static_cast<uint16_t>(y * kWidth + x), static_cast<uint8_t>(colour));
}

void line256(int colour, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int step_x = x2 >= x1 ? 1 : -1;
    const int step_y = y2 >= y1 ? 1 : -1;
    const bool x_major = dx >= dy;
    const int major = x_major ? dx : dy;
    const int minor = x_major ? dy : dx;
    int error = 2 * minor - major;
    int x = x1;
    int y = y1;
    for (int n = 0; n <= major; ++n) {
        pixel256(colour, y, x);
        if (error < 0) {
            if (x_major)
                x += step_x;
            else
                y += step_y;
            error += 2 * minor;
        } else {
            x += step_x;
            y += step_y;
            error += 2 * minor - 2 * major;
        }
    }
}

void box256(int colour, int x1, int y1, int x2, int y2, int filled) {
    if (filled) {
        // Rows are counted as unsigned 16-bit numbers, as the program did.
        const uint32_t top = static_cast<uint16_t>(y1);
        const uint32_t bottom = static_cast<uint16_t>(y2);
        for (uint32_t y = top; y <= bottom; ++y)
            line256(colour, x1, static_cast<int16_t>(y), x2, static_cast<int16_t>(y));
        return;
    }
    line256(colour, x1, y1, x2, y1);
    line256(colour, x2, y1, x2, y2);
    line256(colour, x2, y2, x1, y2);
    line256(colour, x1, y2, x1, y1);
}

void bits256(int x, int y, int rows, int width, int colour, const uint8_t* bitmap) {
    const int row_bytes = (width + 7) / 8;
    for (int r = 0; r < rows; ++r) {
        for (int b = 0; b < row_bytes; ++b) {
            const uint8_t bits = bitmap[r * row_bytes + b];
            const int used = (b == row_bytes - 1 && width % 8 != 0) ? width % 8 : 8;
            for (int i = 0; i < used; ++i)
                if (bits & (0x80 >> i)) pixel256(colour, y + r, x + 8 * b + i);
        }
    }
}

void glyph_hook256(int x, int y, int colour, uint8_t c) {
    const uint8_t ch = map_char(c);
    const uint8_t* source = font_glyph(g_font, ch);
    if (source == nullptr) return;
    if (ch == '|') {
        new_line();
        return;
    }
    // The glyph is copied once; fonts whose glyphs exceed the copy are refused
    // when they are loaded.
    std::array<uint8_t, kMaxGlyphBytes> glyph{};
    const size_t size = std::min<size_t>(
        kMaxGlyphBytes, static_cast<size_t>(g_font->bytes_per_row) * g_font->height);
    std::memcpy(glyph.data(), source, size);

    if (g_text.shadow == 1) {
        const int layers =
            std::min<int>(g_text.shadow_count, static_cast<int>(g_text.shadows.size()));
        for (int i = 0; i < layers; ++i) {
            const ShadowLayer& s = g_text.shadows[i];
            glyph_layer(x + s.dx, y + s.dy, s.colour, glyph.data());
        }
        if (g_text.outline == 1) {
            const int outline = g_text.shadows[0].colour;
            glyph_layer(x - 1, y, outline, glyph.data());
            glyph_layer(x, y - 1, outline, glyph.data());
            glyph_layer(x + 1, y, outline, glyph.data());
            glyph_layer(x, y + 1, outline, glyph.data());
        }
    }
    glyph_layer(x, y, colour, glyph.data());
    if (g_text.typing == 1) pause_ms(g_text.typing_delay);
}

void reset_hook256() {
    g_text.colour = 3;
    g_text.x = 10;
    g_text.y = 10;
    g_text.left = 10;
    g_text.right = 319;
    g_text.typing = 0;
    g_text.typing_delay = 20;
    g_text.shadow = 0;
    g_text.outline = 0;
}

void install_text256() {
    glyph_hook = glyph_hook256;
    reset_hook = reset_hook256;
}
