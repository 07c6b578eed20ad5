// Variables to field text and back, for every field type: printf widths and
// cut numbers, digit grouping and its toggle, the $ and % forms, and the
// text helpers the conversions use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "fields/field.h"

namespace {

using field_test::make_field;

// One variable of every layout; the field points at the one its type uses.
struct Variables {
    char text[128] = {};
    int32_t l = 0;
    int16_t i = 0;
    uint8_t b = 0;
    float f = 0;
};

void* variable_of(Variables& v, uint16_t type) {
    switch (type) {
        case FT_LONG:
            return &v.l;
        case FT_INT:
            return &v.i;
        case FT_BYTE:
            return &v.b;
        case FT_FLOAT:
        case FT_MONEY:
        case FT_PERCENT:
            return &v.f;
        default:
            return v.text;
    }
}

struct ShowCase {
    uint16_t type;
    int16_t width;
    uint16_t decimals;
    uint16_t flags;
    double number;     // numeric types
    const char* text;  // text types
    const char* shown;
};

const ShowCase kShown[] = {
    {FT_LONG, 10, 0, 0, 1234567, "", " 1,234,567"},  // a comma per padding space
    {FT_LONG, 10, 0, FF_GROUP_TOGGLE, 1234567, "", "   1234567"},
    {FT_LONG, 9, 0, 0, 1234567, "", "1,234,567"},
    {FT_LONG, 8, 0, 0, 1234567, "", " 1234567"},  // no room for two commas
    {FT_LONG, 4, 0, 0, 1234567, "", "1234"},      // wider than the field: cut
    {FT_LONG, 9, 0, 0, -123456, "", " -123,456"},
    {FT_LONG, 8, 0, 0, -123456, "", " -123456"},  // the sign counts in the fit test
    {FT_LONG, 6, 0, 0, -1234, "", "-1,234"},
    {FT_LONG, 6, 0, 0, -123, "", "  -123"},  // no comma after a minus sign
    {FT_INT, 3, 0, 0, 1234, "", "123"},      // 1234 cannot be grouped in 4: cut to 3
    {FT_INT, 7, 0, 0, -32768, "", "-32,768"},
    {FT_INT, 6, 0, 0, 999, "", "   999"},
    {FT_BYTE, 5, 0, 0, 200, "", "  200"},
    {FT_FLOAT, 8, 2, 0, 1234.5, "", "1,234.50"},
    {FT_FLOAT, 8, 2, FF_GROUP_TOGGLE, 1234.5, "", " 1234.50"},
    {FT_FLOAT, 6, 0, 0, 2.5, "", "     2"},        // printf rounds half to even
    {FT_FLOAT, 4, 3, 0, 3.14159, "", "3.14"},      // "3.142" cut to the width
    {FT_MONEY, 9, 2, 0, 1234.5, "", "$1,234.50"},  // grouped after the dollar sign
    {FT_MONEY, 9, 2, FF_GROUP_TOGGLE, 1234.5, "", "$ 1234.50"},
    {FT_MONEY, 6, 2, 0, 0.5, "", "$ 0.50"},
    {FT_PERCENT, 7, 1, 0, 0.125, "", "  12.5%"},
    {FT_PERCENT, 8, 0, 0, 12.5, "", "  1,250%"},
    {FT_TEXT, 10, 0, 0, 0, "hello", "hello"},
    {FT_TEXT, 3, 0, 0, 0, "hello", "hel"},
    {FT_TEXT, 10, 0, 0, 0, "1234567", "1234567"},  // text is grouped only when toggled
    {FT_TEXT, 10, 0, FF_GROUP_TOGGLE, 0, "1234567", "1,234,567"},
    {FT_CENTRED, 27, 0, 0, 0, "           Hello", "           Hello"},
};

TEST(VarToBuf, ShowsEveryTypeInItsWidth) {
    for (const ShowCase& c : kShown) {
        Variables v;
        std::strcpy(v.text, c.text);
        v.l = static_cast<int32_t>(c.number);
        v.i = static_cast<int16_t>(c.number);
        v.b = static_cast<uint8_t>(c.number);
        v.f = static_cast<float>(c.number);
        const Field f =
            make_field(c.width, 0, 0, c.type, variable_of(v, c.type), c.decimals, c.flags);
        std::vector<char> out(static_cast<std::size_t>(c.width) + 8, 'x');
        var_to_buf(f, out.data());
        EXPECT_STREQ(out.data(), c.shown) << "type " << c.type << " width " << c.width;
        // Nothing past width + 1 characters.
        for (std::size_t p = static_cast<std::size_t>(c.width) + 1; p < out.size(); ++p)
            ASSERT_EQ(out[p], 'x') << "type " << c.type << " wrote position " << p;
    }
}

TEST(VarToBuf, ShowsAtMost99Characters) {
    int32_t value = 1234567;
    for (int16_t width : {99, 150}) {
        const Field f = make_field(width, 0, 0, FT_LONG, &value);
        std::vector<char> out(static_cast<std::size_t>(width) + 1, 'x');
        var_to_buf(f, out.data());
        const std::string s = out.data();
        EXPECT_EQ(s.size(), 99u) << width;
        EXPECT_EQ(s.substr(s.size() - 10), " 1,234,567") << width;
        EXPECT_EQ(s.find_first_not_of(' '), 90u) << width;
    }
    // A long text is read no further than the field's width.
    char text[4] = {'a', 'b', 'c', 'd'};  // no NUL inside the field's 4 characters
    const Field f = make_field(3, 0, 0, FT_TEXT, text);
    char out[4];
    var_to_buf(f, out);
    EXPECT_STREQ(out, "abc");
}

struct ReadCase {
    uint16_t type;
    int16_t width;
    uint16_t flags;
    const char* text;
    double number;       // numeric types
    const char* stored;  // text types
};

const ReadCase kRead[] = {
    {FT_LONG, 10, 0, " 1,234,567", 1234567, ""},     // commas removed when grouped
    {FT_LONG, 10, FF_GROUP_TOGGLE, "1,234", 1, ""},  // kept: the number ends there
    {FT_LONG, 10, 0, "  -42xyz", -42, ""},
    {FT_LONG, 10, 0, "abc", 0, ""},
    {FT_LONG, 12, 0, "4294967297", 1, ""},  // wraps modulo 2^32
    {FT_INT, 6, 0, "70000", 4464, ""},      // the low 16 bits
    {FT_INT, 6, 0, "-5", -5, ""},
    {FT_BYTE, 3, 0, "300", 44, ""},  // the low 8 bits
    {FT_FLOAT, 8, 0, "1,234.5", 1234.5, ""},
    {FT_FLOAT, 8, 0, " -0.25", -0.25, ""},
    {FT_MONEY, 9, 0, "$1,234.50", 1234.5, ""},
    {FT_MONEY, 9, 0, "$ $ 12", 12, ""},  // every leading $ and blank skipped
    {FT_PERCENT, 7, 0, "  12.5%", 0.125, ""},
    {FT_TEXT, 5, 0, "hello", 0, "hello"},
    {FT_TEXT, 5, 0, "1,234", 0, "1,234"},  // text is stored as edited
    {FT_TEXT, 3, 0, "ab", 0, "ab"},
    {FT_CENTRED, 27, 0, "Hello", 0, "           Hello"},
    {FT_CENTRED, 6, 0, "abc", 0, "  abc"},
};

TEST(BufToVar, ReadsEveryType) {
    for (const ReadCase& c : kRead) {
        Variables v;
        std::memset(v.text, 'x', sizeof v.text);
        const Field f = make_field(c.width, 0, 0, c.type, variable_of(v, c.type), 0, c.flags);
        std::vector<char> text(static_cast<std::size_t>(c.width) + 1, '\0');
        std::strcpy(text.data(), c.text);
        buf_to_var(f, text.data());
        switch (c.type) {
            case FT_LONG:
                EXPECT_EQ(v.l, static_cast<int32_t>(c.number)) << c.text;
                break;
            case FT_INT:
                EXPECT_EQ(v.i, static_cast<int16_t>(c.number)) << c.text;
                break;
            case FT_BYTE:
                EXPECT_EQ(v.b, static_cast<uint8_t>(c.number)) << c.text;
                break;
            case FT_FLOAT:
            case FT_MONEY:
            case FT_PERCENT:
                EXPECT_FLOAT_EQ(v.f, static_cast<float>(c.number)) << c.text;
                break;
            default:
                EXPECT_STREQ(v.text, c.stored) << c.text;
                // width + 1 characters stored, the rest of the variable untouched
                EXPECT_EQ(v.text[c.width + 1], 'x') << c.text;
                break;
        }
    }
}

TEST(BufToVar, CentringChangesTheCallersText) {
    char stored[28];
    const Field f = make_field(27, 0, 0, FT_CENTRED, stored);
    char text[28] = "Hello";
    buf_to_var(f, text);
    EXPECT_STREQ(text, "           Hello");
}

TEST(Conversions, NumbersComeBackAsTheyWent) {
    const double values[] = {0, 7, -1, 999, 1000, -4321, 12345.5, 0.375};
    const uint16_t types[] = {FT_LONG, FT_INT, FT_FLOAT, FT_MONEY, FT_PERCENT};
    for (uint16_t type : types) {
        for (uint16_t flags : {0, 1}) {
            for (double value : values) {
                const bool integer = type == FT_LONG || type == FT_INT;
                if (integer && value != static_cast<int>(value)) continue;
                Variables v;
                v.l = static_cast<int32_t>(value);
                v.i = static_cast<int16_t>(value);
                v.f = static_cast<float>(type == FT_PERCENT ? value / 100 : value);
                const Field f = make_field(14, 0, 0, type, variable_of(v, type), 3, flags);
                char text[15];
                var_to_buf(f, text);
                Variables back;
                const Field g = make_field(14, 0, 0, type, variable_of(back, type), 3, flags);
                buf_to_var(g, text);
                if (type == FT_LONG) {
                    EXPECT_EQ(back.l, v.l) << text;
                } else if (type == FT_INT) {
                    EXPECT_EQ(back.i, v.i) << text;
                } else {
                    EXPECT_FLOAT_EQ(back.f, v.f) << text;
                }
            }
        }
    }
}

TEST(FieldText, Helpers) {
    char out[16];
    strip_commas(out, ",1,234,,5,");
    EXPECT_STREQ(out, "12345");

    struct Centre {
        const char* text;
        int n;
        const char* centred;
    };
    for (const Centre& c :
         {Centre{"abc", 8, "  abc"}, Centre{"abc", 7, "  abc"}, Centre{"abcd", 5, "abcd"},
          Centre{"", 4, "  "}, Centre{"abcdef", 4, "abcdef"}}) {
        char text[16] = {};
        std::strcpy(text, c.text);
        centre_in_field(text, c.n);
        EXPECT_STREQ(text, c.centred) << c.text << " in " << c.n;
    }

    // copy_unpadded: the leading spaces go (all but the last of n).
    char dest[8];
    std::memset(dest, 'x', sizeof dest);
    copy_unpadded(dest, "   ab\0", 6);
    EXPECT_STREQ(dest, "ab");
    EXPECT_EQ(dest[6], 'x');
    std::memset(dest, 'x', sizeof dest);
    copy_unpadded(dest, "     ", 4);
    EXPECT_EQ(std::string(dest, 2), " x");  // k stops at n - 1: one character copied

    // copy_field_text: NUL-filled to n, the last of the n always NUL.
    std::memset(dest, 'x', sizeof dest);
    copy_field_text(dest, "ab", 5);
    EXPECT_EQ(std::string(dest, 6), std::string("ab\0\0\0x", 6));
    copy_field_text(dest, "abcdefgh", 5);
    EXPECT_EQ(std::string(dest, 6), std::string("abcd\0x", 6));
}

}  // namespace
