/*
 * Draws the shared bottom bar, cleared before its texts run, and bevelled panels lit top and left.
 */
#include "screens/ui.h"

#include "text/render256.h"
#include "text/resfile.h"

void ui_setup(const char* text_name) {
    box256(kColourPanel, 0, 194, 319, 199, 1);
    res_run("ui_setup");
    res_run(text_name);
}

void draw_panel(int16_t x, int16_t y, int16_t w, int16_t h) {
    box256(kColourPanel, x + 4, y + 3, x + w - 4, y + h - 3, 1);
    box256(kColourLight, x, y, x + w, y + 3, 1);
    box256(kColourLight, x, y, x + 4, y + h, 1);
    // Each dark line steps one pixel inward, slanting the shadowed right and bottom edges.
    for (int i = 0; i <= 3; ++i)
        line256(kColourDark, x + w - i, y + i, x + w - i, y + h - i);
    for (int i = 0; i <= 2; ++i) {
        line256(kColourDark, x + i + 1, y + h - i, x + w - i - 1, y + h - i);
    }
}
