// Thousands separators: grouping inside a padded width, growing texts,
// signs and decimals, and texts that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fields/insert_commas.h"

namespace {

struct CommaCase {
    const char* src;
    int room;
    const char* expected;
    int result;
};

const CommaCase kCases[] = {
    {"1234567", 20, "1,234,567", 1},
    {"12345", 10, "12,345", 1},
    {"123", 10, "123", 1},
    {"1000", 6, "1,000", 1},
    {"1000", 5, "1000", 0},  // "1,000" and its NUL need 6
    {"12345.678", 20, "12,345.678", 1},
    {"-123", 10, "-123", 1},
    {"-1234", 10, "-1,234", 1},
    {"-1234567", 20, "-1,234,567", 1},
    {"-123", 5, "-123", 0},        // counted as needing a comma: does not fit
    {"-123456", 9, "-123456", 0},  // counted as two commas
    {"-123456", 10, "-123,456", 1},
    {" -123456", 9, " -123456", 0},       // a field of 8 showing -123456
    {"   1234567", 11, " 1,234,567", 1},  // each comma takes a padding space
    {"  12345", 8, " 12,345", 1},
    {" 1234567", 20, "1,234,567", 1},  // padding used up: the text grows
    {" 1234567", 9, " 1234567", 0},
    {"", 5, "", 1},
    {"abc", 5, "abc", 1},
    {".5", 5, ".5", 1},
    {"123456789", 5, "1234", 0},  // longer than the room: cut, not grouped
};

TEST(InsertCommas, GroupsTheIntegerPart) {
    for (const CommaCase& c : kCases) {
        char dest[32];
        std::memset(dest, 'x', sizeof dest);
        const int result = insert_commas(dest, c.src, c.room);
        EXPECT_EQ(result, c.result) << '"' << c.src << "\" room " << c.room;
        EXPECT_STREQ(dest, c.expected) << '"' << c.src << "\" room " << c.room;
        // Nothing is written past the room the caller gave.
        for (int i = c.room; i < static_cast<int>(sizeof dest); ++i) {
            ASSERT_EQ(dest[i], 'x') << '"' << c.src << "\" wrote position " << i;
        }
    }
}

TEST(InsertCommas, WorksInPlace) {
    char text[12] = "   9876543";
    EXPECT_EQ(insert_commas(text, text, 11), 1);
    EXPECT_STREQ(text, " 9,876,543");
    char dollars[12] = "$12345";
    EXPECT_EQ(insert_commas(dollars + 1, dollars + 1, 10), 1);
    EXPECT_STREQ(dollars, "$12,345");
    char tight[8] = "1234567";
    EXPECT_EQ(insert_commas(tight, tight, 8), 0);
    EXPECT_STREQ(tight, "1234567");
}

}  // namespace
