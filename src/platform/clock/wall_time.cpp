/*
 * Gives the substitute PC's calendar time: in a window it is host time, and headless it is a fixed
 * start moved on by whole seconds of the virtual clock. wall_date returns a date set by
 * wall_date_fix, kept in g_fixed until wall_date_unfix clears it. wall_date_parse checks the
 * shape, the digits, the year range and the month's length before it writes out, so out is left
 * unchanged on any failure.
 */
#include "platform/clock/wall_time.h"

#include <ctime>
#include <optional>

#include "platform/clock/clock.h"

namespace {

// Headless runs start at 2026-01-01 00:00 UTC.
constexpr int64_t kHeadlessEpoch = 1767225600;

std::optional<CalendarDate> g_fixed;

int days_in_month(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year and 2100 is not, so 2100-02-29 is rejected.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int64_t wall_time_seconds() {
    if (clock_is_virtual()) return kHeadlessEpoch + static_cast<int64_t>(clock_us() / 1000000);
    return static_cast<int64_t>(std::time(nullptr));
}

CalendarDate wall_date() {
    if (g_fixed) return *g_fixed;
    const auto t = static_cast<std::time_t>(wall_time_seconds());
    std::tm tm{};
    // Headless dates use UTC, so the host's time zone cannot change a scripted run's date.
    if (clock_is_virtual()) {
        gmtime_r(&t, &tm);
    } else {
        localtime_r(&t, &tm);
    }
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void wall_date_fix(const CalendarDate& date) {
    g_fixed = date;
}

void wall_date_unfix() {
    g_fixed.reset();
}

bool wall_date_parse(std::string_view text, CalendarDate& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    auto number = [&](size_t at, size_t n, int& value) {
        value = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate d;
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return false;
    if (d.year < 1980 || d.year > 2107 || d.month < 1 || d.month > 12) return false;
    if (d.day < 1 || d.day > days_in_month(d.year, d.month)) return false;
    out = d;
    return true;
}
