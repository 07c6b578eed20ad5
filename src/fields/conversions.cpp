// A field's variable to text and back, by the field's type.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fields/field.h"
#include "fields/field_fatal.h"
#include "fields/insert_commas.h"
#include "fields/number_text.h"

namespace {

// Texts are built in a work area of this size; a field shows at most
// kMaxShown characters of it.
constexpr int kWorkSize = 100;
constexpr int kMaxShown = kWorkSize - 1;

// The multiplier and divisor of percentages, in single precision like the
// variable.
constexpr float kPercent = 100.0f;

bool is_numeric(uint16_t type) {
    return type != FT_TEXT && type != FT_CENTRED;
}

int shown_width(const Field& f) {
    if (f.width < 0) return 0;
    return f.width < kMaxShown ? f.width : kMaxShown;
}

float float_of(const Field& f) {
    return *static_cast<const float*>(f.value);
}

}  // namespace

int field_groups_digits(const Field& f) {
    const bool toggled = (f.flags & FF_GROUP_TOGGLE) != 0;
    return is_numeric(f.type) ? !toggled : toggled;
}

void var_to_buf(const Field& f, char* out) {
    const int n = shown_width(f);
    char work[kWorkSize] = {};
    // A number wider than the field keeps all its characters here (the
    // printf rule) and is cut to the field below; snprintf bounds the work
    // area for numbers wider than the work area itself.
    switch (f.type) {
        case FT_TEXT:
        case FT_CENTRED:
            std::strncpy(work, static_cast<const char*>(f.value), static_cast<std::size_t>(n));
            break;
        case FT_LONG:
            std::snprintf(work, sizeof work, "%*ld", n,
                          static_cast<long>(*static_cast<const int32_t*>(f.value)));
            break;
        case FT_INT:
            std::snprintf(work, sizeof work, "%*d", n, *static_cast<const int16_t*>(f.value));
            break;
        case FT_BYTE:
            std::snprintf(work, sizeof work, "%*d", n, *static_cast<const uint8_t*>(f.value));
            break;
        case FT_FLOAT:
            std::snprintf(work, sizeof work, "%*.*f", n, static_cast<int>(f.decimals),
                          static_cast<double>(float_of(f)));
            break;
        case FT_MONEY:
            std::snprintf(work, sizeof work, "$%*.*f", n - 1, static_cast<int>(f.decimals),
                          static_cast<double>(float_of(f)));
            break;
        case FT_PERCENT:
            std::snprintf(work, sizeof work, "%*.*f%%", n - 1, static_cast<int>(f.decimals),
                          static_cast<double>(float_of(f) * kPercent));
            break;
        default:
            field_fatal("Bad/unknown type %d passed to var_to_buf()\n", f.type);
    }
    if (field_groups_digits(f)) {
        // Money is grouped after its dollar sign. The result is not looked
        // at: a number that cannot be grouped inside the room stays as it is.
        if (f.type == FT_MONEY) {
            insert_commas(work + 1, work + 1, n);
        } else {
            insert_commas(work, work, n + 1);
        }
    }
    // The first n characters; a shorter text is padded with NULs.
    int kept = 0;
    for (; kept < n && work[kept] != '\0'; ++kept)
        out[kept] = work[kept];
    std::memset(out + kept, 0, static_cast<std::size_t>(n - kept) + 1);
}

void buf_to_var(const Field& f, char* text) {
    const int room = f.width < 0 ? 1 : f.width + 1;
    if (f.type == FT_CENTRED) {
        centre_in_field(text, room);
        copy_field_text(static_cast<char*>(f.value), text, room);
        return;
    }
    if (f.type == FT_TEXT) {
        copy_field_text(static_cast<char*>(f.value), text, room);
        return;
    }
    if (f.type > FT_PERCENT) field_fatal("Bad/unknown type %d passed to buf_to_var()\n", f.type);

    std::string copy;
    const char* number = text;
    if (field_groups_digits(f)) {
        copy.resize(std::strlen(text) + 1);
        strip_commas(copy.data(), text);
        number = copy.c_str();
    }
    switch (f.type) {
        case FT_LONG:
            *static_cast<int32_t*>(f.value) = leading_long(number);
            break;
        case FT_INT:
            *static_cast<int16_t*>(f.value) = leading_int(number);
            break;
        case FT_BYTE:
            *static_cast<uint8_t*>(f.value) = static_cast<uint8_t>(leading_int(number));
            break;
        case FT_FLOAT:
            *static_cast<float*>(f.value) = static_cast<float>(std::strtod(number, nullptr));
            break;
        case FT_MONEY: {
            const char* p = number;
            while (*p == '$' || std::isspace(static_cast<unsigned char>(*p)))
                ++p;
            *static_cast<float*>(f.value) = static_cast<float>(std::strtod(p, nullptr));
            break;
        }
        case FT_PERCENT:
            *static_cast<float*>(f.value) =
                static_cast<float>(std::strtod(number, nullptr) / kPercent);
            break;
        default:
            break;
    }
}
