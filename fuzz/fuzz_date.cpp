// The --date option's parser: any text either is refused or gives a real
// date in the range a DOS date holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/clock/wall_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CalendarDate d;
    if (!wall_date_parse(text, d)) return 0;
    if (d.year < 1980 || d.year > 2107 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        __builtin_trap();
    if (text.size() != 10) __builtin_trap();
    return 0;
}
