// The line editor driven by scripted keys in display kinds 3 and 0: the text
// returned, the key that ended the edit, the cursor column, the refusal
// signals heard and what the field shows on the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "platform/keyboard/keyboard.h"
#include "support/exit_trap.h"

namespace {

using namespace field_test;
using test_support::exit_code_of;

struct EditCase {
    const char* name;
    uint16_t type;
    int16_t width;
    uint16_t decimals;
    const char* text;  // passed in
    const char* script;
    const char* result;
    uint16_t key;
    int col;
    int refusals;
    void (*setup)(Field&) = nullptr;
    const char* screen = nullptr;  // what the field shows at the end, when not the result
};

void toggle_grouping(Field& f) {
    f.flags = FF_GROUP_TOGGLE;
}
void tab_none(Field& f) {
    f.tab = NAV_NONE;
}
void up_none(Field& f) {
    f.up = NAV_NONE;
}
void left_to_field(Field& f) {
    f.left = 3;
}
void right_none(Field& f) {
    f.right = NAV_NONE;
}
void right_cursor(Field& f) {
    f.right = NAV_CURSOR;
}
void accept_page_down(Field&) {
    accept_key(kKeyPgDn);
}
void accept_q(Field&) {
    accept_key('q');
}
void region_z(Field&) {
    add_region('z', 0, 0, 1, 1);
}

const EditCase kCases[] = {
    // Numbers typed from the first column replace the old value.
    {"number from column 0", FT_INT, 2, 0, "7", "type 5\nkey Enter\n", "5", 13, 1, 0},
    {"number after the end", FT_INT, 2, 0, "7", "key End\ntype 5\nkey Enter\n", "75", 13, 1, 0},
    {"digits only", FT_LONG, 6, 0, "", "type a.5,\nkey Enter\n", "5,", 13, 2, 2},
    {"comma only when grouped", FT_LONG, 6, 0, "", "type 5,\nkey Enter\n", "5", 13, 1, 1,
     toggle_grouping},
    {"point in a float", FT_FLOAT, 6, 2, "", "type 1.5\nkey Enter\n", "1.5", 13, 3, 0},
    {"float integer part limit", FT_FLOAT, 6, 2, "0.00", "type 1234\nkey Enter\n", "123.", 13, 4,
     1},
    // Insert and overwrite; a full field.
    {"insert", FT_TEXT, 3, 0, "abc", "type x\nkey Enter\n", "xab", 13, 1, 0},
    {"overwrite", FT_TEXT, 3, 0, "abc", "key Ins\ntype x\nkey Enter\n", "xbc", 13, 1, 0},
    {"full field", FT_TEXT, 3, 0, "abc", "key End\ntype z\nkey Enter\n", "abz", 13, 2, 1},
    {"Home", FT_TEXT, 6, 0, "abc", "key End\nkey Home\ntype x\nkey Enter\n", "xabc", 13, 1, 0},
    // Trailing spaces from Right moves are dropped; a lone space stays.
    {"trailing spaces", FT_TEXT, 6, 0, "abc", "key End\nkey Right\nkey Right\nkey Enter\n", "abc",
     13, 5, 0},
    {"lone space", FT_TEXT, 4, 0, " ", "key Enter\n", " ", 13, 0, 0, nullptr, ""},
    {"Esc restores", FT_TEXT, 6, 0, "abc", "type xy\nkey Esc\n", "abc", 27, 2, 0, nullptr, "xyabc"},
    // Word moves.
    {"Ctrl+Left once", FT_TEXT, 10, 0, "one two", "key End\nkey Left\nkey Ctrl+Left\nkey Enter\n",
     "one two", 13, 4, 0},
    {"Ctrl+Left twice", FT_TEXT, 10, 0, "one two",
     "key End\nkey Left\nkey Ctrl+Left\nkey Ctrl+Left\nkey Enter\n", "one two", 13, 0, 0},
    {"Ctrl+Right", FT_TEXT, 10, 0, "one two", "key Ctrl+Right\nkey Enter\n", "one two", 13, 4, 0},
    {"Ctrl+Right to the end", FT_TEXT, 10, 0, "one two",
     "key Ctrl+Right\nkey Ctrl+Right\nkey Enter\n", "one two", 13, 6, 0},
    // Deleting.
    {"Ctrl+D", FT_TEXT, 6, 0, "hello", "key End\nkey Ctrl+D\ntype hi\nkey Enter\n", "hi", 13, 2, 0},
    {"Backspace", FT_TEXT, 6, 0, "abc", "key End\nkey Backspace\nkey Enter\n", "ab", 13, 2, 0},
    {"Backspace at column 0", FT_TEXT, 6, 0, "abc", "key Backspace\nkey Enter\n", "abc", 13, 0, 0},
    {"Backspace in the last cell", FT_TEXT, 3, 0, "abc", "key End\nkey Backspace\nkey Enter\n",
     "ab", 13, 2, 0},
    {"Del", FT_TEXT, 6, 0, "abc", "key Del\nkey Enter\n", "bc", 13, 0, 0},
    {"Ctrl+Home", FT_TEXT, 6, 0, "hello", "key End\nkey Left\nkey Left\nkey Ctrl+Home\nkey Enter\n",
     "lo", 13, 0, 0},
    {"Ctrl+End", FT_TEXT, 6, 0, "hello", "key Right\nkey Right\nkey Ctrl+End\nkey Enter\n", "he",
     13, 2, 0},
    // Links: NAV_NONE keys are ignored, others end the edit.
    {"Tab ends", FT_TEXT, 5, 0, "ab", "key Tab\n", "ab", 9, 0, 0},
    {"Tab NAV_NONE", FT_TEXT, 5, 0, "ab", "key Tab\nkey Enter\n", "ab", 13, 0, 0, tab_none},
    {"Up NAV_NONE, Down ends", FT_LONG, 5, 0, "12", "key Up\nkey Down\n", "12", 173, 0, 0, up_none},
    {"Shift+Tab ends", FT_LONG, 5, 0, "12", "key Shift+Tab\n", "12", 219, 0, 0},
    {"Left to a field", FT_LONG, 5, 0, "12", "key Left\n", "12", 170, 0, 0, left_to_field},
    {"Right on a number ends", FT_LONG, 5, 0, "12", "key Right\n", "12", 171, 0, 0},
    {"Right NAV_NONE", FT_LONG, 5, 0, "12", "key Right\nkey Enter\n", "12", 13, 0, 0, right_none},
    {"Right NAV_CURSOR", FT_LONG, 5, 0, "12", "key Right\ntype 5\nkey Enter\n", "152", 13, 2, 0,
     right_cursor},
    {"Left in a text moves", FT_TEXT, 5, 0, "ab", "key End\nkey Left\ntype x\nkey Enter\n", "axb",
     13, 2, 0},
    // Keys with a meaning outside the field end the edit, even in a text field.
    {"key set", FT_TEXT, 6, 0, "", "type ab\nkey PgDn\n", "ab", 175, 2, 0, accept_page_down},
    {"key set letter", FT_TEXT, 6, 0, "", "type aq\n", "a", 'q', 1, 0, accept_q},
    {"hot region key", FT_TEXT, 6, 0, "", "type az\n", "a", 'z', 1, 0, region_z},
};

class LineEditor : public FieldTest, public ::testing::WithParamInterface<int16_t> {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        use_kind(GetParam());
    }
    bool text_kind() const { return GetParam() == kDisplayText; }
    // The field at a place of the kind's units.
    Field field(int16_t width, uint16_t type, void* value, uint16_t decimals = 0) const {
        return text_kind() ? make_field(width, 10, 5, type, value, decimals)
                           : make_field(width, 100, 100, type, value, decimals);
    }
};

TEST_P(LineEditor, KeysOfTheTable) {
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.name);
        insert_mode = 1;
        clear_key_set();
        clear_regions();
        speaker_events().clear();
        char value[16] = {};
        Field fields[] = {field(c.width, c.type, value, c.decimals), end_of_set()};
        if (c.setup) c.setup(fields[0]);
        std::vector<char> text(static_cast<std::size_t>(c.width) + 1, '\0');
        std::strcpy(text.data(), c.text);
        script(c.script);

        EXPECT_EQ(edit_line(fields, 0, text.data()), c.key);
        EXPECT_STREQ(text.data(), c.result);
        EXPECT_EQ(cursor_column(fields[0]), c.col);
        EXPECT_EQ(refusals(), c.refusals);
        EXPECT_EQ(heard_tones().size(), static_cast<std::size_t>(c.refusals));
        // Still in the edit colours: characters in paper.
        EXPECT_EQ(shown(fields[0], kPaper), c.screen ? c.screen : c.result);
        EXPECT_EQ(headless_pending_commands(), 0);
    }
}

TEST_P(LineEditor, InsertModeIsKeptForTheNextEdit) {
    char value[8] = {};
    Field fields[] = {field(4, FT_TEXT, value), end_of_set()};
    char text[5] = "abc";
    script("key Ins\nkey Enter\ntype x\nkey Enter\n");
    edit_line(fields, 0, text);
    EXPECT_EQ(insert_mode, 0);
    edit_line(fields, 0, text);
    EXPECT_STREQ(text, "xbc");  // overwritten: the mode came along
}

TEST_P(LineEditor, KeyWithoutACharacterIsRefused) {
    // An unmapped extended key (F11: character 0, scan 85h) reads as key 0;
    // taken as a character it would cut the text, so it is refused.
    char value[8] = {};
    Field fields[] = {field(6, FT_TEXT, value), end_of_set()};
    char text[7] = "abc";
    keyboard_push(0, 0x85);
    script("key Enter\n");
    EXPECT_EQ(edit_line(fields, 0, text), kKeyEnter);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(refusals(), 1);
}

TEST_P(LineEditor, BadColumnEndsTheProgram) {
    // A field of width 0 has no column for the cursor.
    char value[2] = {};
    Field fields[] = {field(0, FT_TEXT, value), end_of_set()};
    char text[1] = "";
    testing::internal::CaptureStdout();
    const int code = exit_code_of([&] { edit_line(fields, 0, text); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error detected in internal function 'edit_line'\n");
    EXPECT_EQ(code, 255);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineEditor,
                         ::testing::Values(kDisplayVga16, kDisplayEga, kDisplayText),
                         [](const auto& info) {
                             return std::string(info.param == kDisplayText  ? "Text"
                                                : info.param == kDisplayEga ? "Ega"
                                                                            : "Vga16");
                         });

}  // namespace
