// Clicks while a field is edited: on the same field (the cursor moves), on
// another field (the edit ends as Esc with the click state set), on a field
// that takes no clicks, in a hot region, and in the text kind (not watched).
#include <gtest/gtest.h>

#include <string>

#include "field_fixture.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/hot_regions.h"
#include "input/keys.h"

namespace {

using namespace field_test;

char g_a[11];
int32_t g_b;
char g_c[6];

// Field a at (100, 100) 10 wide, b below it, c to the right without clicks.
Field g_set[] = {make_field(10, 100, 100, FT_TEXT, g_a), make_field(5, 100, 140, FT_LONG, &g_b),
                 make_field(5, 300, 100, FT_TEXT, g_c, 0, FF_NO_CLICK), end_of_set()};

// A point inside column `col` of a field in kind 3.
std::string at(const Field& f, int col) {
    return std::to_string(f.x + col * kCell + 4) + " " + std::to_string(f.y + 5);
}

class FieldMouse : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        use_kind(kDisplayVga16);
    }
};

TEST_F(FieldMouse, ClickOnTheEditedFieldMovesTheCursor) {
    char text[11] = "ab";
    script(("click " + at(g_set[0], 5) + "\ntype x\nkey Enter\n").c_str());
    EXPECT_EQ(edit_line(g_set, 0, text), kKeyEnter);
    EXPECT_STREQ(text, "ab   x");  // spaces up to the clicked column
    EXPECT_EQ(clicked_field, -1);
    EXPECT_EQ(clicked_column, -1);
    EXPECT_EQ(cursor_column(g_set[0]), 6);
}

TEST_F(FieldMouse, ClickOnAnotherFieldEndsTheEditKeepingTheText) {
    char text[11] = "ab";
    script(("type q\nclick " + at(g_set[1], 2) + "\n").c_str());
    EXPECT_EQ(edit_line(g_set, 0, text), kKeyEsc);
    EXPECT_STREQ(text, "qab");
    EXPECT_EQ(clicked_field, 1);
    EXPECT_EQ(clicked_column, 2);
    EXPECT_TRUE(heard_tones().empty());
}

TEST_F(FieldMouse, ClicksThatHitNoFieldAreIgnored) {
    add_region(200, 0, 0, 20, 20);
    char text[11] = "ab";
    // A field without clicks, empty screen, then a hot region.
    script(("click " + at(g_set[2], 1) + "\nclick 500 400\nclick 10 10\n").c_str());
    EXPECT_EQ(edit_line(g_set, 0, text), 200);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(clicked_field, -1);
    EXPECT_TRUE(heard_tones().empty());
}

TEST_F(FieldMouse, HitTestCoversTheCellsAndOnePixelMore) {
    struct Hit {
        int x, y;
        int16_t field, column;
    };
    // The box of a field runs from (x, y) to (x + width x 9, y + 17).
    const Hit hits[] = {
        {100, 100, 0, 0},     {108, 100, 0, 0},   {109, 117, 0, 1},
        {189, 100, 0, 9},     {190, 100, 0, 9},  // one past the last cell: still the last column
        {191, 100, -1, -1},   {100, 118, -1, -1}, {99, 100, -1, -1},
        {145, 140, 1, 5 - 1},  // x 145 is column 5 of field b: limited to 4
        {310, 105, -1, -1},    // field c takes no clicks
    };
    select_field_font(0);  // the gap of 1, as the editor sets it
    for (const Hit& h : hits) {
        mouse_move(h.x, h.y);
        MouseState m;
        read_mouse_state(m);
        EXPECT_EQ(hit_field(g_set), h.field >= 0 ? 1 : 0) << h.x << "," << h.y;
        EXPECT_EQ(clicked_field, h.field) << h.x << "," << h.y;
        EXPECT_EQ(clicked_column, h.column) << h.x << "," << h.y;
    }
    clicked_field = -1;
    clicked_column = -1;
}

TEST_F(FieldMouse, MouseStateReportsTheButtons) {
    mouse_move(320, 200);
    for (uint16_t buttons : {0, 1, 2, 3}) {
        mouse_buttons(buttons);
        MouseState m;
        read_mouse_state(m);
        EXPECT_EQ(m.x, 320);
        EXPECT_EQ(m.y, 200);
        EXPECT_EQ(m.left, buttons & 1);
        EXPECT_EQ(m.middle, 0);
        EXPECT_EQ(m.right, buttons & 2);
        EXPECT_EQ(m.any, buttons != 0 ? 1 : 0);
    }
    mouse_buttons(0);
    MouseState m;
    m.x = 5;
    m.y = 7;
    EXPECT_EQ(point_in_box(5, 7, 5, 7, m), 1);
    EXPECT_EQ(point_in_box(6, 0, 9, 9, m), 0);
    EXPECT_EQ(point_in_box(0, 8, 9, 9, m), 0);
}

TEST_F(FieldMouse, TextKindWatchesOnlyTheKeyboard) {
    use_kind(kDisplayText);
    Field fields[] = {make_field(10, 10, 5, FT_TEXT, g_a), make_field(5, 10, 7, FT_LONG, &g_b),
                      end_of_set()};
    char text[11] = "ab";
    script("click 12 7\nkey Enter\n");  // on field b's cells
    EXPECT_EQ(edit_line(fields, 0, text), kKeyEnter);
    EXPECT_EQ(clicked_field, -1);
}

}  // namespace
