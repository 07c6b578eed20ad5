// Main-menu and paint-shop pictures of one vehicle. The three paint-shop
// pictures and the main-menu picture share one palette: shared band, the
// vehicle's own art, its swatch colours and the body band (first paint).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "car.h"
#include "pictures.h"

namespace gen {
namespace {

// kBarY equals kShopH, so the 48 px swatch bar sits directly under the paint-shop picture and
// covers y 146 to 193.
constexpr int kTopH = 160;
constexpr int kShopH = 146;
constexpr int kBarY = 146, kBarH = 48;

double style_length(const std::string& style, double base, double max_h) {
    // Scales the base length by a per-style factor, then caps it so that length × top ≤ max_h.
    // With base 250 and max_h 108: a hatch gets min(205, 225) = 205, an SUV min(250, 171.4) =
    // 171.4, and a sedan min(250, 245.5) = 245.5.
    double f = style == "hatch" ? 0.82 : style == "spyder" || style == "sports" ? 0.94 : 1.0;
    double top = style == "van" || style == "cargo" ? 0.61
                 : style == "suv"                   ? 0.63
                 : style == "hatch"                 ? 0.48
                                                    : 0.44;
    return std::min(base * f, max_h / top);
}

// Background of the main-menu picture, by make.
void top_scene(Canvas& c, const Vehicle& v, double ground) {
    cairo_t* cr = c.cr;
    // The scene is chosen by the brand word. Any make other than Arvo or Vestral gets the outdoor
    // scene.
    const std::string make = brand_word(v.make);
    if (make == "Arvo") {  // a bright showroom with a window band
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, ground);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.80, 0.70);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.55, 0.46);
        // For Arvo, the wall gradient stops 40 px above the ground. A window band runs from y 34
        // to 84, with 4 px mullions every 64 px and a 3 px sill at y 84.
        cairo_rectangle(cr, 0, 0, c.w, ground - 40);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        g = cairo_pattern_create_linear(0, 34, 0, 84);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.65, 0.90);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.88, 0.95);
        cairo_rectangle(cr, 0, 34, c.w, 50);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        set_rgb(cr, {0.35, 0.30, 0.26});
        for (int x = 0; x < c.w; x += 64)
            cairo_rectangle(cr, x, 34, 4, 50);
        cairo_rectangle(cr, 0, 84, c.w, 3);
        cairo_fill(cr);
    } else if (make == "Vestral") {  // a dark hall under a spotlight
        set_rgb(cr, {0.04, 0.05, 0.10});
        cairo_paint(cr);
        cairo_pattern_t* g =
            cairo_pattern_create_radial(c.w / 2.0, ground - 30, 10, c.w / 2.0, ground - 30, 200);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.50, 0.55, 0.70, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.06, 0.12, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else {  // outdoors: sky, hills and a road
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, ground - 30);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.42, 0.78);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.85, 0.95);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        set_rgb(cr, {0.40, 0.55, 0.62});
        // Far hills first, then nearer ones. Each polygon is closed down along the ground line.
        cairo_move_to(cr, 0, ground - 45);
        for (int x = 0; x <= c.w; x += 20)
            cairo_line_to(cr, x, ground - 50 - 14 * std::sin(x * 0.021) - 6 * std::sin(x * 0.07));
        cairo_line_to(cr, c.w, ground);
        cairo_line_to(cr, 0, ground);
        cairo_fill(cr);
        set_rgb(cr, {0.30, 0.52, 0.25});
        cairo_move_to(cr, 0, ground - 30);
        for (int x = 0; x <= c.w; x += 16)
            cairo_line_to(cr, x, ground - 34 - 5 * std::sin(x * 0.04 + 1));
        cairo_line_to(cr, c.w, ground);
        cairo_line_to(cr, 0, ground);
        cairo_fill(cr);
    }
    // Floor.
    cairo_pattern_t* f = cairo_pattern_create_linear(0, ground - 40, 0, c.h);
    if (make == "Arvo") {
        cairo_pattern_add_color_stop_rgb(f, 0, 0.56, 0.54, 0.52);
        cairo_pattern_add_color_stop_rgb(f, 1, 0.30, 0.29, 0.28);
    } else if (make == "Vestral") {
        cairo_pattern_add_color_stop_rgb(f, 0, 0.16, 0.17, 0.22);
        cairo_pattern_add_color_stop_rgb(f, 1, 0.03, 0.03, 0.05);
    } else {
        cairo_pattern_add_color_stop_rgb(f, 0, 0.38, 0.38, 0.40);
        cairo_pattern_add_color_stop_rgb(f, 1, 0.22, 0.22, 0.24);
    }
    // Korvane's floor starts 22 px above the ground and the others' 40 px above, while the
    // gradient always begins 40 px above, so Korvane's floor starts partway into it.
    cairo_rectangle(cr, 0, ground - (make == "Korvane" ? 22 : 40), c.w, c.h);
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
    // Yellow lane marks 22×2 px every 40 px, 8 px below the ground line.
    if (make == "Korvane") {
        set_rgb(cr, {0.92, 0.85, 0.35});
        for (int x = 4; x < c.w; x += 40)
            cairo_rectangle(cr, x, ground + 8, 22, 2);
        cairo_fill(cr);
    }
}

void shop_scene(Canvas& c, double ground) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.70, 0.72, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.82, 0.83, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.56, 0.58);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A white glow centred on the ground at mid-width, fading out by radius 170.
    cairo_pattern_t* s = cairo_pattern_create_radial(c.w / 2.0, ground, 5, c.w / 2.0, ground, 170);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
}

// Three same-sized canvases filled by draw_car through layers(). A pixel counts as body where the
// body layer is at least half opaque and the over layer is not; every other pixel takes its art
// colour from scene after flatten.
struct Layered {
    Canvas scene, body, over;
    Layered(int w, int h) : scene(w, h), body(w, h), over(w, h) {}
    CarLayers layers() { return {scene, body, over}; }
    // Art colour of a pixel, or -1 for a body pixel with its shade in *shade.
    bool is_body(int x, int y, int* shade) const {
        if (over.alpha(x, y) >= 0.5 || body.alpha(x, y) < 0.5) return false;
        Rgb l = body.pixel(x, y);
        *shade = std::clamp(int(std::lround(l.r * 67)), 0, 67);
        return true;
    }
    // Must run before collect and map, because both read the art colours from scene.
    void flatten() {  // details over the scene (the art layer)
        cairo_set_source_surface(scene.cr, over.surface, 0, 0);
        cairo_paint(scene.cr);
    }
    // Collects only non-body pixels, so the art colours are fitted without the car body's shading.
    void collect(std::vector<Level>& out) const {
        int shade;
        for (int y = 0; y < scene.h; ++y)
            for (int x = 0; x < scene.w; ++x)
                if (!is_body(x, y, &shade)) out.push_back(to_level(scene.pixel(x, y)));
    }
    // The whole scene is mapped first, then the body pixels are overwritten with kBodyFirst +
    // shade. The body's colour therefore comes entirely from the palette band, and changing that
    // band repaints the car.
    void map(Indexed& img, const Matcher& m) const {
        map_canvas(scene, img, m);
        int shade;
        for (int y = 0; y < scene.h; ++y)
            for (int x = 0; x < scene.w; ++x)
                if (is_body(x, y, &shade)) img.at(x, y) = uint8_t(kBodyFirst + shade);
    }
};

void name_caption(Canvas& c, const Vehicle& v, const Rgb& ink) {
    TextStyle brand{x11_font("75dpi/helvB14.pcf.gz"), 1, ink};
    TextStyle model{x11_font("75dpi/helvB10.pcf.gz"), 1, ink};
    draw_text(c, brand, 8, 4, brand_word(v.make));
    // The model name starts 2 px after the brand word's width, 4 px lower than the brand word.
    draw_text(c, model, 10 + text_width(brand, brand_word(v.make)), 8, v.name);
}

// Normal swatch frame, pixel for pixel the one the paint shop restores.
void normal_frame(Indexed& img, int x, int y) {
    // Writes palette indices directly into the image, bypassing matching, over a 25×21 area from
    // (x, y) to (x+24, y+20). The inside, from (2, 2) to (22, 18), is overwritten by the caller's
    // fill.
    auto put = [&](int dx, int dy, int c) { img.at(x + dx, y + dy) = uint8_t(c); };
    for (int dx = 0; dx <= 23; ++dx)
        put(dx, 0, 234);
    put(24, 0, 244);
    for (int dy = 1; dy <= 19; ++dy)
        put(0, dy, 234);
    for (int dx = 1; dx <= 22; ++dx)
        put(dx, 1, dx % 2 ? 229 : 228);
    for (int dy = 1; dy <= 14; ++dy) {
        // The side columns step down one entry every two rows: dy = 1 or 2 gives 229, and dy = 5
        // gives 231. The left column starts at dy 2 because row 1 already holds the top row's
        // pattern.
        if (dy >= 2) put(1, dy, 229 + (dy - 1) / 2);
        put(23, dy, 229 + (dy - 1) / 2);
    }
    put(1, 15, 236);
    put(23, 15, 236);
    for (int dy = 16; dy <= 18; ++dy)
        put(1, dy, 237), put(23, dy, 237);
    for (int dx = 1; dx <= 23; ++dx)
        put(dx, 19, 237);
    for (int dy = 1; dy <= 19; ++dy)
        put(24, dy, 0);
    put(0, 20, 244);
    for (int dx = 1; dx <= 24; ++dx)
        put(dx, 20, 0);
}

void bar_button(Canvas& c, int x0, int y0, int x1, int y1, const std::string& label) {
    cairo_t* cr = c.cr;
    Palette p = base_palette();
    auto col = [&](int i) { return from_level(p[size_t(i)]); };
    set_rgb(cr, col(shared_blue(0.35)));
    // The corners are inclusive. The Return button, from 263 to 313 and from 27 to 44, is 51×18
    // px.
    cairo_rectangle(cr, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    cairo_fill(cr);
    set_rgb(cr, col(shared_blue(0.75)));
    cairo_rectangle(cr, x0, y0, x1 - x0 + 1, 1);
    cairo_rectangle(cr, x0, y0, 1, y1 - y0 + 1);
    cairo_fill(cr);
    set_rgb(cr, col(shared_blue(0.0)));
    cairo_rectangle(cr, x0, y1, x1 - x0 + 1, 1);
    cairo_rectangle(cr, x1, y0, 1, y1 - y0 + 1);
    cairo_fill(cr);
    TextStyle t{x11_font("75dpi/helvB08.pcf.gz"), 1, col(shared_grey(1.0))};
    draw_text_centred(c, t, (x0 + x1 + 1) / 2, (y0 + y1) / 2 - text_height(t) / 2 + 1, label);
}

// Swatch bar of one page: `first` is the first paint shown.
Indexed swatch_bar(const Vehicle& v, const Palette& pal, int page) {
    // Page 0 shows paints 0 to 19 and page 1 paints 20 onward. With 27 paints, page 1 has first =
    // 20 and items = 7, and its other 13 slots are filled grey.
    int n = int(v.paints.size());
    int first = page * 20, items = std::min(20, n - first);
    Canvas c(320, kBarH);
    cairo_t* cr = c.cr;
    Palette p = base_palette();
    auto col = [&](int i) { return from_level(p[size_t(i)]); };
    set_rgb(cr, col(shared_grey(0.42)));
    cairo_paint(cr);
    set_rgb(cr, col(shared_grey(0.62)));
    cairo_rectangle(cr, 0, 0, 320, 1);
    cairo_fill(cr);
    set_rgb(cr, col(shared_grey(0.18)));
    cairo_rectangle(cr, 0, kBarH - 1, 320, 1);
    cairo_fill(cr);
    set_rgb(cr, col(shared_grey(0.30)));
    cairo_rectangle(cr, 7, 1, 254, 45);
    cairo_fill(cr);
    // The y values are written as screen rows minus kBarY so they land in bar coordinates.
    bar_button(c, 263, 173 - kBarY, 313, 190 - kBarY, "Return");
    // The page button appears only when there are more than 20 paints. Otherwise that space holds
    // a two-line label.
    if (n > 20) {
        bar_button(c, 263, 148 - kBarY, 313, 165 - kBarY, page == 0 ? "More >>" : "<< Back");
    } else {
        TextStyle t{x11_font("75dpi/helvB08.pcf.gz"), 1, col(shared_grey(0.85))};
        draw_text_centred(c, t, 288, 150 - kBarY, "Paint");
        draw_text_centred(c, t, 288, 158 - kBarY, "Shop");
    }
    Indexed img(320, kBarH);
    img.palette = pal;
    Matcher shared;
    shared.palette = &img.palette;
    for (int i = 0; i <= kSharedLast; ++i)
        shared.indices.push_back(i);
    // Only the shared entries are offered. The frames and swatch fills are then written as exact
    // indices on top.
    map_canvas(c, img, shared, false);
    for (int i = 0; i < 20; ++i) {
        // Ten slots per row, 25 px apart. For example, i = 13 is at x 9 + 75 = 84 and y 170 - 146
        // = 24.
        int x = 9 + 25 * (i % 10), y = (i < 10 ? 149 : 170) - kBarY;
        normal_frame(img, x, y);
        // A slot with a paint shows that paint's swatch entry, which the caller has set in pal
        // from swatch_level.
        int fill = i < items ? kSwatchFirst + first + i : shared_grey(0.22);
        for (int dy = 2; dy <= 18; ++dy)
            for (int dx = 2; dx <= 22; ++dx)
                img.at(x + dx, y + dy) = uint8_t(fill);
    }
    return img;
}

// Formats one number into at most 31 characters. For example, "top%02d" with 7 gives "top07", and
// with 123 gives "top123".
std::string name2(const char* fmt, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

}  // namespace

// Draws both layered scenes, builds one palette from their art, the paint swatches and the first
// paint's body band, and picks the paint shown in the main-menu picture. It then writes the
// main-menu picture, the paint-shop picture and one swatch bar per 20 paints.
void make_vehicle_pictures(const Vehicle& v, const std::string& out, Manifest& m) {
    // Main-menu picture.
    Layered top(320, kTopH);
    double ground = kTopH - 14;
    top_scene(top.scene, v, ground);
    double len = style_length(v.style, 250, 108);
    CarLayers tl = top.layers();
    draw_car(tl, v.style, (320 - len) / 2, ground, len);
    bool dark = brand_word(v.make) == "Vestral";
    Canvas caption(320, kTopH);
    // Light ink is used only on Vestral's dark hall; every other scene gets dark ink.
    name_caption(caption, v, dark ? Rgb{0.95, 0.92, 0.80} : Rgb{0.08, 0.08, 0.12});
    // The caption goes into the over layer, so letters lying across the car fail is_body and keep
    // art colours.
    cairo_set_source_surface(top.over.cr, caption.surface, 0, 0);
    cairo_paint(top.over.cr);
    top.flatten();
    // Paint-shop picture.
    Layered shop(320, kShopH);
    double sground = kShopH - 10;
    shop_scene(shop.scene, sground);
    double slen = style_length(v.style, 236, 100);
    CarLayers sl = shop.layers();
    draw_car(sl, v.style, (320 - slen) / 2, sground, slen);
    shop.flatten();

    Palette pal = base_palette();
    std::vector<Level> samples;
    top.collect(samples);
    shop.collect(samples);
    // Fills entries kArtFirst through kArtLast with colours fitted to both pictures' art pixels
    // together.
    auto art = median_cut(samples, kArtLast - kArtFirst + 1);
    for (size_t i = 0; i < art.size(); ++i)
        pal[kArtFirst + i] = art[i];
    // One swatch entry per paint, at most 40, the limit main enforces.
    for (size_t j = 0; j < v.paints.size(); ++j)
        pal[kSwatchFirst + j] = swatch_level(v.paints[j]->base, v.paints[j]->finish);
    // The paint shop starts with the first paint; the main menu shows the
    // vehicle in its first lively paint.
    auto body = paint_mix(v.paints[0]->base, v.paints[0]->finish);
    for (int k = 0; k < kBodyCount; ++k)
        pal[size_t(kBodyFirst + k)] = body[size_t(k)];
    // top_pal is copied before the body band changes. Afterwards the two palettes differ only in
    // that band, which the main-menu picture fills with the chosen paint.
    Palette top_pal = pal;
    const Paint* show = v.paints[0];
    std::vector<const Paint*> lively;
    for (const Paint* p : v.paints) {
        double hi = std::max({p->base.r, p->base.g, p->base.b});
        double lo = std::min({p->base.r, p->base.g, p->base.b});
        // A paint is lively when its channel spread exceeds 0.35: (0.8, 0.2, 0.1) has a spread of
        // 0.7, while any grey has 0. When no paint is lively, the first paint is shown.
        if (hi - lo > 0.35) lively.push_back(p);
    }
    // Neighbouring vehicles in different paints, so stepping through the
    // showroom does not show a row of red cars: each vehicle number asks for
    // a hue a golden angle on from the last, and the lively paint nearest it
    // is shown, reds only when nothing else is near.
    auto hue_of = [](const Rgb& c) {
        // The HSV hue in degrees, from 0 up to but not including 360, with grey giving 0. For
        // (0.8, 0.2, 0.1): red is highest, (0.2 - 0.1)/0.7 ≈ 0.143, and × 60 ≈ 8.6°.
        const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        if (hi - lo < 1e-9) return 0.0;
        double h = hi == c.r   ? std::fmod((c.g - c.b) / (hi - lo), 6.0)
                   : hi == c.g ? (c.b - c.r) / (hi - lo) + 2.0
                               : (c.r - c.g) / (hi - lo) + 4.0;
        h *= 60.0;
        return h < 0 ? h + 360.0 : h;
    };
    // This list is static, so it carries over between calls. A vehicle's chosen paint therefore
    // depends on the vehicles processed before it in the same run, and a --only run starts with
    // the list empty.
    static std::vector<double> recent;  // hues of the vehicles just before
    if (!lively.empty()) {
        // For example, vehicle 0 wants 40°, vehicle 1 wants about 177.5°, and vehicle 2 wants
        // about 315.0°.
        const double wanted = std::fmod(40.0 + v.number * 137.508, 360.0);
        double best = 1e9;
        auto apart = [](double a, double b) {
            const double d = std::fabs(a - b);
            return std::min(d, 360.0 - d);
        };
        for (const Paint* p : lively) {
            const double h = hue_of(p->base);
            double d = apart(h, wanted);
            // Distances include penalties: +50 for a red hue and +60 for each of the last two
            // shown hues within 25°. The strict < keeps the earlier paint on a tie.
            if (h < 18.0 || h > 340.0) d += 50.0;  // red, the paint everyone offers
            for (double r : recent)
                if (apart(h, r) < 25.0) d += 60.0;
            if (d < best) {
                best = d;
                show = p;
            }
        }
        recent.push_back(hue_of(show->base));
        // Only the two most recent hues are kept.
        if (recent.size() > 2) recent.erase(recent.begin());
    }
    auto show_mix = paint_mix(show->base, show->finish);
    for (int k = 0; k < kBodyCount; ++k)
        top_pal[size_t(kBodyFirst + k)] = show_mix[size_t(k)];
    Matcher match;
    match.palette = &pal;
    for (int i = 0; i <= kArtLast; ++i)
        match.indices.push_back(i);

    Indexed top_img(320, kTopH);
    top_img.palette = top_pal;
    // The body indices written by map show the chosen paint's shades through top_pal.
    top.map(top_img, match);
    std::string tn = name2("top%02d", v.number);
    write_png(out + "/" + tn + ".png", top_img);
    m.add(tn + ".png", tn + ".ecl", 256, "raw", 0, 0);

    Indexed shop_img(320, kShopH);
    shop_img.palette = pal;
    shop.map(shop_img, match);
    // The colour name's bar, as tall as the name's font, as the program
    // fills it for every later name: the first name sits on it too.
    for (int y = 16; y <= 22; ++y)
        for (int x = 11; x <= 300; ++x)
            shop_img.px[size_t(y * 320 + x)] = kFace;
    std::string sn = name2("colrt%02d", v.number);
    write_png(out + "/" + sn + ".png", shop_img);
    m.add(sn + ".png", sn + ".ecl", 256, "raw", 0, 0);

    // Twenty paints give one page, named colrb1NN. Twenty-one to forty give a second page, named
    // colrb2NN.
    for (int page = 0; page * 20 < int(v.paints.size()); ++page) {
        Indexed bar = swatch_bar(v, pal, page);
        std::string bn = name2(page == 0 ? "colrb1%02d" : "colrb2%02d", v.number);
        write_png(out + "/" + bn + ".png", bar);
        m.add(bn + ".png", bn + ".ecl", 256, "raw", 0, kBarY);
    }
}

}  // namespace gen
