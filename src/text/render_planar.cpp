// The planar renderer for the 16-colour display kinds: every glyph layer goes
// through draw_bitmap on the screen, all 8 bits of each byte.
#include "text/render_planar.h"

#include "display/planar.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "input/waits.h"
#include "text/font.h"
#include "text/text_draw.h"

namespace {

void glyph_layer(int x, int y, int colour, const uint8_t* glyph) {
    draw_bitmap(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint8_t>(colour),
                g_font->height, g_font->bytes_per_row, glyph, nullptr);
}

}  // namespace

void glyph_hook_planar(int x, int y, int colour, uint8_t c) {
    const uint8_t ch = map_char(c);
    const uint8_t* glyph = font_glyph(g_font, ch);
    if (glyph == nullptr) return;
    gc_write_mode2();
    gc_bitmap_mode();
    hide_pointer();
    if (g_text.shadow == 1) {
        const int count = g_text.shadow_count < g_text.shadows.size()
                              ? static_cast<int>(g_text.shadow_count)
                              : static_cast<int>(g_text.shadows.size());
        for (int i = 0; i < count; ++i) {
            const ShadowLayer& s = g_text.shadows[i];
            glyph_layer(x + s.dx, y + s.dy, s.colour, glyph);
        }
        if (g_text.outline == 1) {
            const int outline = g_text.shadows[0].colour;
            glyph_layer(x - 1, y, outline, glyph);
            glyph_layer(x, y - 1, outline, glyph);
            glyph_layer(x + 1, y, outline, glyph);
            glyph_layer(x, y + 1, outline, glyph);
        }
    }
    glyph_layer(x, y, colour, glyph);
    // A waiting key is left for the caller: the rest of the text goes on
    // without pauses.
    if (g_text.typing == 1 && key_waiting() == 0) pause_ms(g_text.typing_delay);
    gc_reset();
    show_pointer();
}

void reset_hook_planar() {
    g_text.colour = 15;
    g_text.x = 10;
    g_text.y = 10;
    g_text.left = 10;
    g_text.right = 639;
    g_text.typing_delay = 20;
    g_text.shadow = 0;
    g_text.outline = 0;
    g_text.shadow_count = 1;
    g_text.shadows[0] = {0, 1, 2};
}

void install_text_planar() {
    glyph_hook = glyph_hook_planar;
    reset_hook = reset_hook_planar;
}
