// The 256-colour primitives and both glyph renderers: layer order of shadows,
// outline and glyph, the reset defaults, and the planar path through
// draw_bitmap.
#include <set>
#include <utility>

#include "text/render256.h"
#include "text/render_planar.h"
#include "text_support.h"

using namespace text_test;

namespace {

using Points = std::set<std::pair<int, int>>;

Points lit(int colour) {
    Points p;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixel(x, y) == colour) p.insert({x, y});
    return p;
}

class Prims : public testing::Test {
  protected:
    void SetUp() override { set_mode(0x13); }
};

TEST_F(Prims, PixelIsOneByte) {
    pixel256(77, 3, 5);
    EXPECT_EQ(vga_linear()[3 * 320 + 5], 77);
    EXPECT_EQ(lit(77).size(), 1u);
    pixel256(77, 200, 5);  // off the screen: dropped
    pixel256(77, 0, -1);
    EXPECT_EQ(lit(77).size(), 1u);
}

TEST_F(Prims, Lines) {
    struct Case {
        int x1, y1, x2, y2;
        Points points;
    } cases[] = {
        {4, 4, 4, 4, {{4, 4}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {10, 10, 11, 14, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}},
        {3, 9, 3, 6, {{3, 9}, {3, 8}, {3, 7}, {3, 6}}},
    };
    for (const Case& c : cases) {
        set_mode(0x13);
        line256(9, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit(9), c.points) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

TEST_F(Prims, Boxes) {
    box256(5, 10, 20, 14, 20, 1);
    EXPECT_EQ(lit(5).size(), 5u);  // one row
    set_mode(0x13);
    box256(5, 10, 21, 14, 20, 1);
    EXPECT_TRUE(lit(5).empty());  // y2 < y1: no row
    set_mode(0x13);
    box256(5, 10, 20, 14, 23, 1);
    EXPECT_EQ(lit(5).size(), 20u);
    set_mode(0x13);
    box256(6, 10, 20, 14, 23, 0);
    Points edges = lit(6);
    EXPECT_EQ(edges.size(), 14u);  // 5 + 5 + 2 + 2
    EXPECT_EQ(edges.count({12, 21}), 0u);
    EXPECT_EQ(edges.count({14, 22}), 1u);
}

TEST_F(Prims, BitsUseTheWidthOfEachRow) {
    const uint8_t one_byte[] = {0xFF, 0x81};
    bits256(0, 0, 2, 5, 4, one_byte);  // the top 5 bits of each byte
    EXPECT_EQ(lit(4), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}}));
    set_mode(0x13);
    const uint8_t two_bytes[] = {0x80, 0xFF, 0x01, 0x40};
    bits256(20, 30, 2, 10, 4, two_bytes);  // rows of 2 bytes, 2 bits of the second
    EXPECT_EQ(lit(4), (Points{{20, 30}, {28, 30}, {29, 30}, {27, 31}, {29, 31}}));
}

// A glyph 'A' of the test font is a solid 6 x 8 block.
class Glyph256 : public testing::Test {
  protected:
    void SetUp() override {
        fresh_text(FontShape{}, "GLYPH.SET");
        g_text.shadows[0] = {1, 1, 2};
        g_text.shadows[1] = {2, 2, 2};
    }
};

TEST_F(Glyph256, LayersInOrderShadowsOutlineGlyph) {
    g_text.shadow = 1;
    g_text.outline = 1;
    g_text.shadow_count = 2;
    glyph_hook256(50, 50, 5, 'A');
    EXPECT_EQ(pixel(50, 50), 5);  // the glyph is drawn last
    EXPECT_EQ(pixel(55, 57), 5);
    EXPECT_EQ(pixel(56, 57), 1);  // outline right, over both shadows
    EXPECT_EQ(pixel(49, 50), 1);  // outline left
    EXPECT_EQ(pixel(50, 49), 1);  // outline top
    EXPECT_EQ(pixel(50, 58), 1);  // outline bottom
    EXPECT_EQ(pixel(56, 59), 2);  // the second shadow over the first
    EXPECT_EQ(pixel(51, 59), 1);  // first shadow only
    EXPECT_EQ(pixel(57, 59), 2);  // second shadow only
    EXPECT_EQ(pixel(49, 49), 0);
}

TEST_F(Glyph256, OutlineOnlyWithShadowsOn) {
    g_text.outline = 1;
    glyph_hook256(50, 50, 5, 'A');
    EXPECT_EQ(lit(5).size(), 48u);
    EXPECT_TRUE(lit(1).empty());
    EXPECT_TRUE(lit(2).empty());

    // Shadow flag on with no layers: the outline and the glyph.
    set_mode(0x13);
    g_text.shadow = 1;
    g_text.shadow_count = 0;
    glyph_hook256(50, 50, 5, 'A');
    EXPECT_EQ(lit(5).size(), 48u);
    EXPECT_EQ(lit(1).size(), 8u * 2 + 6u * 2);  // one ring of outline around the block
    EXPECT_TRUE(lit(2).empty());
}

TEST_F(Glyph256, CellWidthLimitsTheRow) {
    FontShape narrow;
    narrow.cell_width = 5;
    narrow.fixed_width = 5;
    fresh_text(narrow, "NARROW.SET");
    g_font->cell_width = 3;  // fewer real pixels than the bitmap holds
    glyph_hook256(10, 10, 7, 'A');
    EXPECT_EQ(lit(7).size(), 3u * 8);
}

TEST_F(Glyph256, OutsideTheFontOrABarDrawsNothing) {
    glyph_hook256(10, 10, 5, 0x7F);
    EXPECT_TRUE(lit(5).empty());
    g_text.x = 99;
    glyph_hook256(10, 10, 5, '|');
    EXPECT_TRUE(lit(5).empty());
    EXPECT_EQ(g_text.x, 10);  // a new line instead
    EXPECT_EQ(g_text.y, 19);
}

TEST(RendererReset, Defaults) {
    fresh_text(FontShape{}, "RESET.SET");
    g_text = {};
    g_text.typing = 1;
    g_text.typing_delay = 99;
    g_text.shadow = g_text.outline = 1;
    g_text.shadow_count = 4;
    g_text.shadows[0] = {7, 7, 7};
    reset_hook256();
    EXPECT_EQ(g_text.colour, 3);
    EXPECT_EQ(g_text.x, 10);
    EXPECT_EQ(g_text.y, 10);
    EXPECT_EQ(g_text.left, 10);
    EXPECT_EQ(g_text.right, 319);
    EXPECT_EQ(g_text.typing, 0);
    EXPECT_EQ(g_text.typing_delay, 20);
    EXPECT_EQ(g_text.shadow, 0);
    EXPECT_EQ(g_text.outline, 0);
    EXPECT_EQ(g_text.shadow_count, 4);  // the shadow table stays
    EXPECT_EQ(g_text.shadows[0].colour, 7);

    g_text.typing = 1;
    g_text.typing_delay = 99;
    reset_hook_planar();
    EXPECT_EQ(g_text.colour, 15);
    EXPECT_EQ(g_text.right, 639);
    EXPECT_EQ(g_text.typing, 1);  // survives the planar reset
    EXPECT_EQ(g_text.typing_delay, 20);
    EXPECT_EQ(g_text.shadow_count, 1);
    EXPECT_EQ(g_text.shadows[0].colour, 0);
    EXPECT_EQ(g_text.shadows[0].dx, 1);
    EXPECT_EQ(g_text.shadows[0].dy, 2);
}

// Planar pixel colour at (x, y) of the 640-wide 16-colour screen.
int planar_pixel(int x, int y) {
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        if (vga_plane(p)[static_cast<size_t>(y) * 80 + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
    return colour;
}

TEST(PlanarRenderer, GlyphsThroughDrawBitmapWithShadow) {
    fresh_text(FontShape{}, "PLANAR.SET");
    set_mode(0x12);
    install_text_planar();
    text_reset();
    EXPECT_EQ(reset_hook, &reset_hook_planar);
    g_text.shadow = 1;
    g_text.shadows[0] = {4, 1, 2};
    // At x 13 every glyph byte straddles two frame-buffer bytes.
    draw_text(13, 40, 14, "A\\|");
    for (int x = 13; x < 19; ++x)
        EXPECT_EQ(planar_pixel(x, 40), 14) << x;
    EXPECT_EQ(planar_pixel(19, 47), 4);  // the shadow, one right and two down
    EXPECT_EQ(planar_pixel(14, 49), 4);
    EXPECT_EQ(planar_pixel(12, 40), 0);
    // The planar renderer draws an escaped bar as a glyph (5 pixels at x 20).
    for (int x = 20; x < 25; ++x)
        EXPECT_EQ(planar_pixel(x, 41), 14) << x;
    EXPECT_EQ(g_text.y, 40);
    EXPECT_EQ(g_text.x, 26);
    install_text256();
}

}  // namespace
