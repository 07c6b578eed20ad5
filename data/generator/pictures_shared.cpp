// Pictures drawn over other pictures' palettes: the main-menu bar and its
// buttons, the grey backdrop and the leaving banner. They use only the
// shared band and the interface entries, which every palette holds alike.
#include <cmath>
#include <cstdio>
#include <vector>

#include "pictures.h"

namespace gen {
namespace {

// Looks up a base_palette entry as an Rgb. The palette is built once, on the first call, as a
// function-local static.
Rgb col(int i) {
    static const Palette p = base_palette();
    return from_level(p[size_t(i)]);
}

// Only entries 0 to kSharedLast may be matched; per the file's heading these are the same in every
// palette, so the result displays correctly over any picture. The stored palette is base_palette.
Indexed to_shared(const Canvas& c, bool dither) {
    Indexed img(c.w, c.h);
    img.palette = base_palette();
    Matcher m;
    m.palette = &img.palette;
    for (int i = 0; i <= kSharedLast; ++i)
        m.indices.push_back(i);
    map_canvas(c, img, m, dither);
    return img;
}

// Buttons sit at x = 6 + 52·item, which is 6, 58, …, 266, leaving a 4 px gap between neighbours.
// The last one ends at x 314.
constexpr int kButtonW = 48, kButtonH = 22, kButtonY = 166;
const char* const kLabels[6] = {"Models", "Paint", "Profile", "Drive", "Survey", "Exit"};

// Draws one state of one button, writes its PNG and its manifest line, and returns the image so
// the caller can paste the normal state into the bar.
Indexed button(const std::string& out, Manifest& m, int item, int state) {
    Canvas c(kButtonW, kButtonH);
    cairo_t* cr = c.cr;
    int w = kButtonW, h = kButtonH;
    // state: 0 normal, 1 highlighted, 2 pressed
    Rgb top = state == 0   ? col(shared_grey(0.70))
              : state == 1 ? col(shared_gold(0.85))
                           : col(shared_gold(0.45));
    Rgb bottom = state == 0   ? col(shared_grey(0.42))
                 : state == 1 ? col(shared_gold(0.50))
                              : col(shared_gold(0.25));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // In the pressed state the bevel colours swap, dark on the top and left and light on the
    // bottom and right, so the button looks sunken.
    Rgb light = state == 2 ? col(shared_grey(0.10)) : col(shared_grey(0.95));
    Rgb dark = state == 2 ? col(shared_grey(0.85)) : col(shared_grey(0.10));
    set_rgb(cr, light);
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, 0, 1, h);
    cairo_fill(cr);
    set_rgb(cr, dark);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    cairo_rectangle(cr, w - 1, 0, 1, h);
    cairo_fill(cr);
    if (state == 1) {
        // The highlighted state adds inner rows 1 and h-2 in the frame colour, just inside the
        // bevel.
        set_rgb(cr, col(kFrameLine));
        cairo_rectangle(cr, 1, 1, w - 2, 1);
        cairo_rectangle(cr, 1, h - 2, w - 2, 1);
        cairo_fill(cr);
    }
    TextStyle t{x11_font("75dpi/helvB10.pcf.gz"), 1,
                state == 0 ? col(shared_grey(0.05)) : col(shared_red(0.0))};
    // Pressed labels move 1 px right and down along with the sunken bevel.
    int shift = state == 2 ? 1 : 0;
    draw_text_centred(c, t, w / 2 + shift, (h - text_height(t)) / 2 + shift, kLabels[item]);
    Indexed img = to_shared(c, false);
    static const char* const kind[3] = {"baseno", "basehi", "baseprs"};
    char name[32];
    // Builds names such as item 2 in state 1 giving "basehi3".
    std::snprintf(name, sizeof name, "%s%d", kind[state], item + 1);
    write_png(out + "/" + name + ".png", img);
    // The home position is the screen slot: item 2 goes to x 6 + 104 = 110, at y 166.
    m.add(std::string(name) + ".png", std::string(name) + ".ecl", 256, "raw", 6 + 52 * item,
          kButtonY);
    return img;
}

// Copies a picture's pixels into another at (x, y).
void paste(Indexed& into, const Indexed& from, int x, int y) {
    // The caller keeps from wholly inside into at (x, y). Both buffers are row-major, so a pixel's
    // index is row × width + column.
    for (int r = 0; r < from.h; ++r)
        for (int c = 0; c < from.w; ++c)
            into.px[size_t((y + r) * into.w + x + c)] = from.px[size_t(r * from.w + c)];
}

}  // namespace

void make_shared_pictures(const std::string& out, Manifest& m) {
    // The menu shows only the selected button's own picture; the others are
    // part of the bar, drawn there in their normal state.
    std::vector<Indexed> normal;
    // Makes all 18 button pictures. normal ends up holding the six state-0 images in item order.
    for (int item = 0; item < 6; ++item)
        for (int state = 0; state < 3; ++state) {
            Indexed img = button(out, m, item, state);
            if (state == 0) normal.push_back(std::move(img));
        }

    {  // bottom.ecl: the bar under the vehicle that holds the buttons
        // The bar is 34 px tall with its home at y 160, so it covers y 160 to 193. kButtonY-160 =
        // 6 is the buttons' top within the bar.
        Canvas c(320, 34);
        cairo_t* cr = c.cr;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 34);
        Rgb a = col(shared_grey(0.40)), b = col(shared_grey(0.12));
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        set_rgb(cr, col(shared_grey(0.80)));
        cairo_rectangle(cr, 0, 0, 320, 1);
        cairo_fill(cr);
        set_rgb(cr, col(shared_grey(0.05)));
        for (int i = 0; i < 6; ++i)
            cairo_rectangle(cr, 6 + 52 * i - 1, kButtonY - 160 - 1, kButtonW + 2, kButtonH + 2);
        cairo_fill(cr);
        // The bar is dithered first, and the buttons are pasted afterwards as finished indices.
        // This keeps their pixels equal to their own pictures rather than mapping and dithering
        // them again.
        Indexed img = to_shared(c, true);
        for (int i = 0; i < 6; ++i)
            paste(img, normal[size_t(i)], 6 + 52 * i, kButtonY - 160);
        write_png(out + "/bottom.png", img);
        m.add("bottom.png", "bottom.ecl", 256, "raw", 0, 160);
    }
    {  // basegry.ecl: the calm grey backdrop of the chooser and the profile
        Canvas c(320, 194);
        cairo_t* cr = c.cr;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 194);
        Rgb a = col(shared_grey(0.55)), b = col(shared_grey(0.28));
        cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Half-opaque stripes at 45°, 12 px apart. Starting at x -200 makes them cover the left
        // edge too.
        set_rgb(cr, col(shared_grey(0.62)), 0.5);
        cairo_set_line_width(cr, 1);
        for (int x = -200; x < 320; x += 12) {
            cairo_move_to(cr, x, 194);
            cairo_line_to(cr, x + 194, 0);
        }
        cairo_stroke(cr);
        Indexed img = to_shared(c, false);
        write_png(out + "/basegry.png", img);
        m.add("basegry.png", "basegry.ecl", 256, "raw", 0, 0);
    }
    {  // tavel2pr.ecl: the banner shown while leaving the paint shop
        // 184×30 at (68, 84) leaves 68 px on each side of a 320-wide screen, so the banner is
        // centred horizontally.
        Canvas c(184, 30);
        cairo_t* cr = c.cr;
        set_rgb(cr, col(kFace));
        cairo_paint(cr);
        set_rgb(cr, col(kBevelLight));
        cairo_rectangle(cr, 0, 0, 184, 2);
        cairo_rectangle(cr, 0, 0, 2, 30);
        cairo_fill(cr);
        set_rgb(cr, col(kBevelDark));
        cairo_rectangle(cr, 0, 28, 184, 2);
        cairo_rectangle(cr, 182, 0, 2, 30);
        cairo_fill(cr);
        TextStyle t{x11_font("75dpi/helvB10.pcf.gz"), 1, col(kText)};
        draw_text_centred(c, t, 92, 8, "Back to the showroom...");
        Indexed img(184, 30);
        img.palette = base_palette();
        Matcher mm;
        mm.palette = &img.palette;
        // Only entry 0 and the four interface entries are offered, so anti-aliased letter edges
        // snap to one of these five colours.
        for (int i : {0, kFace, kBevelLight, kBevelDark, kText})
            mm.indices.push_back(i);
        map_canvas(c, img, mm, false);
        write_png(out + "/tavel2pr.png", img);
        m.add("tavel2pr.png", "tavel2pr.ecl", 256, "raw", 68, 84);
    }
}

}  // namespace gen
