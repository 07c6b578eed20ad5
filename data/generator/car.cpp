/*
 * Draws side views of cars with cairo from a table of body profiles chosen by style name. Each
 * profile gives its body and window outlines as vertices in car lengths, with x running from the
 * tail at 0 to the nose at 1 and y measured up from the ground, each vertex with its own corner
 * radius; it also gives pillar and wheel positions, the belt line and flags for extras. Xf turns
 * these units into canvas coordinates for one placement. draw_car spreads a car over three layers:
 * the shadow, a grey body and the details. draw_car_flat puts all three on one canvas and gives
 * the body the shades of a paint.
 */
#include "car.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gen {
namespace {

// One outline vertex: x and y in car lengths, and r the radius of the rounded corner at it, also
// in car lengths (outline multiplies it by the length).
struct Pt {
    double x, y, r;
};
// body and glass are closed outlines, vertex by vertex around the shape. pillars are x positions
// for door lines and dark window bars. wheel holds the two wheel centres' x. wheel_r is both the
// wheel radius and the centres' height, so the tyres touch the ground. belt is the window-line
// height, which places gradient stops, handles and lights. The flags switch extras on in
// paint_body and draw_details.
struct Profile {
    std::vector<Pt> body;
    std::vector<Pt> glass;
    std::vector<double> pillars;
    double wheel[2];
    double wheel_r;
    double belt;
    bool open_top = false, roof_rack = false, spoiler = false, spare = false, bed = false,
         slide_door = false;
};

const std::map<std::string, Profile>& profiles() {
    // Built once, on the first call, by the immediately invoked lambda; later calls return the
    // same map.
    static const std::map<std::string, Profile> p = [] {
        std::map<std::string, Profile> m;
        // Shared vertices. tail_lo is the low corner of the tail; chin_f and chin_r close the
        // outline along the underside, near the nose and near the tail.
        const Pt tail_lo{0.005, 0.10, 0.01}, chin_f{0.97, 0.085, 0.01}, chin_r{0.03, 0.085, 0.01};
        m["sedan"] = {
            {tail_lo,
             {0, 0.25, 0.02},
             {0.03, 0.285, 0.02},
             {0.24, 0.295, 0.02},
             {0.36, 0.42, 0.04},
             {0.60, 0.425, 0.04},
             {0.72, 0.30, 0.02},
             {0.955, 0.265, 0.03},
             {0.995, 0.215, 0.02},
             {1.0, 0.11, 0.02},
             chin_f,
             chin_r},
            {{0.265, 0.30, 0.01}, {0.365, 0.405, 0.02}, {0.595, 0.41, 0.02}, {0.695, 0.305, 0.01}},
            {0.48},
            {0.20, 0.80},
            0.072,
            0.30};
        m["coupe"] = {
            {tail_lo,
             {0, 0.25, 0.02},
             {0.03, 0.29, 0.02},
             {0.20, 0.30, 0.02},
             {0.38, 0.395, 0.05},
             {0.56, 0.40, 0.04},
             {0.70, 0.295, 0.02},
             {0.96, 0.26, 0.03},
             {0.995, 0.21, 0.02},
             {1.0, 0.11, 0.02},
             chin_f,
             chin_r},
            {{0.23, 0.305, 0.01}, {0.385, 0.38, 0.03}, {0.555, 0.385, 0.02}, {0.675, 0.30, 0.01}},
            {0.45},
            {0.20, 0.80},
            0.072,
            0.295};
        m["wagon"] = {
            {tail_lo,
             {0, 0.27, 0.02},
             {0.01, 0.30, 0.01},
             {0.035, 0.42, 0.02},
             {0.07, 0.43, 0.02},
             {0.60, 0.43, 0.04},
             {0.72, 0.30, 0.02},
             {0.955, 0.265, 0.03},
             {0.995, 0.215, 0.02},
             {1.0, 0.11, 0.02},
             chin_f,
             chin_r},
            {{0.045, 0.305, 0.01}, {0.07, 0.41, 0.01}, {0.595, 0.41, 0.02}, {0.695, 0.305, 0.01}},
            {0.20, 0.44},
            {0.19, 0.80},
            0.072,
            0.30};
        // Flags are set after the braced initialiser, which stops at belt and leaves every flag at
        // its default false.
        m["wagon"].roof_rack = true;
        m["hatch"] = {
            {tail_lo,
             {0, 0.28, 0.02},
             {0.03, 0.34, 0.02},
             {0.12, 0.47, 0.04},
             {0.55, 0.48, 0.05},
             {0.70, 0.33, 0.02},
             {0.94, 0.28, 0.04},
             {0.99, 0.23, 0.02},
             {1.0, 0.11, 0.02},
             chin_f,
             chin_r},
            {{0.05, 0.335, 0.01}, {0.13, 0.455, 0.02}, {0.545, 0.46, 0.03}, {0.675, 0.335, 0.01}},
            {0.30},
            {0.17, 0.82},
            0.085,
            0.33};
        m["van"] = {
            {{0.0, 0.10, 0.01},
             {0, 0.55, 0.03},
             {0.03, 0.60, 0.03},
             {0.60, 0.61, 0.06},
             {0.80, 0.46, 0.03},
             {0.96, 0.34, 0.04},
             {0.995, 0.28, 0.02},
             {1.0, 0.11, 0.02},
             chin_f,
             chin_r},
            {{0.03, 0.40, 0.01}, {0.04, 0.57, 0.01}, {0.59, 0.575, 0.03}, {0.77, 0.425, 0.01}},
            {0.22, 0.42, 0.58},
            {0.17, 0.80},
            0.075,
            0.40};
        m["van"].slide_door = true;
        // Cargo is the van with one short cab window near the nose and no pillars, so it has no
        // side windows.
        m["cargo"] = m["van"];
        m["cargo"].glass = {
            {0.60, 0.41, 0.01}, {0.60, 0.575, 0.01}, {0.615, 0.58, 0.02}, {0.78, 0.43, 0.01}};
        m["cargo"].pillars = {};
        m["pickup"] = {
            {{0.0, 0.11, 0.01},
             {0, 0.31, 0.01},
             {0.01, 0.32, 0.005},
             {0.42, 0.32, 0.005},
             {0.43, 0.47, 0.02},
             {0.46, 0.49, 0.02},
             {0.60, 0.49, 0.03},
             {0.68, 0.34, 0.02},
             {0.95, 0.31, 0.03},
             {0.995, 0.26, 0.02},
             {1.0, 0.12, 0.02},
             {0.97, 0.10, 0.01},
             {0.03, 0.10, 0.01}},
            {{0.46, 0.345, 0.01}, {0.465, 0.47, 0.01}, {0.595, 0.47, 0.02}, {0.66, 0.345, 0.01}},
            {},
            {0.18, 0.80},
            0.082,
            0.32};
        m["pickup"].bed = true;
        m["sports"] = {
            {tail_lo,
             {0, 0.22, 0.02},
             {0.05, 0.245, 0.02},
             {0.22, 0.26, 0.03},
             {0.40, 0.36, 0.05},
             {0.55, 0.365, 0.04},
             {0.68, 0.27, 0.03},
             {0.97, 0.20, 0.04},
             {1.0, 0.15, 0.02},
             {0.99, 0.09, 0.01},
             chin_r},
            {{0.26, 0.265, 0.01}, {0.405, 0.345, 0.03}, {0.545, 0.35, 0.02}, {0.655, 0.27, 0.01}},
            {},
            {0.19, 0.81},
            0.07,
            0.255};
        m["sports"].spoiler = true;
        // No glass and no pillars; open_top makes draw_details add a windscreen, seats and a
        // folded top instead.
        m["spyder"] = {{tail_lo,
                        {0, 0.22, 0.02},
                        {0.05, 0.245, 0.02},
                        {0.30, 0.26, 0.02},
                        {0.70, 0.265, 0.03},
                        {0.97, 0.20, 0.04},
                        {1.0, 0.15, 0.02},
                        {0.99, 0.09, 0.01},
                        chin_r},
                       {},
                       {},
                       {0.19, 0.81},
                       0.07,
                       0.255};
        m["spyder"].open_top = true;
        m["suv"] = {
            {{0.0, 0.14, 0.01},
             {0, 0.42, 0.02},
             {0.02, 0.47, 0.02},
             {0.04, 0.60, 0.02},
             {0.07, 0.61, 0.02},
             {0.63, 0.61, 0.04},
             {0.74, 0.47, 0.02},
             {0.95, 0.44, 0.03},
             {0.99, 0.38, 0.02},
             {1.0, 0.15, 0.02},
             {0.97, 0.12, 0.01},
             {0.03, 0.12, 0.01}},
            {{0.055, 0.48, 0.01}, {0.07, 0.59, 0.01}, {0.62, 0.59, 0.02}, {0.715, 0.48, 0.01}},
            {0.25, 0.45},
            {0.18, 0.80},
            0.10,
            0.47};
        m["suv"].spare = true;
        m["suv"].roof_rack = true;
        return m;
    }();
    return p;
}

// Maps profile units to canvas pixels for one car. X scales by len from the rear x0. Y subtracts
// from ground because canvas y grows downward. Example: ground 400, len 200, y 0.30 gives 340.
struct Xf {
    double x0, ground, len;
    double X(double x) const { return x0 + x * len; }
    double Y(double y) const { return ground - y * len; }
};

// A closed outline with rounded corners (radius per vertex).
void outline(cairo_t* cr, const Xf& t, const std::vector<Pt>& pts) {
    size_t n = pts.size();
    cairo_new_path(cr);
    for (size_t i = 0; i <= n; ++i) {
        const Pt& v = pts[i % n];
        const Pt& a = pts[(i + n - 1) % n];
        const Pt& b = pts[(i + 1) % n];
        double vx = t.X(v.x), vy = t.Y(v.y);
        auto toward = [&](const Pt& p) {
            double px = t.X(p.x), py = t.Y(p.y);
            double dx = px - vx, dy = py - vy, d = std::hypot(dx, dy);
            double r = std::min(v.r * t.len, d / 2);
            return std::pair<double, double>{vx + dx / d * r, vy + dy / d * r};
        };
        auto [p1x, p1y] = toward(a);
        auto [p2x, p2y] = toward(b);
        if (i == 0) {
            cairo_move_to(cr, p2x, p2y);
            continue;
        }
        cairo_line_to(cr, p1x, p1y);
        cairo_curve_to(cr, p1x + (vx - p1x) * 2 / 3, p1y + (vy - p1y) * 2 / 3,
                       p2x + (vx - p2x) * 2 / 3, p2y + (vy - p2y) * 2 / 3, p2x, p2y);
    }
    cairo_close_path(cr);
}

// Highest body vertex; 0 for an empty body.
double top_of(const Profile& p) {
    double m = 0;
    for (auto& v : p.body)
        m = std::max(m, v.y);
    return m;
}

// Paints the body outline in luminance (grey) on `cr`; when `paint` is
// given the grey levels become that paint's shades.
void paint_body(cairo_t* cr, const Xf& t, const Profile& p, const Rgb* paint) {
    // Without paint the level l is a grey. With paint, entry round(l * 67), clamped to 0..67, of
    // paint_mix's 'M' result is used, so 0.30 picks entry 20.
    auto shade = [&](double l) -> Rgb {
        if (!paint) return {l, l, l};
        auto mixv = paint_mix(*paint, 'M');
        return from_level(mixv[size_t(std::clamp(int(std::lround(l * 67)), 0, 67))]);
    };
    auto stop = [&](cairo_pattern_t* g, double off, double l) {
        Rgb c = shade(l);
        cairo_pattern_add_color_stop_rgb(g, off, c.r, c.g, c.b);
    };
    // The vertical gradient runs from height 0.08 (offset 0) to the roof (offset 1). off() reduces
    // to (y - 0.08) / (top - 0.08) because len cancels out. For the sedan, the belt at 0.30 under
    // a top of 0.425 lands at about 0.64, with the bright 0.90 stop just below it.
    double top = top_of(p);
    double y_lo = t.Y(0.08), y_hi = t.Y(top);
    auto off = [&](double y) { return std::clamp((t.Y(y) - y_lo) / (y_hi - y_lo), 0.0, 1.0); };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y_lo, 0, y_hi);
    stop(g, 0, 0.30);
    stop(g, off(0.13), 0.45);
    stop(g, off(0.19), 0.60);
    stop(g, off(p.belt - 0.04), 0.66);
    stop(g, off(p.belt - 0.012), 0.90);
    stop(g, off(p.belt - 0.002), 0.62);
    stop(g, off(p.belt + 0.03), 0.74);
    stop(g, 1.0, 0.88);
    outline(cr, t, p.body);
    cairo_set_source(cr, g);
    // fill_preserve keeps the body path so that the clip below confines the streak, rocker, panel
    // lines and handles to the body; the restore afterwards removes the clip.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // A soft reflection streak along the flank and a dark rocker panel.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* s = cairo_pattern_create_linear(t.X(0), 0, t.X(1), 0);
    Rgb hi = shade(0.80);
    cairo_pattern_add_color_stop_rgba(s, 0.0, hi.r, hi.g, hi.b, 0.0);
    cairo_pattern_add_color_stop_rgba(s, 0.45, hi.r, hi.g, hi.b, 0.9);
    cairo_pattern_add_color_stop_rgba(s, 1.0, hi.r, hi.g, hi.b, 0.0);
    cairo_rectangle(cr, t.X(0), t.Y(0.215), t.len, 0.018 * t.len);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    Rgb dk = shade(0.34);
    set_rgb(cr, dk);
    cairo_rectangle(cr, t.X(0), t.Y(0.125), t.len, 0.04 * t.len);
    cairo_fill(cr);
    // Panel lines: doors at the pillars, a crease under the belt.
    Rgb line = shade(0.22);
    set_rgb(cr, line);
    cairo_set_line_width(cr, std::max(0.8, t.len * 0.004));
    // Door lines go at the pillars. A closed car with glass but no pillars gets one just behind
    // the window's first vertex, and an open top gets one at 0.36. Each line runs from just above
    // the belt down to 0.10, leaning 0.01 toward the tail.
    std::vector<double> doors = p.pillars;
    if (!p.open_top && doors.empty() && !p.glass.empty()) doors.push_back(p.glass.front().x + 0.01);
    if (p.open_top) doors.push_back(0.36);
    for (double dx : doors) {
        cairo_move_to(cr, t.X(dx), t.Y(p.belt + 0.005));
        cairo_line_to(cr, t.X(dx - 0.01), t.Y(0.10));
    }
    // A second line near the window's last vertex, the nose end of the glass, except on a pickup,
    // which has a line at the bed's front at 0.44 instead.
    if (!p.glass.empty() && !p.bed) {
        double fx = p.glass.back().x - 0.005;
        cairo_move_to(cr, t.X(fx), t.Y(p.belt + 0.005));
        cairo_line_to(cr, t.X(fx - 0.02), t.Y(0.10));
    }
    if (p.bed) {
        cairo_move_to(cr, t.X(0.44), t.Y(0.32));
        cairo_line_to(cr, t.X(0.44), t.Y(0.10));
    }
    if (p.slide_door) {
        cairo_move_to(cr, t.X(0.25), t.Y(0.40));
        cairo_line_to(cr, t.X(0.55), t.Y(0.40));
    }
    cairo_stroke(cr);
    // Door handles.
    for (double dx : doors) {
        cairo_rectangle(cr, t.X(dx + 0.02), t.Y(p.belt - 0.03), 0.03 * t.len, 0.008 * t.len);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Wheel arches: cut out, then a darker lip.
    for (double wx : p.wheel) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, t.X(wx), t.Y(p.wheel_r), p.wheel_r * 1.2 * t.len, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        Rgb lip = shade(0.40);
        set_rgb(cr, lip);
        cairo_set_line_width(cr, std::max(1.0, t.len * 0.006));
        cairo_arc(cr, t.X(wx), t.Y(p.wheel_r), p.wheel_r * 1.23 * t.len, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
}

// Painted back to front so each fill covers the one before: a dark half-disc above the tyre at
// 1.16 r, the tyre, a rim ring at 0.86 r, a shaded disc at 0.62 r, five triangular spoke holes and
// a centre cap.
void draw_wheel(cairo_t* cr, double cx, double cy, double r) {
    set_rgb(cr, {0.02, 0.02, 0.03});
    cairo_arc(cr, cx, cy, r * 1.16, M_PI, 2 * M_PI);
    cairo_fill(cr);
    set_rgb(cr, {0.07, 0.07, 0.08});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    set_rgb(cr, {0.16, 0.16, 0.17});
    cairo_set_line_width(cr, std::max(0.8, r * 0.08));
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.92, 0.93, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.62, 0.64, 0.67);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.36, 0.39);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, {0.25, 0.26, 0.28});
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5 + 0.3;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.18, cy + std::sin(a) * r * 0.18);
        cairo_line_to(cr, cx + std::cos(a + 0.25) * r * 0.55, cy + std::sin(a + 0.25) * r * 0.55);
        cairo_line_to(cr, cx + std::cos(a - 0.25) * r * 0.55, cy + std::sin(a - 0.25) * r * 0.55);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    set_rgb(cr, {0.80, 0.81, 0.84});
    cairo_arc(cr, cx, cy, r * 0.16, 0, 2 * M_PI);
    cairo_fill(cr);
}

void draw_details(cairo_t* cr, const Xf& t, const Profile& p) {
    double L = t.len;
    // Glass with a sky reflection.
    if (!p.glass.empty()) {
        // The glass gradient runs from vertex 1's height down to vertex 0's, so it expects vertex
        // 0 to be a lower corner and vertex 1 an upper one, as every profile with glass has them.
        double gy0 = t.Y(p.glass[1].y), gy1 = t.Y(p.glass[0].y);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, gy0, 0, gy1);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.72, 0.82);
        cairo_pattern_add_color_stop_rgb(g, 0.45, 0.22, 0.28, 0.36);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.07, 0.10);
        outline(cr, t, p.glass);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        // The slanted reflection band and the dark pillar bars are clipped to the glass path that
        // fill_preserve kept.
        cairo_save(cr);
        cairo_clip(cr);
        set_rgb(cr, {0.85, 0.90, 0.96}, 0.35);
        double bx = t.X(p.glass[1].x + 0.08);
        cairo_move_to(cr, bx, gy0);
        cairo_line_to(cr, bx + 0.06 * L, gy0);
        cairo_line_to(cr, bx - 0.02 * L, gy1);
        cairo_line_to(cr, bx - 0.08 * L, gy1);
        cairo_fill(cr);
        set_rgb(cr, {0.03, 0.03, 0.04});
        for (double px : p.pillars)
            cairo_rectangle(cr, t.X(px), gy0 - 2, 0.016 * L, gy1 - gy0 + 4);
        cairo_fill(cr);
        cairo_restore(cr);
        // Mirror.
        const Pt& f = p.glass.back();
        set_rgb(cr, {0.05, 0.05, 0.06});
        rounded_rect(cr, t.X(f.x - 0.035), t.Y(f.y + 0.035), 0.03 * L, 0.022 * L, 0.006 * L);
        cairo_fill(cr);
    }
    if (p.open_top) {
        // Windscreen: glass in a dark frame standing on the scuttle, its
        // foot sunk into the body so no gap shows.
        const double foot = 0.252, head = 0.345;
        cairo_move_to(cr, t.X(0.615), t.Y(foot));
        cairo_line_to(cr, t.X(0.565), t.Y(head));
        cairo_line_to(cr, t.X(0.600), t.Y(head));
        cairo_line_to(cr, t.X(0.690), t.Y(foot));
        cairo_close_path(cr);
        set_rgb(cr, {0.50, 0.62, 0.74}, 0.85);
        cairo_fill_preserve(cr);
        set_rgb(cr, {0.06, 0.06, 0.07});
        cairo_set_line_width(cr, std::max(1.0, 0.006 * L));
        cairo_stroke(cr);
        // Seats: a back rising out of the cabin with its headrest on it,
        // and the folded top behind them.
        set_rgb(cr, {0.10, 0.08, 0.07});
        cairo_move_to(cr, t.X(0.385), t.Y(0.250));
        cairo_line_to(cr, t.X(0.470), t.Y(0.250));
        cairo_line_to(cr, t.X(0.450), t.Y(0.305));
        cairo_line_to(cr, t.X(0.400), t.Y(0.305));
        cairo_close_path(cr);
        cairo_fill(cr);
        rounded_rect(cr, t.X(0.405), t.Y(0.335), 0.04 * L, 0.035 * L, 0.010 * L);
        rounded_rect(cr, t.X(0.19), t.Y(0.285), 0.11 * L, 0.03 * L, 0.012 * L);
        cairo_fill(cr);
    }
    // Bumpers and rub strip.
    set_rgb(cr, {0.10, 0.10, 0.11});
    double by = t.Y(0.16);
    cairo_rectangle(cr, t.X(0.0) - 0.004 * L, by, 0.05 * L, 0.04 * L);
    cairo_rectangle(cr, t.X(0.955), by, 0.05 * L, 0.04 * L);
    cairo_fill(cr);
    set_rgb(cr, {0.16, 0.16, 0.17});
    cairo_rectangle(cr, t.X(0.04), t.Y(0.175), 0.92 * L, std::max(1.0, 0.008 * L));
    cairo_fill(cr);
    // Lights; the headlight below the top of the body's front, so it sits on
    // the body (a van's nose is lower than its belt line).
    double front_top = 0;
    for (const Pt& v : p.body)
        if (v.x >= 0.95) front_top = std::max(front_top, v.y);
    double front_y =
        t.Y(std::min(p.open_top || p.spoiler ? 0.19 : p.belt - 0.045, front_top - 0.06));
    set_rgb(cr, {1.0, 0.97, 0.80});
    rounded_rect(cr, t.X(0.97), front_y, 0.024 * L, 0.03 * L, 0.006 * L);
    cairo_fill(cr);
    set_rgb(cr, {0.85, 0.08, 0.06});
    // Rectangles grow downward from their y, so the tail light hangs from 0.02 below the belt and
    // the indicator sits under it.
    cairo_rectangle(cr, t.X(0.0) - 0.002 * L, t.Y(p.belt - 0.02), 0.02 * L, 0.045 * L);
    cairo_fill(cr);
    set_rgb(cr, {1.0, 0.55, 0.1});
    cairo_rectangle(cr, t.X(0.0) - 0.002 * L, t.Y(p.belt - 0.065), 0.02 * L, 0.015 * L);
    cairo_fill(cr);
    if (p.roof_rack) {
        // The rack bar rests 0.02 above the highest body point, and its two feet hang 0.02 L down
        // from it.
        double ry = t.Y(top_of(p) + 0.02);
        set_rgb(cr, {0.12, 0.12, 0.13});
        cairo_rectangle(cr, t.X(0.12), ry, 0.46 * L, 0.012 * L);
        cairo_rectangle(cr, t.X(0.15), ry, 0.012 * L, 0.02 * L);
        cairo_rectangle(cr, t.X(0.55), ry, 0.012 * L, 0.02 * L);
        cairo_fill(cr);
    }
    if (p.spoiler) {
        set_rgb(cr, {0.08, 0.08, 0.09});
        cairo_rectangle(cr, t.X(0.0), t.Y(0.285), 0.09 * L, 0.015 * L);
        cairo_rectangle(cr, t.X(0.04), t.Y(0.27), 0.01 * L, 0.03 * L);
        cairo_fill(cr);
    }
    if (p.bed) {
        set_rgb(cr, {0.10, 0.10, 0.11});
        cairo_rectangle(cr, t.X(0.005), t.Y(0.325), 0.42 * L, 0.01 * L);
        cairo_fill(cr);
    }
    if (p.spare) {
        double r = p.wheel_r * 0.95;
        // The spare hangs on the tail at x = -0.015, outside the body outline.
        draw_wheel(cr, t.X(-0.015), t.Y(0.30), r);
    }
    // Wheel wells: the dark inside of the arches the body cuts, so no sky,
    // grass or wall shows between the wheel and the body.
    cairo_save(cr);
    outline(cr, t, p.body);
    cairo_clip(cr);
    set_rgb(cr, {0.04, 0.04, 0.05});
    for (double wx : p.wheel) {
        cairo_arc(cr, t.X(wx), t.Y(p.wheel_r), p.wheel_r * 1.2 * t.len, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (double wx : p.wheel)
        draw_wheel(cr, t.X(wx), t.Y(p.wheel_r), p.wheel_r * t.len);
}

// After the translate and scale, the unit circle becomes an ellipse 0.58 L wide and 0.045 L tall
// on each side, centred under the car's middle on the ground. The radial gradient fades it from
// 0.75 alpha to nothing.
void draw_shadow(cairo_t* cr, const Xf& t) {
    cairo_save(cr);
    cairo_translate(cr, t.X(0.5), t.ground);
    cairo_scale(cr, t.len * 0.58, t.len * 0.045);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Unknown style names go to fail with the name.
const Profile& profile(const std::string& style) {
    auto it = profiles().find(style);
    if (it == profiles().end()) fail("unknown body style " + style);
    return it->second;
}

}  // namespace

// Lets callers check a style name without reaching fail.
bool known_style(const std::string& style) {
    return profiles().count(style) != 0;
}

// The body layer gets the body in grey levels with no paint, and the over layer gets the glass,
// lights, wells and wheels drawn above it.
void draw_car(CarLayers& layers, const std::string& style, double x0, double ground_y,
              double length) {
    const Profile& p = profile(style);
    Xf t{x0, ground_y, length};
    draw_shadow(layers.scene.cr, t);
    paint_body(layers.body.cr, t, p, nullptr);
    draw_details(layers.over.cr, t, p);
}

void draw_car_flat(Canvas& c, const std::string& style, double x0, double ground_y, double length,
                   const Rgb& paint) {
    // Order matters: shadow first, then the painted body composited from its own canvas of the
    // same size, then the details over both.
    const Profile& p = profile(style);
    Xf t{x0, ground_y, length};
    draw_shadow(c.cr, t);
    // Draw the body on its own layer so the arch cut-outs do not erase the
    // picture under it.
    Canvas body(c.w, c.h);
    paint_body(body.cr, t, p, &paint);
    cairo_set_source_surface(c.cr, body.surface, 0, 0);
    cairo_paint(c.cr);
    draw_details(c.cr, t, p);
}

}  // namespace gen
