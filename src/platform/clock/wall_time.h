// The time of day of the substitute PC: the host's calendar time in a
// window; headless, a fixed moment moved on by the virtual clock, so that a
// scripted run gives the same results every time.
#pragma once
#include <cstdint>
#include <string_view>

// Seconds since 1970-01-01 00:00 UTC.
int64_t wall_time_seconds();

// A calendar date.
struct CalendarDate {
    int year = 0;   // 1980-2107, the years a DOS date holds
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};
// Today's date: the one fixed with wall_date_fix if any; otherwise the
// host's local date in a window and, headless, the date of
// wall_time_seconds() in UTC (2026-01-01 at the start of a run).
CalendarDate wall_date();
// Fixes the date wall_date() gives from now on (the --date option).
void wall_date_fix(const CalendarDate& date);
void wall_date_unfix();
// Reads "YYYY-MM-DD": false unless it is a real date from 1980-01-01 to
// 2107-12-31, written with exactly those digits.
bool wall_date_parse(std::string_view text, CalendarDate& out);
