// Shared pieces of the content generator: CSV sources, colours, indexed
// images and the palette layout every 256-colour picture follows.
#pragma once

#include <cairo.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// ---- CSV -------------------------------------------------------------
using Row = std::vector<std::string>;
std::vector<Row> read_csv(const std::string& path);
void write_text(const std::string& path, const std::string& text);
[[noreturn]] void fail(const std::string& message);

// ---- colours ---------------------------------------------------------
struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};
struct Level {
    uint8_t r = 0, g = 0, b = 0;  // 6-bit DAC levels 0..63
};
Level to_level(const Rgb& c);
Rgb from_level(const Level& l);
Rgb hex_colour(const std::string& hex);

// Palette layout of the 256-colour pictures.
constexpr int kSharedFirst = 1, kSharedLast = 63;     // same in every picture
constexpr int kArtFirst = 64, kArtLast = 119;         // the picture set's own art
constexpr int kSwatchFirst = 120, kSwatchLast = 159;  // paint swatches (paint shop)
constexpr int kBodyFirst = 160, kBodyCount = 68;      // vehicle body shades
constexpr int kFrameLine = 241, kBevelLight = 243, kListTitle = 249, kFace = 251, kBevelDark = 254,
              kText = 255;

using Palette = std::array<Level, 256>;
// Entries 0, the shared band and 228-255; everything else black.
Palette base_palette();
// Index of the shared grey ramp: g in 0..1 (dark..light).
int shared_grey(double g);
// Shared accent ramps (0..1 dark..light).
int shared_blue(double t);
int shared_gold(double t);
int shared_red(double t);

// A paint's 68 shades, dark to light.
std::array<Level, kBodyCount> paint_mix(const Rgb& base, char finish);
// The swatch colour shown for a paint.
Level swatch_level(const Rgb& base, char finish);

// ---- quantisation ----------------------------------------------------
// Median cut of the sampled colours into at most n colours.
std::vector<Level> median_cut(const std::vector<Level>& samples, int n);
// Nearest entry among the listed indices.
struct Matcher {
    std::vector<int> indices;
    const Palette* palette = nullptr;
    mutable std::vector<int> cache = std::vector<int>(1 << 18, -1);
    int nearest(const Level& l) const;
};

// ---- images ----------------------------------------------------------
struct Canvas {  // RGB drawing surface
    int w, h;
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Rgb pixel(int x, int y) const;
    double alpha(int x, int y) const;
};

struct Indexed {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Palette palette{};
    int colours = 256;  // palette entries written to the PNG
    Indexed(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, 0) {}
    uint8_t& at(int x, int y) { return px[size_t(y) * w + x]; }
};
void write_png(const std::string& path, const Indexed& img);

// Collects the colours of the pixels of a canvas whose alpha is at least
// 0.5 (every other pixel when `step` > 1).
void sample(const Canvas& c, std::vector<Level>& out, int step = 1);
// Maps every opaque pixel of a canvas into `img` with the matcher, with a
// light ordered dither so gradients keep their shape.
void map_canvas(const Canvas& c, Indexed& img, const Matcher& m, bool dither = true);

// ---- bitmap text (X11 bitmap fonts through FreeType) -------------------
struct TextStyle {
    std::string font;  // path of a .pcf.gz
    int scale = 1;     // integer enlargement
    Rgb colour;
};
int text_width(const TextStyle& s, const std::string& text);
int text_height(const TextStyle& s);
// Draws text with its top-left corner at (x, y).
void draw_text(Canvas& c, const TextStyle& s, int x, int y, const std::string& text);
void draw_text_centred(Canvas& c, const TextStyle& s, int cx, int y, const std::string& text);
extern std::string g_font_dir;  // /usr/share/fonts/X11
std::string x11_font(const std::string& rel);

// ---- cairo helpers ---------------------------------------------------
void set_rgb(cairo_t* cr, const Rgb& c, double a = 1.0);
Rgb mix(const Rgb& a, const Rgb& b, double t);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace gen
