// Text helpers of the field conversions: removing separators, centring a
// text in its field, and copying field texts without running past n.
#include <cstring>

#include "fields/field.h"

void strip_commas(char* dest, const char* src) {
    for (; *src != '\0'; ++src) {
        if (*src != ',') *dest++ = *src;
    }
    *dest = '\0';
}

void centre_in_field(char* text, int n) {
    // A text that already fills n characters (or more) has no room to move.
    const int length = static_cast<int>(std::strlen(text));
    const int pad = (n - length) / 2;
    if (pad <= 0) return;
    std::memmove(text + pad, text, static_cast<std::size_t>(length) + 1);
    std::memset(text, ' ', static_cast<std::size_t>(pad));
}

void copy_unpadded(char* dest, const char* src, int n) {
    if (n <= 0) return;
    int k = 0;
    while (k < n - 1 && src[k] == ' ')
        ++k;
    std::memcpy(dest, src + k, static_cast<std::size_t>(n - k));
}

void copy_field_text(char* dest, const char* src, int n) {
    if (n <= 0) return;
    std::strncpy(dest, src, static_cast<std::size_t>(n));
    dest[n - 1] = '\0';
}
