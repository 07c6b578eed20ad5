// The date the program reads: fixed by --date, the virtual clock's headless.
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/clock/wall_time.h"
#include "platform/main/options.h"

namespace {

TEST(Date, ParsesRealDatesOnly) {
    // Each case gives the text, whether it parses, and the date expected when it does.
    const struct {
        const char* text;
        bool ok;
        CalendarDate date;
    } cases[] = {
        {"1995-03-07", true, {1995, 3, 7}},
        {"2000-02-29", true, {2000, 2, 29}},
        {"1980-01-01", true, {1980, 1, 1}},
        {"2107-12-31", true, {2107, 12, 31}},
        {"1900-02-29", false, {}},
        {"2023-02-29", false, {}},
        {"1979-12-31", false, {}},
        {"2108-01-01", false, {}},
        {"2026-13-01", false, {}},
        {"2026-04-31", false, {}},
        {"2026-4-1", false, {}},
        {"2026-04-01x", false, {}},
        {"+026-04-01", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        CalendarDate d;
        EXPECT_EQ(wall_date_parse(c.text, d), c.ok) << c.text;
        // d is checked only for accepted dates.
        if (c.ok) {
            EXPECT_EQ(d.year, c.date.year) << c.text;
            EXPECT_EQ(d.month, c.date.month) << c.text;
            EXPECT_EQ(d.day, c.date.day) << c.text;
        }
    }
}

TEST(Date, HeadlessStartsOnNewYear2026UnlessFixed) {
    // The virtual clock starts on 2026-01-01; advancing 86400 s moves it to the 2nd.
    clock_set_virtual(true);
    CalendarDate d = wall_date();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    clock_virtual_advance_us(uint64_t{86400} * 1000000);
    EXPECT_EQ(wall_date().day, 2);
    wall_date_fix({1995, 3, 7});
    d = wall_date();
    EXPECT_EQ(d.year, 1995);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 7);
    // The date is unfixed and the virtual clock set again, so later tests see the starting date.
    wall_date_unfix();
    clock_set_virtual(true);
}

TEST(Date, TheDateOption) {
    std::vector<std::string> args = {"showroom", "--date", "1995-03-07", "-n2"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    PlatformOptions o;
    std::string error;
    ASSERT_TRUE(parse_platform_options(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_TRUE(o.has_date);
    EXPECT_EQ(o.date.year, 1995);
    // --date and its value are taken out of the arguments, leaving argv[0], -n2 and a terminator.
    EXPECT_EQ(o.program_args.size(), 3u);  // argv[0], -n2, the terminator

    // The --date=value form is parsed too. 30 February fails with the message that gives the
    // accepted range.
    args = {"showroom", "--date=1995-02-30"};
    argv.clear();
    for (auto& a : args)
        argv.push_back(a.data());
    EXPECT_FALSE(parse_platform_options(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_EQ(error, "--date needs a date YYYY-MM-DD from 1980-01-01 to 2107-12-31");
}

}  // namespace
