#include "fields/insert_commas.h"

#include <cctype>
#include <cstring>

namespace {

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Positions before which a comma goes, walking left from the last digit of
// the integer part three digits at a time; stops at white space or the start.
int comma_count(const char* s, int last) {
    int n = 0;
    for (int p = last - 3; p >= 0 && !is_space(s[p]); p -= 3) {
        if (is_digit(s[p])) ++n;
    }
    return n;
}

}  // namespace

int insert_commas(char* dest, const char* src, int room) {
    if (dest == nullptr || src == nullptr || room <= 0) return 0;
    const int length = static_cast<int>(std::strlen(src));
    if (length >= room) {
        // Nothing is written past the caller's room: an over-long text is
        // only cut (or, in place, left as it is).
        if (dest != src) {
            std::memcpy(dest, src, static_cast<size_t>(room - 1));
            dest[room - 1] = '\0';
        }
        return 0;
    }
    if (dest != src) std::memmove(dest, src, static_cast<size_t>(length) + 1);
    const bool lead = is_space(dest[0]);
    int end = length;

    // The last digit of the integer part, or -1.
    const char* dot = std::strchr(dest, '.');
    int last = dot ? static_cast<int>(dot - dest) : end;
    do {
        --last;
    } while (last >= 0 && !is_digit(dest[last]));
    int first = 0;
    while (first < end && !is_digit(dest[first]) && dest[first] != '.' && dest[first] != '-')
        ++first;
    const int span = last - first + 1;
    if (span <= 0) return 1;
    // The fit test counts one comma for every three characters of the span
    // after its first, a minus sign included, and leaves leading padding out
    // of the length: "-123456" is taken as needing two commas.
    if (end - first + (span - 1) / 3 >= room) return 0;

    // Leading padding the commas may take. Once it is used up the text grows
    // instead of dropping its first characters (digits among them), and a
    // text that would then pass the room is left as it is.
    int padding = 0;
    if (lead) {
        while (padding < end && is_space(dest[padding]))
            ++padding;
    }
    const int commas = comma_count(dest, last);
    const int grown = commas > padding ? commas - padding : 0;
    if (end + grown >= room) return 0;

    for (int p = last - 3; p >= 0 && !is_space(dest[p]); p -= 3) {
        if (!is_digit(dest[p])) continue;
        if (padding > 0) {
            // Drop the first padding character: everything up to p moves left.
            std::memmove(dest, dest + 1, static_cast<size_t>(p));
            dest[p] = ',';
            --padding;
            --p;
        } else {
            std::memmove(dest + p + 2, dest + p + 1, static_cast<size_t>(end - p));
            dest[p + 1] = ',';
            ++end;
        }
    }
    return 1;
}
