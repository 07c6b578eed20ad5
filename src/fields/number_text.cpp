/*
 * Reads an optional sign and the decimal digits after leading white space, adding them up in
 * unsigned 32-bit arithmetic so that overflow wraps.
 */
#include "fields/number_text.h"

#include <cctype>

int32_t leading_long(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    // Negation is done unsigned: "-5" gives 0u - 5 = 4294967291, which the cast turns back into
    // -5.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}
