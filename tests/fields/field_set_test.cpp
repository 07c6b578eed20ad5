// Forms: do_field_set ending on a key that is not a navigation key, moving
// to a clicked field, starting from a bad index, running the hooks, showing
// the pointer while it runs; and a demonstration form of every field type,
// typed into and read back, in display kinds 3 and 0.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "display/text_screen.h"
#include "field_fixture.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "platform/mouse/mouse.h"
#include "text/text_draw.h"

namespace {

using namespace field_test;

// Three text fields in a column of kind 3.
struct Form {
    char a[9] = "abcdef";
    char b[9] = "";
    char c[9] = "xyz";
    Field fields[4];
    Form() {
        fields[0] = make_field(8, 100, 100, FT_TEXT, a);
        fields[1] = make_field(8, 100, 130, FT_TEXT, b);
        fields[2] = make_field(8, 100, 160, FT_TEXT, c);
        fields[3] = end_of_set();
    }
};

class FieldSet : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        use_kind(kDisplayVga16);
        accept_key(kKeyPgDn);
    }
};

TEST_F(FieldSet, KeyThatIsNotANavigationKeyEndsTheForm) {
    Form form;
    show_fields(form.fields);
    int16_t index = 0;
    script("key Tab\ntype 42\nkey PgDn\n");
    EXPECT_EQ(do_field_set(form.fields, index), kKeyPgDn);
    EXPECT_EQ(index, 1);  // where the key was pressed
    EXPECT_STREQ(form.b, "42");
    // Every field left is back in its normal colours with its value.
    EXPECT_EQ(shown(form.fields[0], kInk), "abcdef");
    EXPECT_EQ(shown(form.fields[1], kInk), "42");
    EXPECT_EQ(clicked_field, -1);
}

TEST_F(FieldSet, ClickedFieldIsNextAndEditedAtTheClickedColumn) {
    Form form;
    show_fields(form.fields);
    int16_t index = 0;
    const Field& c = form.fields[2];
    script(("type Q\nclick " + std::to_string(c.x + 1 * kCell + 4) + " " + std::to_string(c.y + 3) +
            "\ntype Z\nkey Enter\n")
               .c_str());
    // Enter on the last field ends the form.
    EXPECT_EQ(do_field_set(form.fields, index), kKeyEnter);
    EXPECT_EQ(index, 2);
    EXPECT_STREQ(form.a, "Qabcdef");  // the click kept the edit
    EXPECT_STREQ(form.c, "xZyz");
    EXPECT_EQ(clicked_field, -1);
    EXPECT_EQ(clicked_column, -1);
}

TEST_F(FieldSet, BadStartIndexIsReportedAndTheFormStartsAtZero) {
    Form form;
    int16_t index = 7;
    script("type !\nkey PgDn\n");
    testing::internal::CaptureStdout();
    const uint16_t key = do_field_set(form.fields, index);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad field number: 7 in do_field_set()\n");
    EXPECT_EQ(key, kKeyPgDn);
    EXPECT_EQ(index, 0);
    EXPECT_STREQ(form.a, "!abcdef");
}

int g_pointer_during = 1;
bool g_drawn_during = false;
int observe_pointer(char*, int16_t, int16_t, uint16_t) {
    g_pointer_during = pointer_visibility();
    g_drawn_during = mouse_state().visible;
    return 1;
}

TEST_F(FieldSet, PointerIsShownWhileTheFormRuns) {
    Form form;
    form.fields[0].post_edit = observe_pointer;
    for (bool shown_before : {false, true}) {
        if (shown_before) show_pointer();
        const int16_t before = pointer_visibility();
        int16_t index = 0;
        script("key PgDn\n");
        do_field_set(form.fields, index);
        EXPECT_EQ(g_pointer_during, 0) << shown_before;
        EXPECT_TRUE(g_drawn_during) << shown_before;
        EXPECT_EQ(pointer_visibility(), before) << shown_before;
    }
}

struct HookCall {
    std::string text;
    int16_t index;
    int16_t next;
    uint16_t key;
};
std::vector<HookCall> g_calls;

void upper_case(char* text) {
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}
int refuse_first_pass(char* text, int16_t index, int16_t next, uint16_t key) {
    g_calls.push_back({text, index, next, key});
    if (g_calls.size() == 1) {
        std::strcpy(text, "no");  // the next pass edits the text as the hook left it
        return 0;
    }
    return 1;
}

TEST_F(FieldSet, HooksShapeAndRefuseTheEdit) {
    Form form;
    form.fields[0].pre_edit = upper_case;
    form.fields[0].post_edit = refuse_first_pass;
    g_calls.clear();
    int16_t index = 0;
    script("key End\ntype !\nkey Tab\nkey End\ntype ?\nkey Tab\nkey PgDn\n");
    EXPECT_EQ(do_field_set(form.fields, index), kKeyPgDn);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].text, "ABCDEF!");
    EXPECT_EQ(g_calls[0].index, 0);
    EXPECT_EQ(g_calls[0].next, 1);
    EXPECT_EQ(g_calls[0].key, kKeyTab);
    EXPECT_EQ(g_calls[1].text, "no?");
    EXPECT_STREQ(form.a, "no?");
    EXPECT_EQ(index, 1);
}

// The demonstration: a form of every field type on the screen of the kind,
// labelled, typed into with Tab between the fields, and read back.
struct Demo {
    char name[21] = "";
    int32_t mileage = 0;
    int16_t year = 1990;
    uint8_t doors = 3;
    float litres = 1.4f;
    char model[21] = "";
    float budget = 0;
    float deposit = 0.1f;
};

const char* const kLabels[] = {"Name",   "Mileage", "Year",   "Doors",
                               "Litres", "Model",   "Budget", "Deposit"};

class DemoForm : public FieldTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(DemoForm, EveryTypeTypedAndReadBack) {
    const bool text = GetParam() == kDisplayText;
    use_kind(GetParam());
    Demo d;
    const struct {
        int16_t width;
        uint16_t type;
        void* value;
        uint16_t decimals;
        uint16_t flags;
    } layout[] = {
        {20, FT_TEXT, d.name, 0, 0},
        {10, FT_LONG, &d.mileage, 0, 0},
        {6, FT_INT, &d.year, 0, FF_GROUP_TOGGLE},
        {3, FT_BYTE, &d.doors, 0, 0},
        {6, FT_FLOAT, &d.litres, 1, 0},
        {20, FT_CENTRED, d.model, 0, 0},
        {12, FT_MONEY, &d.budget, 2, 0},
        {7, FT_PERCENT, &d.deposit, 1, 0},
    };
    std::vector<Field> fields;
    for (int i = 0; i < 8; ++i) {
        const auto& l = layout[i];
        const int16_t x = text ? 30 : 200;
        const int16_t y = static_cast<int16_t>(text ? 3 + 2 * i : 60 + 30 * i);
        fields.push_back(make_field(l.width, x, y, l.type, l.value, l.decimals, l.flags));
        if (text) {  // attributes: white on blue, black on grey while edited
            fields.back().ink = 0x1F;
            fields.back().paper = 0x70;
        }
        if (text) {
            text_write(kLabels[i], 7, static_cast<uint8_t>(y), 10);
        } else {
            select_field_font(0);
            draw_text(60, y, 14, kLabels[i]);
        }
    }
    fields.push_back(end_of_set());
    show_fields(fields.data());
    EXPECT_EQ(g_font->char_gap, 1);  // the field font's gap, kept in the font
    const int ink = fields[0].ink;
    EXPECT_EQ(shown(fields[2], ink), "  1990");
    EXPECT_EQ(shown(fields[4], ink), "   1.4");
    EXPECT_EQ(shown(fields[7], ink), "  10.0%");

    const std::string snap = text ? "demo_text.png" : "demo_vga16.png";
    script(("type Ada Lovelace\nkey Tab\ntype 123456\nkey Tab\ntype 1999\nkey Tab\ntype 5\n"
            "key Tab\ntype 1.6\nkey Tab\ntype Roadster\nkey Tab\ntype 25000.5\nkey Tab\n"
            "type 12.5\nsnap " +
            snap + "\nkey Enter\n")
               .c_str());
    int16_t index = 0;
    EXPECT_EQ(do_field_set(fields.data(), index), kKeyEnter);
    EXPECT_EQ(index, 7);

    EXPECT_STREQ(d.name, "Ada Lovelace");
    EXPECT_EQ(d.mileage, 123456);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.doors, 5);
    EXPECT_FLOAT_EQ(d.litres, 1.6f);
    EXPECT_STREQ(d.model, "      Roadster");
    EXPECT_FLOAT_EQ(d.budget, 25000.5f);
    EXPECT_FLOAT_EQ(d.deposit, 0.125f);

    // Every field back in its normal colours, as the values now show them.
    const char* const shown_after[] = {"Ada Lovelace", "   123,456",     "  1999",       "  5",
                                       "   1.6",       "      Roadster", "$  25,000.50", "  12.5%"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shown(fields[i], ink), shown_after[i]) << kLabels[i];
}

INSTANTIATE_TEST_SUITE_P(Kinds, DemoForm, ::testing::Values(kDisplayVga16, kDisplayText),
                         [](const auto& info) {
                             return std::string(info.param == kDisplayText ? "Text" : "Vga16");
                         });

}  // namespace
