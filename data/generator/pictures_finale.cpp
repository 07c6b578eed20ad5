// The maker's backdrop and the three brand pictures (one palette for all
// four), and the two 16-colour pictures of the questionnaire and the
// closing screen.
#include <algorithm>
#include <cmath>

#include "car.h"
#include "pictures.h"

namespace gen {
namespace {

// Paints a sky gradient down to a horizon at 58% of the height, a half sun on that horizon, a hill
// silhouette, a ground gradient, and a road with centre dashes. On the 320×200 backdrop the
// horizon is at y 116.
void road_backdrop(Canvas& c) {
    cairo_t* cr = c.cr;
    double hz = c.h * 0.58;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, hz);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.04, 0.05, 0.20);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.35, 0.20, 0.40);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.62, 0.25);
    cairo_rectangle(cr, 0, 0, c.w, hz);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, {1.0, 0.85, 0.45});
    // Cairo's y axis points down, so the arc from π to 2π is the upper half of the circle, and the
    // sun rises from the horizon.
    cairo_arc(cr, c.w * 0.5, hz, c.w * 0.07, M_PI, 2 * M_PI);
    cairo_fill(cr);
    set_rgb(cr, {0.10, 0.07, 0.16});
    cairo_move_to(cr, 0, hz);
    // The step is the integer c.w/32: 10 px on a 320-wide canvas, giving points at x 0 to 320.
    // With h = 200 the crest rises from about 2 px below the horizon to 14 px above it.
    for (int x = 0; x <= c.w; x += c.w / 32)
        cairo_line_to(cr, x,
                      hz - c.h * (0.03 + 0.025 * std::sin(x * 0.05) + 0.015 * std::sin(x * 0.13)));
    // Returns to the horizon at the right edge; the fill closes the path back to the starting
    // point at x 0.
    cairo_line_to(cr, c.w, hz);
    cairo_fill(cr);
    g = cairo_pattern_create_linear(0, hz, 0, c.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.16, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.04, 0.08);
    cairo_rectangle(cr, 0, hz, c.w, c.h - hz);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The road to the horizon.
    set_rgb(cr, {0.16, 0.15, 0.18});
    // The road trapezoid is 2% of the width at the horizon and 90% at the bottom edge.
    cairo_move_to(cr, c.w * 0.49, hz);
    cairo_line_to(cr, c.w * 0.51, hz);
    cairo_line_to(cr, c.w * 0.95, c.h);
    cairo_line_to(cr, c.w * 0.05, c.h);
    cairo_fill(cr);
    set_rgb(cr, {0.95, 0.82, 0.30});
    for (int i = 0; i < 8; ++i) {
        // Squaring t spaces the dashes wider apart toward the viewer. For i = 4, t runs from 0.25
        // to about 0.316, which on the backdrop is y 137 to about 142.6, with half-widths from
        // 1.25 to about 1.45 px.
        double t0 = std::pow(i / 8.0, 2), t1 = std::pow((i + 0.5) / 8.0, 2);
        double y0 = hz + (c.h - hz) * t0, y1 = hz + (c.h - hz) * t1;
        double w0 = 0.5 + 3 * t0, w1 = 0.5 + 3 * t1;
        cairo_move_to(cr, c.w / 2.0 - w0, y0);
        cairo_line_to(cr, c.w / 2.0 + w0, y0);
        cairo_line_to(cr, c.w / 2.0 + w1, y1);
        cairo_line_to(cr, c.w / 2.0 - w1, y1);
        cairo_fill(cr);
    }
}

// file is the base name of both the PNG and the clip. style goes to draw_car_flat. The four
// colours are the two gradient ends, the frame and text ink, and the car's paint.
struct Brand {
    const char* file;
    const char* name;
    const char* tagline;
    const char* style;
    Rgb back_top, back_bottom, ink, paint;
};

void brand_card(Canvas& c, const Brand& b) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(g, 0, b.back_top.r, b.back_top.g, b.back_top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.back_bottom.r, b.back_bottom.g, b.back_bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, b.ink);
    cairo_set_line_width(cr, 2);
    // The stroke is 2 px wide and centred on a rectangle inset by 3, so the frame covers 2 to 4 px
    // in from each edge.
    cairo_rectangle(cr, 3, 3, c.w - 6, c.h - 6);
    cairo_stroke(cr);
    TextStyle big{x11_font("100dpi/helvB24.pcf.gz"), 1, b.ink};
    draw_text_centred(c, big, c.w / 2, 8, b.name);
    TextStyle small{x11_font("75dpi/helvO10.pcf.gz"), 1, b.ink};
    draw_text_centred(c, small, c.w / 2, 10 + text_height(big), b.tagline);
    set_rgb(cr, {0.12, 0.12, 0.14});
    // A dark strip 16 px tall, from h-22 to h-6. The car drawn below stands on it at h-12.
    cairo_rectangle(cr, 6, c.h - 22, c.w - 12, 16);
    cairo_fill(cr);
    // Below the tagline: tall bodies get a shorter car.
    double top = std::string(b.style) == "suv" ? 0.63 : 0.45;
    // The length is capped so that length × top fits in c.h-70. On the 240×120 cards a sedan or
    // coupe gets min(110.4, 50/0.45 ≈ 111.1) = 110.4, and an SUV gets 50/0.63 ≈ 79.4. The car is
    // then centred horizontally.
    double len = std::min(c.w * 0.46, (c.h - 12 - 58) / top);
    draw_car_flat(c, b.style, (c.w - len) / 2, c.h - 12, len, b.paint);
}

// Maps a canvas onto exactly the 16 given colours. The matcher offers only entries 0 to 15, and
// dithering is passed through as requested.
Indexed quantise16(const Canvas& c, const std::array<Level, 16>& pal16, bool dither) {
    Indexed img(c.w, c.h);
    img.colours = 16;
    for (int i = 0; i < 16; ++i)
        img.palette[size_t(i)] = pal16[size_t(i)];
    Matcher m;
    m.palette = &img.palette;
    for (int i = 0; i < 16; ++i)
        m.indices.push_back(i);
    map_canvas(c, img, m, dither);
    return img;
}

}  // namespace

// All four canvases are drawn first and then sampled into one median-cut set, so the backdrop and
// the three brand pictures share one palette and can be shown together.
void make_finale_pictures(const std::string& out, Manifest& m) {
    Canvas bg(320, 200);
    road_backdrop(bg);
    TextStyle title{x11_font("100dpi/helvB18.pcf.gz"), 1, {1.0, 0.86, 0.40}};
    draw_text_centred(bg, title, 160, 3, "ARVO MOTOR COMPANY");
    // The brands in the order the finale shows their pictures; above the
    // drive set-up's largest box (from y 45).
    TextStyle sub{x11_font("75dpi/helvO12.pcf.gz"), 1, {0.85, 0.85, 0.95}};
    draw_text_centred(bg, sub, 160, 27, "Arvo  -  Korvane  -  Vestral");

    const Brand brands[3] = {
        {"arvofin1",
         "Arvo",
         "Cars for every road",
         "sedan",
         {0.55, 0.08, 0.06},
         {0.20, 0.02, 0.02},
         {1.0, 0.85, 0.40},
         {0.92, 0.90, 0.86}},
        {"vstrfin1",
         "Vestral",
         "The art of the grand tour",
         "coupe",
         {0.10, 0.14, 0.35},
         {0.02, 0.03, 0.10},
         {0.85, 0.88, 0.95},
         {0.75, 0.10, 0.12}},
        {"krvnfin1",
         "Korvane",
         "Built to work, made to last",
         "suv",
         {0.12, 0.38, 0.22},
         {0.02, 0.12, 0.06},
         {0.95, 0.97, 0.90},
         {0.90, 0.75, 0.15}},
    };
    // The cards must be finished before sampling, because the palette is fitted to their pixels.
    Canvas c0(240, 120), c1(240, 120), c2(240, 120);
    Canvas* cs[3] = {&c0, &c1, &c2};
    for (int i = 0; i < 3; ++i)
        brand_card(*cs[i], brands[i]);

    Palette pal = base_palette();
    std::vector<Level> samples;
    sample(bg, samples);
    for (auto* c : cs)
        sample(*c, samples);
    // Asks for enough colours to fill entries kArtFirst through 227 inclusive. If median_cut
    // returns fewer, the remaining entries keep their base_palette values.
    auto art = median_cut(samples, 227 - kArtFirst + 1);
    for (size_t i = 0; i < art.size(); ++i)
        pal[kArtFirst + i] = art[i];
    Matcher match;
    match.palette = &pal;
    // Candidates are entries 0 to 227, so the shared entries from base_palette can be matched too,
    // while entries above 227 are never used in these pixels.
    for (int i = 0; i <= 227; ++i)
        match.indices.push_back(i);
    Indexed bimg(320, 200);
    bimg.palette = pal;
    map_canvas(bg, bimg, match);
    write_png(out + "/arvobg.png", bimg);
    m.add("arvobg.png", "arvobg.ecp", 256, "raw", 0, 0);
    for (int i = 0; i < 3; ++i) {
        Indexed img(240, 120);
        img.palette = pal;
        map_canvas(*cs[i], img, match);
        std::string f = brands[i].file;
        write_png(out + "/" + f + ".png", img);
        // The cards are 240×120 at (40, 48), so they end at x 280 and y 168. That centres them
        // horizontally on the 320×200 backdrop.
        m.add(f + ".png", f + ".ecl", 256, "raw", 40, 48);
    }
}

void make_planar_pictures(const std::string& out, Manifest& m) {
    {  // wheelbx.ecp: the questionnaire's background
        // Besides what the pages need (0 black, 1 light and 6 dark edges, 4
        // the panel, 15 white), the boxes of the printer and the device
        // errors draw in the EGA's own colour numbers: 4 must carry white
        // letters as well as black ones, 12 is the error box's red and 3 the
        // colour its letters come out in (12 XOR 15), so it is light.
        const std::array<Level, 16> pal = {{{0, 0, 0},
                                            {58, 58, 60},
                                            {4, 8, 20},
                                            {52, 54, 58},
                                            {36, 40, 46},
                                            {20, 30, 48},
                                            {16, 16, 20},
                                            {30, 30, 34},
                                            {8, 8, 10},
                                            {22, 14, 10},
                                            {10, 16, 34},
                                            {60, 46, 12},
                                            {46, 8, 8},
                                            {32, 44, 58},
                                            {38, 38, 42},
                                            {63, 63, 63}}};
        Canvas c(640, 480);
        cairo_t* cr = c.cr;
        // Background entry 2 with diagonal lines in entry 10 every 16 px. The lines rise at 45°,
        // and starting at x -480 makes them reach the top-left corner as well.
        set_rgb(cr, from_level(pal[2]));
        cairo_paint(cr);
        set_rgb(cr, from_level(pal[10]));
        cairo_set_line_width(cr, 3);
        for (int x = -480; x < 640; x += 16) {
            cairo_move_to(cr, x, 480);
            cairo_line_to(cr, x + 480, 0);
        }
        // A single stroke draws every stripe of the path at once.
        cairo_stroke(cr);
        set_rgb(cr, from_level(pal[8]));
        // A bottom strip 80 px tall in entry 8, with a 3 px upper edge in entry 7.
        cairo_rectangle(cr, 0, 400, 640, 80);
        cairo_fill(cr);
        set_rgb(cr, from_level(pal[7]));
        cairo_rectangle(cr, 0, 400, 640, 3);
        cairo_fill(cr);
        // Panel with its bevel.
        set_rgb(cr, from_level(pal[4]));
        cairo_rectangle(cr, 30, 45, 340, 340);
        cairo_fill(cr);
        set_rgb(cr, from_level(pal[1]));
        // A 4 px light bevel on the top and left of the 340×340 panel. The dark edges are painted
        // afterwards, so they win at the top-right and bottom-left corners where the two overlap.
        cairo_rectangle(cr, 26, 41, 348, 4);
        cairo_rectangle(cr, 26, 41, 4, 348);
        cairo_fill(cr);
        set_rgb(cr, from_level(pal[6]));
        cairo_rectangle(cr, 26, 385, 348, 4);
        cairo_rectangle(cr, 370, 41, 4, 348);
        cairo_fill(cr);
        TextStyle title{x11_font("100dpi/helvB18.pcf.gz"), 1, from_level(pal[15])};
        draw_text(c, title, 30, 10, "Customer Feedback");
        // The steering wheel.
        double cx = 505, cy = 215, r = 105;
        set_rgb(cr, from_level(pal[8]));
        cairo_set_line_width(cr, 24);
        // A shadow ring offset by (6, 8) and 24 px wide, under the 22 px rim. The highlight arc
        // from 1.1π to 1.9π lies on the upper side because y points down.
        cairo_arc(cr, cx + 6, cy + 8, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 22);
        set_rgb(cr, from_level(pal[9]));
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        set_rgb(cr, from_level(pal[7]));
        cairo_arc(cr, cx, cy, r - 6, M_PI * 1.1, M_PI * 1.9);
        cairo_stroke(cr);
        set_rgb(cr, from_level(pal[14]));
        // With y down, rotating by π/2 points a spoke downward, so the three spokes point down,
        // left and right, and none points up.
        for (double a : {M_PI * 0.5, M_PI * 1.0, 0.0}) {
            // save/restore keeps each spoke's translate and rotate from carrying over to the next
            // spoke and the later drawing.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            // Each spoke runs from the centre out to r-8 = 97 px and is 24 px wide, centred on its
            // axis.
            cairo_rectangle(cr, 0, -12, r - 8, 24);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        set_rgb(cr, from_level(pal[3]));
        cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
        cairo_fill(cr);
        set_rgb(cr, from_level(pal[12]));
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        cairo_fill(cr);
        TextStyle a{x11_font("100dpi/helvB14.pcf.gz"), 1, from_level(pal[11])};
        draw_text_centred(c, a, (int)cx, (int)cy - 10, "A");
        TextStyle tag{x11_font("100dpi/helvO14.pcf.gz"), 1, from_level(pal[13])};
        draw_text_centred(c, tag, 505, 350, "Your opinion steers");
        draw_text_centred(c, tag, 505, 372, "our next models.");
        // All shapes use palette entries exactly, so no dithering is needed here. The closing
        // screen dithers because its sky gradient lies between entries.
        Indexed img = quantise16(c, pal, false);
        write_png(out + "/wheelbx.png", img);
        m.add("wheelbx.png", "wheelbx.ecp", 16, "lzw", 0, 0);
    }
    {  // nucopyv.ecp: the closing screen
        const std::array<Level, 16> pal = {{{0, 0, 0},
                                            {2, 4, 14},
                                            {6, 10, 26},
                                            {12, 20, 42},
                                            {30, 42, 60},
                                            {14, 14, 18},
                                            {28, 28, 32},
                                            {46, 46, 50},
                                            {30, 4, 4},
                                            {50, 10, 8},
                                            {62, 36, 30},
                                            {60, 48, 14},
                                            {20, 18, 22},
                                            {58, 54, 20},
                                            {52, 56, 62},
                                            {63, 63, 63}}};
        Canvas c(640, 480);
        cairo_t* cr = c.cr;
        // The gradient stops are not palette entries, which is why this picture is mapped with
        // dithering on.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 480);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.05, 0.20);
        cairo_pattern_add_color_stop_rgb(g, 0.7, 0.06, 0.12, 0.34);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.10, 0.14);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        set_rgb(cr, from_level(pal[12]));
        cairo_rectangle(cr, 0, 440, 640, 40);
        cairo_fill(cr);
        set_rgb(cr, from_level(pal[13]));
        // Dashes 36×3 px every 70 px at y 458, on the 40 px road strip that starts at y 440.
        for (int x = 10; x < 640; x += 70)
            cairo_rectangle(cr, x, 458, 36, 3);
        cairo_fill(cr);
        // The car starts at x 330 and, at length 290, reaches x 620. Its ground line is at y 452,
        // on the road strip.
        draw_car_flat(c, "coupe", 330, 452, 290, {0.80, 0.12, 0.10});
        TextStyle title{x11_font("100dpi/helvB24.pcf.gz"), 1, from_level(pal[11])};
        draw_text(c, title, 20, 10, "Arvo Motor Company");
        Indexed img = quantise16(c, pal, true);
        write_png(out + "/nucopyv.png", img);
        m.add("nucopyv.png", "nucopyv.ecp", 16, "rle", 0, 0);
    }
}

}  // namespace gen
