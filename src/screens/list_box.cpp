/*
 * Lays out, draws and runs a list box kept in one shared geometry record. list_box_layout stores
 * the rectangle and font metrics and writes rows + 3 hot rectangles. list_box_regions turns those
 * rectangles into regions, and list_box_draw and list_box_mark reuse the stored pitch. choice_box
 * calls layout, then draw, mark and regions, then loops on keys, so a caller that draws or marks
 * without laying out first works from whatever box was laid out last.
 */
#include "screens/list_box.h"

#include <array>

#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/waits.h"
#include "pictures/clip_show.h"
#include "screens/help.h"
#include "screens/ui.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/text_draw.h"

ListBoxGeometry g_list_box;

namespace {

// Rows + up arrow + down arrow + button must fit the 50 layout points.
constexpr int kMaxRows = kLayoutPointCount / 2 - 3;

int16_t clamp_rows(int16_t rows) {
    if (rows < 0) return 0;
    return rows > kMaxRows ? static_cast<int16_t>(kMaxRows) : rows;
}

// The font is read here and nowhere else, so a font change after layout does not move the rows;
// with no font, pitch and height are 0 and every row sits at y + 10.
void take_geometry(int16_t rows, int16_t x, int16_t y, int16_t w, int16_t h) {
    g_list_box.x = x;
    g_list_box.y = y;
    g_list_box.w = w;
    g_list_box.h = h;
    g_list_box.rows = clamp_rows(rows);
    g_list_box.font_height = g_font ? g_font->height : 0;
    g_list_box.pitch = static_cast<int16_t>(g_font ? g_font->height + g_font->char_gap : 0);
}

}  // namespace

void list_box_layout(int16_t rows, int16_t x, int16_t y, int16_t w, int16_t h) {
    take_geometry(rows, x, y, w, h);
    const int n = g_list_box.rows;
    const int pitch = g_list_box.pitch;
    const int fh = g_list_box.font_height;
    // With pitch 10 (height 8, gap 2), y = 20 and 3 rows, the rows span 30-40, 40-50 and 50-60, ty
    // is 60, and the button rectangle runs from 63 to 71.
    const int ty = y + 10 + n * pitch;
    for (int k = 0; k < n; ++k) {
        set_layout_rect(k, x + 10, y + 10 + k * pitch, x + w - 20, y + 10 + (k + 1) * pitch);
    }
    set_layout_rect(n, x + w - 16, y + 10, x + w - 8, y + 20);
    set_layout_rect(n + 1, x + w - 16, y + h - 20, x + w - 8, y + h - 10);
    set_layout_rect(n + 2, x + 10, ty + 3, x + w - 20, ty + fh + 3);
}

void list_box_regions() {
    const int n = g_list_box.rows;
    std::array<uint16_t, kMaxRows + 3> keys{};
    for (int k = 0; k < n; ++k)
        keys[k] = static_cast<uint16_t>(kKeyFirstRegion + k);
    keys[n] = kKeyUp;
    keys[n + 1] = kKeyDown;
    keys[n + 2] = kKeyEsc;
    // The keys follow the rectangle order written by list_box_layout: the rows first, then up
    // arrow, down arrow, button.
    add_regions_from_points(std::span<const uint16_t>(keys.data(), n + 3), 0);
}

void list_box_draw(int top, int16_t rows, int16_t x, int16_t y, int16_t w, int16_t h,
                   const char* const* strings, const char* title, int full) {
    // Drawing follows the box laid out last; a different rectangle (not done
    // by the screens) takes the current font's metrics afresh.
    if (g_list_box.x != x || g_list_box.y != y || g_list_box.w != w || g_list_box.h != h ||
        g_list_box.rows != clamp_rows(rows)) {
        take_geometry(rows, x, y, w, h);
    }
    const int n = g_list_box.rows;
    const int pitch = g_list_box.pitch;
    const int fh = g_list_box.font_height;
    const int ty = y + 10 + n * pitch;
    if (full) {
        draw_panel(x, static_cast<int16_t>(y - 10), w, static_cast<int16_t>(h + 10));
        draw_centred(x, x + w, y + 1, kColourTitle, title ? title : "");
    } else {
        // A redraw without the frame clears only the inside, so the panel and title drawn by a
        // full draw stay.
        box256(kColourPanel, x + 5, y + 7, x + w - 4, y + h - 3, 1);
    }
    if (strings) {
        for (int k = 0; k < n; ++k) {
            const char* s = strings[top + k];
            if (s) draw_text(x + 10, y + 10 + k * pitch, kColourText, s);
        }
    }
    line256(kColourFrame, x + 40, ty + 1, x + w - 40, ty + 1);
    line256(kColourFrame, x + 40, ty + fh + 3, x + w - 40, ty + fh + 3);
    line256(kColourFrame, x + 40, ty + 1, x + 40, ty + fh + 3);
    line256(kColourFrame, x + w - 40, ty + 1, x + w - 40, ty + fh + 3);
    draw_centred(x, x + w, ty + 3, kColourText, "ESC-Return");
    // Six stacked lines, 1 to 11 pixels wide, make each arrow: the top one narrows towards y + 10,
    // the bottom one towards y + h - 10.
    for (int i = 0; i <= 5; ++i) {
        line256(kColourFrame, x + w - 11 - i, y + 10 + i, x + w - 11 + i, y + 10 + i);
        line256(kColourFrame, x + w - 11 - i, y + h - 10 - i, x + w - 11 + i, y + h - 10 - i);
    }
}

void list_box_mark(int k, uint8_t from, uint8_t to) {
    const int x = g_list_box.x;
    // Only pixels of colour `from` change, so the text in the bar keeps its own colour and the
    // same call with the colours swapped undoes it.
    const int top = g_list_box.y + 9 + k * g_list_box.pitch;
    recolour256(static_cast<int16_t>(x + 8), static_cast<int16_t>(top),
                static_cast<int16_t>(x + g_list_box.w - 23),
                static_cast<int16_t>(top + g_list_box.font_height - 1), from, to);
}

int16_t choice_box(const char* const* strings, int16_t n, int16_t x, int16_t y, int16_t w,
                   int16_t h, const char* title) {
    n = clamp_rows(n);
    // No rows means nothing is drawn or registered and the box ends as if Esc had been pressed.
    if (n == 0) return kKeyEsc;
    int16_t selected = 0;
    list_box_layout(n, x, y, w, h);
    list_box_draw(0, n, x, y, w, h, strings, title, 1);
    list_box_mark(selected, kColourPanel, kColourFrame);
    for (uint16_t k : {kKeyUp, kKeyDown, kKeyEnter, kKeyEsc})
        accept_key(k);
    // The previous screen's regions are dropped first so that only this box's rows, arrows and
    // button answer clicks.
    clear_regions();
    list_box_regions();

    for (bool done = false; !done;) {
        const uint16_t k = wait_accepted_key();
        if (k == kKeyUp || k == kKeyDown) {
            list_box_mark(selected, kColourFrame, kColourPanel);
            if (k == kKeyUp) {
                // With 4 rows, Up on row 0 goes to row 3 and Down on row 3 goes to row 0.
                selected = static_cast<int16_t>(selected == 0 ? n - 1 : selected - 1);
            } else {
                selected = static_cast<int16_t>(selected == n - 1 ? 0 : selected + 1);
            }
            list_box_mark(selected, kColourPanel, kColourFrame);
        } else if (k == kKeyEnter) {
            done = true;
        } else if (k == kKeyEsc) {
            // The Esc code is returned in place of a row; the button's region gives the same key.
            selected = kKeyEsc;
            done = true;
        } else if (k >= kKeyFirstRegion && k < kKeyFirstRegion + n) {
            list_box_mark(selected, kColourFrame, kColourPanel);
            selected = static_cast<int16_t>(k - kKeyFirstRegion);
            list_box_mark(selected, kColourPanel, kColourFrame);
            done = true;
        }
    }
    return selected;
}
