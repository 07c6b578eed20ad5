// The character interpreter, its escapes and their state across strings,
// measuring, and the string operations, drawn by the 256-colour renderer.
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "input/hot_regions.h"
#include "text/text_draw.h"
#include "text_support.h"

using namespace text_test;

namespace {

// Advance of a character of the test font (gap 1) and its block width.
int w(char c) {
    return shape_width(FontShape{}, static_cast<uint8_t>(c));
}

class TextDraw : public testing::Test {
  protected:
    void SetUp() override { fresh_text(FontShape{}, "DRAW.SET"); }
};

int ink_count() {
    int n = 0;
    for (uint8_t p : vga_linear())
        n += p != 0;
    return n;
}

struct Glyph {
    char c;
    int x, y, colour;
};

struct EscapeCase {
    const char* what;
    std::vector<const char*> strings;  // drawn one after the other from (10, 10)
    std::vector<Glyph> glyphs;         // every glyph that must appear
    int pen_x, pen_y;                  // the pen afterwards
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.what;
}

class Escapes : public TextDraw, public testing::WithParamInterface<EscapeCase> {};

TEST_P(Escapes, DrawWhereTheyShould) {
    const EscapeCase& c = GetParam();
    for (const char* s : c.strings)
        draw_text(10, 10, 3, s);
    int area = 0;
    for (const Glyph& g : c.glyphs) {
        EXPECT_EQ(pixel(g.x, g.y), g.colour) << "glyph " << g.c << " at " << g.x << "," << g.y;
        EXPECT_EQ(pixel(g.x + w(g.c) - 1, g.y + 7), g.colour) << "glyph " << g.c;
        EXPECT_NE(pixel(g.x - 1, g.y), g.colour) << "glyph " << g.c << " starts later";
        area += w(g.c) * 8;
    }
    EXPECT_EQ(ink_count(), area) << "nothing else is drawn";
    EXPECT_EQ(g_text.x, c.pen_x);
    EXPECT_EQ(g_text.y, c.pen_y);
}

// Widths of the test font: H 4, e 6, l 4, o 4, A 6, B 4, r 4, d 5, t 6, x 4,
// backslash 6, '#' 6, '|' 5, C 5, I 5, m 5; space 4, gap 1, height 8 + gap 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Escapes,
    testing::Values(
        EscapeCase{"XThenText",
                   {"\\x100Hello"},
                   {{'H', 100, 10, 3},
                    {'e', 105, 10, 3},
                    {'l', 112, 10, 3},
                    {'l', 117, 10, 3},
                    {'o', 122, 10, 3}},
                   127,
                   10},
        EscapeCase{"BackslashEndsNumberAndIsSwallowed",
                   {"\\x100\\Hello"},
                   {{'H', 100, 10, 3},
                    {'e', 105, 10, 3},
                    {'l', 112, 10, 3},
                    {'l', 117, 10, 3},
                    {'o', 122, 10, 3}},
                   127,
                   10},
        EscapeCase{"SignedMoves", {"\\x+8\\\\y-2A"}, {{'A', 18, 8, 3}}, 25, 8},
        EscapeCase{"ColourAndBack",
                   {"\\c4 red \\c text"},
                   {{'r', 14, 10, 4},
                    {'e', 19, 10, 4},
                    {'d', 26, 10, 4},
                    {'t', 40, 10, 3},
                    {'e', 47, 10, 3},
                    {'x', 54, 10, 3},
                    {'t', 59, 10, 3}},
                   66,
                   10},
        EscapeCase{"ColourBySign", {"\\c+2A"}, {{'A', 10, 10, 5}}, 17, 10},
        EscapeCase{"EscapedBackslashIsAGlyph", {"\\\\"}, {{'\\', 10, 10, 3}}, 17, 10},
        EscapeCase{"EscapedHashIsAGlyph", {"\\#"}, {{'#', 10, 10, 3}}, 17, 10},
        EscapeCase{"HashDrawsNothing", {"A#B"}, {{'A', 10, 10, 3}, {'B', 17, 10, 3}}, 22, 10},
        EscapeCase{"BarStartsANewLine", {"A|B"}, {{'A', 10, 10, 3}, {'B', 10, 19, 3}}, 15, 19},
        // The 256-colour renderer turns an escaped bar into a new line too.
        // (the interpreter still advances by the bar's width after it).
        EscapeCase{"EscapedBarReachesTheRenderer", {"\\|B"}, {{'B', 16, 19, 3}}, 21, 19},
        EscapeCase{"NewLineBacksOffASpace", {"A\\nB"}, {{'A', 10, 10, 3}, {'B', 6, 19, 3}}, 11, 19},
        EscapeCase{"BackOffASpace", {"\\bA"}, {{'A', 6, 10, 3}}, 13, 10},
        EscapeCase{"ReturnToMarginLessASpace", {"\\y30 \\rA"}, {{'A', 6, 30, 3}}, 13, 30},
        // The backslash after a number is swallowed: \r becomes the letter r.
        EscapeCase{"SwallowedBackslashMakesALetter",
                   {"\\y30\\rA"},
                   {{'r', 10, 30, 3}, {'A', 15, 30, 3}},
                   22,
                   30},
        EscapeCase{
            "LeftMarginForNewLines", {"\\l50A|B"}, {{'A', 10, 10, 3}, {'B', 50, 19, 3}}, 55, 19},
        // A string that ends inside a number leaves it to the next string.
        EscapeCase{"NumberAcrossStrings", {"\\x1", "2\\A"}, {{'A', 12, 10, 3}}, 19, 10},
        EscapeCase{"PendingLetterAcrossStrings", {"\\", "x40A"}, {{'A', 40, 10, 3}}, 47, 10},
        EscapeCase{"OutsideTheFontNoAdvance",
                   {"A\x7F"
                    "B"},
                   {{'A', 10, 10, 3}, {'B', 17, 10, 3}},
                   22,
                   10},
        EscapeCase{"SoundTickDrawsNothing", {"\\dA"}, {{'A', 10, 10, 3}}, 17, 10}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.what); });

TEST_F(TextDraw, LayoutPointsFromEscapes) {
    set_all_layout_points(-1, -1);
    draw_text(10, 10, 3, "\\p3Item\\q4 ");
    EXPECT_EQ(layout_point(3).x, 10);
    EXPECT_EQ(layout_point(3).y, 10);
    EXPECT_EQ(layout_point(4).x, 10 + 5 + 1 + 6 + 1 + 6 + 1 + 5 + 1);  // after "Item"
    EXPECT_EQ(layout_point(4).y, 18);                                  // pen y + height
    EXPECT_EQ(layout_point(2).x, -1);
    EXPECT_EQ(layout_point(5).x, -1);

    // Numbers outside 0-49 write nothing; a sign has no effect.
    draw_text(30, 40, 3, "\\p50 \\q60 \\p-7 ");
    for (int n = 0; n < kLayoutPointCount; ++n)
        EXPECT_NE(layout_point(n).x, 30);
    EXPECT_EQ(layout_point(7).x, 38);  // \p-7 set point 7 (pen moved by two spaces)

    // Without a number every point takes the pen (q adds no height then).
    draw_text(25, 33, 3, "\\p ");
    for (int n = 0; n < kLayoutPointCount; ++n) {
        EXPECT_EQ(layout_point(n).x, 25);
        EXPECT_EQ(layout_point(n).y, 33);
    }
    draw_text(44, 55, 3, "\\q ");
    for (int n = 0; n < kLayoutPointCount; ++n) {
        EXPECT_EQ(layout_point(n).x, 44);
        EXPECT_EQ(layout_point(n).y, 55);
    }
}

TEST_F(TextDraw, WidthMatchesTheAdvanceDrawn) {
    const char* strings[] = {"Hello World", "\\c12Red\\c\\ Green", "a\\\\b",
                             "A\\,B",       "\\l30Lm\\p2 q",       "tail\\"};
    for (const char* s : strings) {
        g_escape = {};
        draw_text(10, 10, 3, s);
        EXPECT_EQ(g_text.x - 10, text_width(s)) << s;
    }
}

TEST_F(TextDraw, WidthRules) {
    struct Case {
        const char* s;
        int width;
    } cases[] = {
        {"", 0},
        {"\\x100Hello", 4 + 6 + 4 + 4 + 4 + 5},
        {"\\x+8\\\\y-2A", 7},  // the escapes add nothing
        {"\\n\\b\\r\\dA", 7},
        {"\\", 0},
        {"\\c", 0},
        {"a b", 5 + 1 + 4 + 6 + 1},
        {"#|", 7 + 6},        // counted like glyphs
        {"A\x7F", 7 + 1},     // a character outside the font: its gap only
        {"\\y3\\ A", 4 + 7},  // the backslash after the number is skipped
        {"\\xAB", 4 + 1},     // one character after the letter, whatever it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_width(c.s), c.width) << c.s;
}

TEST_F(TextDraw, CentredAndRight) {
    // "Hello" is 27 pixels wide.
    EXPECT_EQ(draw_centred(10, 111, 50, 7, "Hello"), 10 + 50 - 13);
    EXPECT_EQ(ink_starts(50).front(), 47);
    EXPECT_EQ(pixel(47, 50), 7);
    EXPECT_EQ(draw_centred(20, 10, 60, 7, "Hello"), 20 - 5 - 13);  // halves truncate toward zero

    draw_right(300, 70, 9, "Hello");
    EXPECT_EQ(g_text.x, 300);
    EXPECT_EQ(ink_starts(70).front(), 273);
    EXPECT_EQ(pixel(299, 70), 0);  // the last glyph's gap
    EXPECT_EQ(pixel(298, 70), 9);
}

TEST_F(TextDraw, FlowWrapsAndSpacesSentences) {
    g_text.right = 60;
    // A sentence ends with two spaces, any other line with one.
    draw_flow("Ab.");
    EXPECT_EQ(g_text.x, 10 + 7 + 7 + 6 + 8);
    draw_flow("c");
    EXPECT_EQ(pixel(38, 10), 3);
    EXPECT_EQ(pixel(37, 10), 0);
    EXPECT_EQ(g_text.x, 38 + 5 + 4);
    // "Efgh" (23 pixels) from x 47 would pass the right margin: new line.
    draw_flow("Efgh");
    EXPECT_EQ(pixel(10, 19), 3);
    EXPECT_EQ(g_text.y, 19);
    EXPECT_EQ(g_text.x, 10 + 23 + 4);
    // An empty line starts a new line.
    draw_flow("");
    EXPECT_EQ(g_text.x, 10);
    EXPECT_EQ(g_text.y, 28);
    // A word wider than the line is drawn where it starts, past the margin.
    draw_flow("HelloHelloHello");
    EXPECT_EQ(g_text.y, 28);
    EXPECT_EQ(pixel(10, 28), 3);
    EXPECT_EQ(pixel(81, 28), 3);
    EXPECT_EQ(g_text.x, 10 + 81 + 4);
    // Several spaces each add the space width; a line ending in a space gets none.
    draw_flow("A   ");
    EXPECT_EQ(pixel(10, 37), 3);
    EXPECT_EQ(g_text.x, 10 + 7 + 12);
}

TEST_F(TextDraw, NewLineUsesHeightAndLineGap) {
    g_font->line_gap = -3;
    g_text.left = 42;
    new_line();
    EXPECT_EQ(g_text.x, 42);
    EXPECT_EQ(g_text.y, 10 + 8 - 3);
}

TEST_F(TextDraw, CharacterMapChoosesTheGlyph) {
    // A font covering 80h-DFh: the drawn glyph is the one the map names.
    FontShape high;
    high.first = 0x80;
    high.count = 0x60;
    high.fixed_width = 3;
    fresh_text(high, "HIGH.SET");
    struct Case {
        uint8_t c, mapped;
    } cases[] = {{0x82, 0x97}, {0x8E, 0x83}, {0x9A, 0xA7}, {0xE1, 0xBF}, {0xFE, 0xD6}};
    for (const Case& c : cases)
        EXPECT_EQ(map_char(c.c), c.mapped);
    EXPECT_EQ(map_char('A'), 'A');
    EXPECT_EQ(map_char(0x9E), 0x3F);

    // 0x9E maps to '?', outside this font: nothing drawn, no advance.
    draw_text(10, 10, 3, "\x9E\x82");
    EXPECT_EQ(g_text.x, 10 + 3 + 1);
    EXPECT_EQ(pixel(10, 10), 3);
}

TEST(TextDrawNoHook, GlyphWithoutRendererEndsTheProgram) {
    fresh_text(FontShape{}, "NOHOOK.SET");
    glyph_hook = nullptr;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            keyboard_push(13, 0x1C);
            keyboard_push(13, 0x1C);
            draw_char('A');
        },
        testing::ExitedWithCode(1), "Font code not initialized.");
}

}  // namespace
