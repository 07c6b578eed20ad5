// Checks the generated pictures against the palette and geometry rules the
// screens rely on (they draw over the pictures with fixed colour numbers,
// swap the body band, and show pictures with other pictures' palettes).
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every generated file the tests read (pictures.txt, png/ and tables/COLORM.csv) is found under
// this directory, which comes from the CONTENT_WORK_DIR build definition.
const std::string kWork = CONTENT_WORK_DIR;

// One palette entry, with each channel scaled to 0..63. The defaulted comparison gives both ==
// (for EXPECT_EQ) and < (so entries can go in a std::set).
struct Level {
    int r = 0, g = 0, b = 0;
    auto operator<=>(const Level&) const = default;
};
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    std::vector<Level> pal;
    // Pixels are stored row-major, so the index is y*w+x. Callers must keep x in 0..w-1 and y in
    // 0..h-1.
    int at(int x, int y) const { return px[size_t(y) * w + x]; }
    // Returns the distinct palette indices the picture actually uses, in ascending order.
    std::set<int> used() const { return {px.begin(), px.end()}; }
};
// One whitespace-separated line of pictures.txt: png file name, clip name, colour count, method, x
// and y.
struct Entry {
    std::string png, clip, method;
    int colours = 0, x = 0, y = 0;
};

// Reads an 8-bit palette PNG into a Picture. A missing file is recorded as a non-fatal failure and
// gives an empty Picture, so the rest of the test still runs.
Picture load(const std::string& name) {
    Picture p;
    std::string path = kWork + "/png/" + name;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "missing " << path;
        return p;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_read_info(png, info);
    // A palette type at depth 8 is required because each row is then copied byte for byte, one
    // palette index per pixel.
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE) << name;
    EXPECT_EQ(png_get_bit_depth(png, info), 8) << name;
    p.w = int(png_get_image_width(png, info));
    p.h = int(png_get_image_height(png, info));
    png_colorp pal;
    int n = 0;
    png_get_PLTE(png, info, &pal, &n);
    // Each 0..255 channel is rounded to 0..63 with (c*63+127)/255. For example, 255 gives
    // 16192/255 = 63, 128 gives 8191/255 = 32, and 0 gives 0.
    for (int i = 0; i < n; ++i)
        p.pal.push_back({(pal[i].red * 63 + 127) / 255, (pal[i].green * 63 + 127) / 255,
                         (pal[i].blue * 63 + 127) / 255});
    p.px.resize(size_t(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        png_read_row(png, p.px.data() + size_t(y) * p.w, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return p;
}

// Maps clip name to its entry. A repeated clip name keeps the last line. Reading stops at the
// first line whose six fields do not parse.
std::map<std::string, Entry> manifest() {
    std::map<std::string, Entry> m;
    std::ifstream in(kWork + "/pictures.txt");
    Entry e;
    while (in >> e.png >> e.clip >> e.colours >> e.method >> e.x >> e.y)
        m[e.clip] = e;
    return m;
}

// Vehicles and their colour counts, from the generated COLORM data and the
// model-line order of MODELLIN (all makes are enabled in the demo).
std::vector<int> colour_counts() {
    // Counts the COLORM records of each model line. The key is the three characters after each
    // record's first character.
    std::map<std::string, int> per_line;
    std::ifstream in(kWork + "/tables/COLORM.csv");
    std::string line;
    while (std::getline(in, line))
        per_line[line.substr(1, 3)]++;
    std::vector<int> counts;
    for (const char* make : {"ARVO", "VESTRAL", "KORVANE"}) {
        // MODELLIN is reopened for every make, so vehicles are numbered make by make in the listed
        // order, then in file order. That position is the two-digit vehicle number used in top%02d
        // and the colr names.
        std::ifstream src(std::string(CONTENT_DATA_DIR) + "/tables/MODELLIN.csv");
        while (std::getline(src, line)) {
            std::stringstream ss(line);
            std::string mk, name, code;
            std::getline(ss, mk, ',');
            std::getline(ss, name, ',');
            std::getline(ss, code, ',');
            // The make field is quoted in the file. A model line with no COLORM records gets a
            // count of 0 through operator[].
            if (mk == std::string("\"") + make + "\"")
                counts.push_back(per_line[code.substr(1, 3)]);
        }
    }
    return counts;
}

// Formats one integer into a short name. For example, ("top%02d.ecl", 7) gives "top07.ecl".
std::string numbered(const char* fmt, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// The result is true when every used index lies in 0..63 or 228..255. Otherwise the smallest
// offending index, which comes first because the set is ordered, is stored in *bad.
bool only_shared_and_interface(const Picture& p, int* bad) {
    for (int c : p.used())
        if (!(c <= 63 || c >= 228)) {
            *bad = c;
            return false;
        }
    return true;
}

TEST(Content, EveryPictureTheScreensLoadIsListed) {
    auto m = manifest();
    std::vector<std::string> names = {"bottom.ecl",  "basegry.ecl",  "top10.ecl",    "tavel2pr.ecl",
                                      "arvobg.ecp",  "arvofin1.ecl", "vstrfin1.ecl", "krvnfin1.ecl",
                                      "wheelbx.ecp", "nucopyv.ecp"};
    for (int i = 1; i <= 6; ++i)
        for (const char* kind : {"basehi%d.ecl", "baseno%d.ecl", "baseprs%d.ecl"})
            names.push_back(numbered(kind, i));
    auto counts = colour_counts();
    // Each vehicle may have at most 40 colours, and a bar holds 20 swatches. For example, 27
    // colours need colrb1 and colrb2, while 20 colours need colrb1 only.
    ASSERT_GE(counts.size(), 20u);
    for (int v = 0; v < int(counts.size()); ++v) {
        EXPECT_GE(counts[size_t(v)], 1) << "vehicle " << v;
        EXPECT_LE(counts[size_t(v)], 40) << "vehicle " << v;
        names.push_back(numbered("top%02d.ecl", v));
        names.push_back(numbered("colrt%02d.ecl", v));
        names.push_back(numbered("colrb1%02d.ecl", v));
        if (counts[size_t(v)] > 20) names.push_back(numbered("colrb2%02d.ecl", v));
    }
    for (auto& n : names)
        EXPECT_TRUE(m.count(n)) << n;
    std::set<std::string> methods;
    for (auto& [clip, e] : m)
        methods.insert(e.method);
    // The manifest as a whole must use each of the three methods at least once and no other
    // method.
    EXPECT_EQ(methods, (std::set<std::string>{"raw", "rle", "lzw"}));
}

// Only 256-colour pictures are checked. Entry 0 must be black, and entries 1..63 and 228..255 must
// equal bottom.ecl's, because screens draw with those fixed numbers whatever picture's palette is
// loaded.
TEST(Content, InterfaceEntriesAreTheSameInEveryPicture) {
    auto m = manifest();
    Picture ref = load(m.at("bottom.ecl").png);
    ASSERT_EQ(ref.pal.size(), 256u);
    for (auto& [clip, e] : m) {
        if (e.colours != 256) continue;
        Picture p = load(e.png);
        ASSERT_EQ(p.pal.size(), 256u) << clip;
        EXPECT_EQ(p.pal[0], (Level{0, 0, 0})) << clip;
        for (int i = 1; i <= 63; ++i)
            EXPECT_EQ(p.pal[size_t(i)], ref.pal[size_t(i)]) << clip << " entry " << i;
        for (int i = 228; i <= 255; ++i)
            EXPECT_EQ(p.pal[size_t(i)], ref.pal[size_t(i)]) << clip << " entry " << i;
    }
}

// These pictures may use only the entries that the previous test keeps equal everywhere, so they
// look the same under another picture's palette.
TEST(Content, PicturesShownWithOtherPalettesUseSharedEntriesOnly) {
    auto m = manifest();
    std::vector<std::string> names = {"bottom.ecl", "basegry.ecl", "tavel2pr.ecl"};
    for (int i = 1; i <= 6; ++i)
        for (const char* kind : {"basehi%d.ecl", "baseno%d.ecl", "baseprs%d.ecl"})
            names.push_back(numbered(kind, i));
    for (auto& n : names) {
        int bad = -1;
        EXPECT_TRUE(only_shared_and_interface(load(m.at(n).png), &bad)) << n << " uses " << bad;
    }
}

// For each of the six buttons, the normal and pressed pictures must match the highlighted one in
// size and position.
TEST(Content, MenuButtonsShareOneSizeAndDoNotOverlap) {
    auto m = manifest();
    std::vector<std::pair<int, int>> spans;
    for (int i = 1; i <= 6; ++i) {
        Entry hi = m.at(numbered("basehi%d.ecl", i));
        Picture ref = load(hi.png);
        for (const char* kind : {"baseno%d.ecl", "baseprs%d.ecl"}) {
            Entry e = m.at(numbered(kind, i));
            Picture p = load(e.png);
            EXPECT_EQ(p.w, ref.w);
            EXPECT_EQ(p.h, ref.h);
            EXPECT_EQ(e.x, hi.x);
            EXPECT_EQ(e.y, hi.y);
        }
        EXPECT_GE(hi.y, 160);
        EXPECT_LT(hi.y + ref.h, 194) << "buttons stay above the bottom bar";
        EXPECT_LE(hi.x + ref.w, 320);
        spans.push_back({hi.x, hi.x + ref.w});
    }
    // Each button's exclusive right end must lie strictly before the next button's left edge. This
    // keeps buttons 1..6 ordered left to right with at least one free column between them.
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LT(spans[i - 1].second, spans[i].first);
}

// The paint shop swaps the body band, loads the second bar's palette while
// the vehicle stays on screen, and draws the swatch frames itself.
TEST(Content, PaintShopPicturesOfEachVehicleFitTogether) {
    auto m = manifest();
    auto counts = colour_counts();
    for (int v = 0; v < int(counts.size()); ++v) {
        SCOPED_TRACE("vehicle " + std::to_string(v));
        Picture body = load(m.at(numbered("colrt%02d.ecl", v)).png);
        Picture top = load(m.at(numbered("top%02d.ecl", v)).png);
        std::vector<Picture> bars = {load(m.at(numbered("colrb1%02d.ecl", v)).png)};
        if (counts[size_t(v)] > 20) bars.push_back(load(m.at(numbered("colrb2%02d.ecl", v)).png));
        // Counts pixels in the paint band 160..227, the range the paint shop swaps.
        int body_pixels = 0;
        for (uint8_t c : body.px)
            body_pixels += c >= 160 && c <= 227;
        EXPECT_GT(body_pixels, 2000) << "the vehicle body is drawn in the paint band";
        // Outside the paint band, the top, body and every bar must agree entry for entry. Loading
        // a bar's palette then leaves the vehicle on screen unchanged except for its paint.
        for (int i = 0; i < 256; ++i) {
            if (i >= 160 && i <= 227) continue;
            EXPECT_EQ(top.pal[size_t(i)], body.pal[size_t(i)]) << "entry " << i;
            for (auto& b : bars)
                EXPECT_EQ(b.pal[size_t(i)], body.pal[size_t(i)]) << "entry " << i;
        }
        for (size_t page = 0; page < bars.size(); ++page) {
            const Picture& b = bars[page];
            ASSERT_EQ(b.w, 320);
            for (uint8_t c : b.px)
                ASSERT_FALSE(c >= 160 && c <= 227) << "bar uses the paint band";
            // Sets the number of swatches on this page. For example, 27 colours give 20 on page 0
            // and min(20, 7) = 7 on page 1.
            int items = std::min(20, counts[size_t(v)] - int(page) * 20);
            std::set<Level> seen;
            for (int i = 0; i < 20; ++i) {
                // The swatches form two rows of ten, 25 pixels apart from x=9, with tops at y=3
                // and y=24. The frame is checked in all 20 slots, including empty ones.
                int x = 9 + 25 * (i % 10), y = (i < 10 ? 149 : 170) - 146;
                // Normal frame, as the paint shop restores it.
                EXPECT_EQ(b.at(x, y), 234);
                EXPECT_EQ(b.at(x + 24, y), 244);
                EXPECT_EQ(b.at(x + 1, y + 1), 229);
                EXPECT_EQ(b.at(x + 2, y + 1), 228);
                // Integer division makes this 229+6 = 235.
                EXPECT_EQ(b.at(x + 23, y + 14), 229 + 13 / 2);
                EXPECT_EQ(b.at(x + 1, y + 15), 236);
                EXPECT_EQ(b.at(x + 23, y + 17), 237);
                EXPECT_EQ(b.at(x + 24, y + 10), 0);
                EXPECT_EQ(b.at(x, y + 20), 244);
                EXPECT_EQ(b.at(x + 12, y + 20), 0);
                // Slots past the last colour keep only the frame checked above.
                if (i >= items) continue;
                // The swatch interior, columns 2..22 and rows 2..18 of the slot, must be one solid
                // index.
                int fill = b.at(x + 2, y + 2);
                for (int dy = 2; dy <= 18; ++dy)
                    for (int dx = 2; dx <= 22; ++dx)
                        ASSERT_EQ(b.at(x + dx, y + dy), fill) << "swatch " << i;
                // Swatch indices run from 120 upward across both pages. For example, page 1 swatch
                // 3 is 143, and the highest possible index, 120+20+19 = 159, stays just below the
                // paint band.
                EXPECT_EQ(fill, 120 + int(page) * 20 + i);
                const Level& l = b.pal[size_t(fill)];
                seen.insert(l);
            }
            // Allows at most one pair of swatches to share the same scaled colour.
            EXPECT_GE(seen.size(), size_t(items) - 1) << "swatches are told apart";
        }
    }
}

// The three brand finals must carry exactly the backdrop's palette, with the same entries and the
// same count.
TEST(Content, BrandPicturesShareTheBackdropPalette) {
    auto m = manifest();
    Picture bg = load(m.at("arvobg.ecp").png);
    for (const char* n : {"arvofin1.ecl", "vstrfin1.ecl", "krvnfin1.ecl"}) {
        Picture p = load(m.at(n).png);
        EXPECT_EQ(p.pal, bg.pal) << n;
    }
}

TEST(Content, QuestionnaireBackgroundKeepsThePanelColours) {
    auto m = manifest();
    for (const char* n : {"wheelbx.ecp", "nucopyv.ecp"}) {
        Entry e = m.at(n);
        Picture p = load(e.png);
        EXPECT_EQ(e.colours, 16);
        EXPECT_EQ(p.w, 640);
        EXPECT_EQ(p.h, 480);
        EXPECT_LE(p.pal.size(), 16u);
        for (int c : p.used())
            EXPECT_LT(c, 16) << n;
    }
    Picture w = load(m.at("wheelbx.ecp").png);
    // Sums the three scaled channels, giving 0..189.
    auto bright = [&](int i) {
        return w.pal[size_t(i)].r + w.pal[size_t(i)].g + w.pal[size_t(i)].b;
    };
    EXPECT_EQ(w.pal[0], (Level{0, 0, 0}));
    EXPECT_EQ(w.pal[15], (Level{63, 63, 63}));
    EXPECT_GT(bright(1), bright(4)) << "light edge above the panel colour";
    EXPECT_GT(bright(4), bright(6)) << "shadow below the panel colour";
    // 3*30 means the panel colour's average channel must be above 30.
    EXPECT_GT(bright(4), 3 * 30) << "black field text stays readable";
    // The panel area, x 30..369 and y 45..384, must be filled with index 4 only.
    for (int y = 45; y < 385; ++y)
        for (int x = 30; x < 370; ++x)
            ASSERT_EQ(w.at(x, y), 4) << x << "," << y;
    std::set<int> right;
    // Columns from 370 rightward must use at least five distinct indices.
    for (int y = 0; y < 480; ++y)
        for (int x = 370; x < 640; ++x)
            right.insert(w.at(x, y));
    EXPECT_GE(right.size(), 5u) << "the right third is a picture";
}

TEST(Content, ColourMixesRunFromDarkToLight) {
    std::ifstream in(kWork + "/tables/COLORM.csv");
    std::string line;
    int records = 0;
    while (std::getline(in, line)) {
        ++records;
        std::stringstream ss(line);
        std::string field;
        std::vector<int> v;
        // Skips the record's first two fields; the remaining 204 values are 68 entries per channel
        // stored channel after channel: red at 0..67, green at 68..135, blue at 136..203.
        std::getline(ss, field, ',');
        std::getline(ss, field, ',');
        while (std::getline(ss, field, ','))
            v.push_back(std::stoi(field));
        ASSERT_EQ(v.size(), 204u) << line.substr(0, 12);
        int prev = -1;
        for (int e = 0; e < 68; ++e) {
            for (int ch = 0; ch < 3; ++ch) {
                ASSERT_GE(v[size_t(ch * 68 + e)], 0);
                ASSERT_LE(v[size_t(ch * 68 + e)], 63);
            }
            // Weighted brightness 3R+6G+B must not decrease from one entry to the next. For
            // example, (10,10,10) gives 100.
            int lum = 3 * v[size_t(e)] + 6 * v[size_t(68 + e)] + v[size_t(136 + e)];
            EXPECT_GE(lum, prev) << line.substr(0, 12) << " entry " << e;
            prev = lum;
        }
    }
    EXPECT_GT(records, 100);
}

}  // namespace
