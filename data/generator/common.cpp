/*
 * Shared helpers for the content generator: CSV reading, conversion between 0..1 colours and 6-bit
 * levels, the fixed palette band and paint shade ramps, median-cut quantisation, cairo canvases
 * read back pixel by pixel, palette PNG output through libpng, and bitmap text drawn from FreeType
 * glyphs. The types form a pipeline: a Canvas is drawn with cairo, sample collects its opaque
 * colours as Levels, median_cut reduces them, a Matcher whose palette and indices are set before
 * its first lookup picks entries, map_canvas fills an Indexed image with them, and write_png
 * stores it. Every error path goes through fail, which ends the process. The FreeType library and
 * loaded faces live in function statics for the whole run.
 */
#include "common.h"

#include <png.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gen {

// Exits with status 1 after printing, so no caller ever sees an error return and the code after
// each fail call can assume success.
void fail(const std::string& message) {
    std::fprintf(stderr, "generator: %s\n", message.c_str());
    std::exit(1);
}

// Fields split on commas; a double quote toggles quoting anywhere in a field, and a doubled quote
// inside quotes gives one literal quote. Example: a,"b,""c""", gives three fields: a, b,"c" and an
// empty one. A quoted field cannot continue onto the next line.
std::vector<Row> read_csv(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Dropping a trailing CR lets files with CRLF endings parse the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Row row;
        std::string field;
        bool quoted = false, was_quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char ch = line[i];
            if (quoted) {
                if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    field += ch;
                }
            } else if (ch == '"') {
                quoted = was_quoted = true;
            } else if (ch == ',') {
                row.push_back(field);
                field.clear();
                was_quoted = false;
            } else {
                field += ch;
            }
        }
        // A line that ends inside quotes stops the run rather than yielding a half-read row.
        if (quoted) fail(path + ": unterminated quote in: " + line);
        (void)was_quoted;
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The stream state is checked after writing, so a file that cannot be opened and a failed
    // write both end in fail.
    if (!out) fail("cannot write " + path);
}

// ---- colours ---------------------------------------------------------
static uint8_t lvl(double v) {
    // Scales 0..1 to 0..63 with rounding and clamps out-of-range input. Example: 0.5 gives
    // lround(31.5) = 32.
    return uint8_t(std::clamp(int(std::lround(v * 63.0)), 0, 63));
}
Level to_level(const Rgb& c) {
    return {lvl(c.r), lvl(c.g), lvl(c.b)};
}
Rgb from_level(const Level& l) {
    return {l.r / 63.0, l.g / 63.0, l.b / 63.0};
}
Rgb hex_colour(const std::string& hex) {
    if (hex.size() != 6) fail("bad colour " + hex);
    unsigned v = unsigned(std::stoul(hex, nullptr, 16));
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The shared band: a 32-step neutral grey ramp, then blue, gold, red and
// green ramps for the interface art (buttons, bars, backdrops).
static constexpr int kGreyFirst = 1, kGreyCount = 32;
// The ramps fill entries 1..63 with no gap: 1+32 = 33, 33+12 = 45, 45+10 = 55, 55+6 = 61 and 61+3
// = 64.
static constexpr int kBlueFirst = 33, kBlueCount = 12;
static constexpr int kGoldFirst = 45, kGoldCount = 10;
static constexpr int kRedFirst = 55, kRedCount = 6;
static constexpr int kGreenFirst = 61, kGreenCount = 3;

// Rounds t onto one of count steps and clamps, so t outside 0..1 picks an end of the ramp.
// Example: shared_grey(0.5) = 1 + lround(15.5) = 17.
static int ramp(int first, int count, double t) {
    return first + std::clamp(int(std::lround(t * (count - 1))), 0, count - 1);
}
int shared_grey(double g) {
    return ramp(kGreyFirst, kGreyCount, g);
}
int shared_blue(double t) {
    return ramp(kBlueFirst, kBlueCount, t);
}
int shared_gold(double t) {
    return ramp(kGoldFirst, kGoldCount, t);
}
int shared_red(double t) {
    return ramp(kRedFirst, kRedCount, t);
}

// The value-initialised array leaves entry 0 and every slot not assigned below at level 0, which
// is black.
Palette base_palette() {
    Palette p{};
    for (int i = 0; i < kGreyCount; ++i) {
        double t = double(i) / (kGreyCount - 1);
        // The blue channel runs slightly higher than red and green at both ends, giving the grey a
        // faint cool cast.
        p[kGreyFirst + i] = to_level({0.03 + 0.95 * t, 0.03 + 0.95 * t, 0.04 + 0.96 * t});
    }
    for (int i = 0; i < kBlueCount; ++i) {
        double t = double(i) / (kBlueCount - 1);
        p[kBlueFirst + i] = to_level(mix({0.02, 0.05, 0.14}, {0.62, 0.78, 0.98}, t));
    }
    for (int i = 0; i < kGoldCount; ++i) {
        double t = double(i) / (kGoldCount - 1);
        p[kGoldFirst + i] = to_level(mix({0.30, 0.14, 0.02}, {1.0, 0.90, 0.45}, t));
    }
    for (int i = 0; i < kRedCount; ++i) {
        double t = double(i) / (kRedCount - 1);
        p[kRedFirst + i] = to_level(mix({0.30, 0.02, 0.02}, {1.0, 0.35, 0.25}, t));
    }
    for (int i = 0; i < kGreenCount; ++i) {
        double t = double(i) / (kGreenCount - 1);
        p[kGreenFirst + i] = to_level(mix({0.05, 0.25, 0.08}, {0.45, 0.90, 0.40}, t));
    }
    // Interface entries. 228-237 shade the swatch frames from light to dark.
    for (int i = 0; i < 10; ++i) {
        // v falls from 46 at 228 to 19 at 237, and blue sits 3 levels above red and green.
        uint8_t v = uint8_t(46 - 3 * i);
        p[228 + i] = {v, v, uint8_t(v + 3)};
    }
    p[238] = {20, 20, 24};
    p[239] = {32, 32, 36};
    p[240] = {48, 48, 52};
    p[kFrameLine] = {63, 42, 8};
    p[242] = {40, 26, 4};
    p[kBevelLight] = {30, 36, 50};
    p[244] = {40, 40, 44};
    for (int i = 245; i <= 248; ++i)
        p[i] = {24, 28, 36};
    p[kListTitle] = {63, 54, 18};
    p[250] = {10, 12, 20};
    p[kFace] = {14, 18, 28};
    p[252] = {8, 10, 16};
    p[253] = {50, 52, 56};
    p[kBevelDark] = {3, 4, 7};
    p[kText] = {63, 63, 58};
    return p;
}

// The 68 entries run t = 0..1. Up to the knee, the base colour is scaled by 0.05 + (t/knee)^gamma,
// from 5% of the paint up to 1.05× at the knee. Past the knee, each channel moves from the paint
// ×1.05 (capped at 1) towards white or the pearl tint, by up to `highlight`. 'S' gives a linear
// dark part and the lowest highlight. 'P' gives 0.88 with the tint. Any other character gives
// 0.92.
std::array<Level, kBodyCount> paint_mix(const Rgb& base, char finish) {
    std::array<Level, kBodyCount> out{};
    const double knee = 0.72;
    double highlight = finish == 'S' ? 0.80 : finish == 'P' ? 0.88 : 0.92;
    double gamma = finish == 'S' ? 1.0 : 1.18;
    for (int k = 0; k < kBodyCount; ++k) {
        double t = double(k) / (kBodyCount - 1);
        Rgb c;
        if (t <= knee) {
            double f = 0.05 + std::pow(t / knee, gamma);
            c = {base.r * f, base.g * f, base.b * f};
        } else {
            // u is 0 at the knee and reaches `highlight` at t = 1, and the 1.6 exponent keeps the
            // glare narrow near the light end.
            double u = std::pow((t - knee) / (1 - knee), 1.6) * highlight;
            Rgb b = {std::min(1.0, base.r * 1.05), std::min(1.0, base.g * 1.05),
                     std::min(1.0, base.b * 1.05)};
            // A pearl's highlight leans cool, but never below the paint itself,
            // so every channel keeps rising towards the light end.
            Rgb tint = finish == 'P' ? Rgb{0.92, 0.95, 1.0} : Rgb{1, 1, 1};
            Rgb top = {std::max(b.r, tint.r), std::max(b.g, tint.g), std::max(b.b, tint.b)};
            c = mix(b, top, u);
        }
        // Entries 66 and 67 are always pure white, whatever the paint or finish.
        if (k >= kBodyCount - 2) c = {1, 1, 1};
        out[k] = to_level(c);
    }
    return out;
}

// The finish argument is ignored, so the swatch shows the plain paint converted to levels.
Level swatch_level(const Rgb& base, char) {
    return to_level(base);
}

// ---- quantisation ----------------------------------------------------
std::vector<Level> median_cut(const std::vector<Level>& samples, int n) {
    struct Box {
        std::vector<Level> px;
        // Reports the extent of the widest channel and writes its axis. The strict comparison
        // breaks ties towards r, then g, then b.
        int range(int* axis) const {
            int lo[3] = {63, 63, 63}, hi[3] = {0, 0, 0};
            for (auto& l : px) {
                int v[3] = {l.r, l.g, l.b};
                for (int a = 0; a < 3; ++a)
                    lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
            }
            int best = 0;
            for (int a = 1; a < 3; ++a)
                if (hi[a] - lo[a] > hi[best] - lo[best]) best = a;
            *axis = best;
            return px.empty() ? 0 : hi[best] - lo[best];
        }
    };
    std::vector<Box> boxes;
    if (samples.empty()) return {};
    boxes.push_back({samples});
    while (int(boxes.size()) < n) {
        int pick = -1, axis = 0;
        double score = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            int a;
            int r = boxes[i].range(&a);
            // Weighting by √count favours populous boxes. Example: range 20 over 100 samples
            // scores 200, which beats range 40 over 16 samples at 160.
            double s = double(r) * std::sqrt(double(boxes[i].px.size()));
            // Requiring r > 0 means a box holding a single colour is never picked.
            if (r > 0 && s > score) score = s, pick = i, axis = a;
        }
        if (pick < 0) break;
        auto& px = boxes[pick].px;
        auto key = [axis](const Level& l) { return axis == 0 ? l.r : axis == 1 ? l.g : l.b; };
        // A stable sort keeps equal keys in input order, so the same samples always give the same
        // palette.
        std::stable_sort(px.begin(), px.end(),
                         [&](const Level& a, const Level& b) { return key(a) < key(b); });
        // The split point moves up past a run of equal keys so that no value lands in both halves.
        // If that runs off the end, it moves down from the half instead. Example: keys 1,5,5,5
        // start at 2, climb to 4 (the end), then fall back to 1, giving {1} and {5,5,5}.
        size_t mid = px.size() / 2;
        while (mid > 0 && mid < px.size() && key(px[mid]) == key(px[mid - 1]))
            ++mid;
        if (mid >= px.size()) {
            mid = px.size() / 2;
            while (mid > 0 && key(px[mid]) == key(px[mid - 1]))
                --mid;
        }
        if (mid == 0) break;
        Box second{std::vector<Level>(px.begin() + long(mid), px.end())};
        // The upper half is copied out before px is truncated, so both halves are non-empty and
        // the mean below never divides by zero.
        px.resize(mid);
        boxes.push_back(std::move(second));
    }
    std::vector<Level> out;
    for (auto& b : boxes) {
        long r = 0, g = 0, bl = 0;
        for (auto& l : b.px)
            r += l.r, g += l.g, bl += l.b;
        long c = long(b.px.size());
        // Adding c/2 before dividing rounds the mean to the nearest level instead of truncating
        // it.
        out.push_back(
            {uint8_t((r + c / 2) / c), uint8_t((g + c / 2) / c), uint8_t((bl + c / 2) / c)});
    }
    return out;
}

// Packs the three 6-bit channels into an 18-bit key that matches the cache size. Example:
// (10,20,30) gives 10·4096 + 20·64 + 30 = 42270. Cached answers assume indices and palette do not
// change after the first lookup. The weights count green most, then red, then blue. On equal
// distance the earlier listed index wins, and an empty list gives 0.
int Matcher::nearest(const Level& l) const {
    int key = (l.r << 12) | (l.g << 6) | l.b;
    if (cache[key] >= 0) return cache[key];
    int best = indices.empty() ? 0 : indices[0];
    long bd = -1;
    for (int i : indices) {
        const Level& p = (*palette)[i];
        long dr = l.r - p.r, dg = l.g - p.g, db = l.b - p.b;
        long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bd < 0 || d < bd) bd = d, best = i;
    }
    cache[key] = best;
    return best;
}

// ---- canvas ----------------------------------------------------------
Canvas::Canvas(int w_, int h_) : w(w_), h(h_) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
}
Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
// The flush makes pending cairo drawing visible in the pixel memory. Each pixel is read as one
// native-endian 32-bit ARGB word.
static uint32_t raw_pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return *reinterpret_cast<const uint32_t*>(d + size_t(y) * stride + size_t(x) * 4);
}
// Cairo stores premultiplied colour, so dividing by alpha recovers the painted colour. Example:
// red byte 128 at alpha 128 gives 1.0. A fully transparent pixel reads as black.
Rgb Canvas::pixel(int x, int y) const {
    uint32_t v = raw_pixel(surface, x, y);
    double a = (v >> 24) / 255.0;
    if (a <= 0) return {};
    return {((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a};
}
double Canvas::alpha(int x, int y) const {
    return (raw_pixel(surface, x, y) >> 24) / 255.0;
}

void write_png(const std::string& path, const Indexed& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, and the handler calls fail, so a failed write
    // never returns half done.
    if (setjmp(png_jmpbuf(png))) fail("libpng failed on " + path);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(img.w), png_uint_32(img.h), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> pal(size_t(img.colours));
    for (int i = 0; i < img.colours; ++i) {
        // v * 255 / 63 maps a 6-bit level exactly onto the 8-bit range and back.
        pal[size_t(i)] = {png_byte(img.palette[size_t(i)].r * 255 / 63),
                          png_byte(img.palette[size_t(i)].g * 255 / 63),
                          png_byte(img.palette[size_t(i)].b * 255 / 63)};
    }
    png_set_PLTE(png, info, pal.data(), img.colours);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x)
            if (img.px[size_t(y) * img.w + x] >= img.colours)
                fail(path + ": pixel outside palette");
        // Each row of px holds w one-byte indices, which is exactly the 8-bit palette row libpng
        // expects.
        png_write_row(png, const_cast<png_bytep>(img.px.data() + size_t(y) * img.w));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Each sampled row starts one column further along, giving a diagonal grid. Example: with step 2,
// row 0 reads x = 0,2,4… and row 2 reads x = 1,3,5….
void sample(const Canvas& c, std::vector<Level>& out, int step) {
    for (int y = 0; y < c.h; y += step)
        for (int x = (y / step) % step; x < c.w; x += step)
            if (c.alpha(x, y) >= 0.5) out.push_back(to_level(c.pixel(x, y)));
}

static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Only pixels with alpha ≥ 0.5 are written, so whatever img already holds stays under transparent
// areas. Work is clipped to the smaller of the two sizes. The Bayer offset (value − 7.5)/16 ×
// 2.2/63 stays within about ±1.03 of one 6-bit level. It is added equally to all three channels,
// so it shifts brightness without shifting hue.
void map_canvas(const Canvas& c, Indexed& img, const Matcher& m, bool dither) {
    for (int y = 0; y < c.h && y < img.h; ++y)
        for (int x = 0; x < c.w && x < img.w; ++x) {
            if (c.alpha(x, y) < 0.5) continue;
            Rgb p = c.pixel(x, y);
            double d = dither ? (kBayer[y & 3][x & 3] - 7.5) / 16.0 * 2.2 / 63.0 : 0.0;
            img.at(x, y) = uint8_t(m.nearest(to_level({p.r + d, p.g + d, p.b + d})));
        }
}

// ---- bitmap text -----------------------------------------------------
std::string g_font_dir = "/usr/share/fonts/X11";
// Faces are cached by full path, so g_font_dir must be set before a font is first used for a
// change to apply to that font.
std::string x11_font(const std::string& rel) {
    return g_font_dir + "/" + rel;
}

// Initialised once on first use and kept for the rest of the run.
static FT_Library ft_library() {
    static FT_Library lib = [] {
        FT_Library l;
        if (FT_Init_FreeType(&l)) fail("FreeType did not start");
        return l;
    }();
    return lib;
}
static FT_Face face_for(const std::string& path) {
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(path);
    if (it != faces.end()) return it->second;
    FT_Face face;
    if (FT_New_Face(ft_library(), path.c_str(), 0, &face)) fail("cannot open font " + path);
    // For bitmap fonts, selecting the first fixed size makes the metrics and glyph bitmaps below
    // come from that strike.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    faces[path] = face;
    return face;
}

// Sums the 26.6 fixed-point advances (>> 6 gives whole pixels) for each byte of the text, then
// applies the scale. Bytes are treated as character codes, and a glyph that fails to load adds no
// width.
int text_width(const TextStyle& s, const std::string& text) {
    FT_Face face = face_for(s.font);
    int w = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT)) continue;
        w += int(face->glyph->advance.x >> 6);
    }
    return w * s.scale;
}
int text_height(const TextStyle& s) {
    FT_Face face = face_for(s.font);
    // The descender is negative, so subtracting it adds the depth below the baseline to the
    // ascent.
    return int((face->size->metrics.ascender - face->size->metrics.descender) >> 6) * s.scale;
}
// Every set glyph pixel becomes a scale×scale square, and all squares are gathered into one path
// and filled once. The baseline lies at y + ascender·scale, which puts y at the top of the line.
// Saving and restoring keeps the colour and the antialias setting from leaking into later drawing.
void draw_text(Canvas& c, const TextStyle& s, int x, int y, const std::string& text) {
    FT_Face face = face_for(s.font);
    int asc = int(face->size->metrics.ascender >> 6);
    cairo_save(c.cr);
    set_rgb(c.cr, s.colour);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    int pen = x;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
            continue;
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char* line = bm.buffer + long(row) * bm.pitch;
                // Mono bitmaps pack eight pixels per byte with the leftmost in the high bit. Any
                // other pixel mode is read as grey and thresholded at 127.
                bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO
                              ? (line[col >> 3] >> (7 - (col & 7))) & 1
                              : line[col] > 127;
                if (!on) continue;
                int px = pen + (g->bitmap_left + int(col)) * s.scale;
                int py = y + (asc - g->bitmap_top + int(row)) * s.scale;
                cairo_rectangle(c.cr, px, py, s.scale, s.scale);
            }
        pen += int(g->advance.x >> 6) * s.scale;
    }
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}
// Integer halving puts the odd pixel of an odd width to the right of cx. Example: width 7 starts
// at cx − 3.
void draw_text_centred(Canvas& c, const TextStyle& s, int cx, int y, const std::string& text) {
    draw_text(c, s, cx - text_width(s, text) / 2, y, text);
}

// ---- cairo helpers ---------------------------------------------------
void set_rgb(cairo_t* cr, const Rgb& c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}
// Four quarter arcs run clockwise from the top-right corner. The new sub-path keeps the shape from
// joining the current point with a line. Corners meet cleanly only while r is no more than half of
// w and of h.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace gen
