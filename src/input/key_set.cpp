/*
 * Keeps one flag per 8-bit code. Accepting or refusing a letter sets both of its cases, and a
 * lookup refuses 0 and any code above 255.
 */
#include "input/key_set.h"

#include <array>

namespace {

std::array<uint8_t, 256> g_key_flags{};

// Letters a-z are folded; every other code stands for itself.
uint8_t upper(uint8_t b) {
    return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 32) : b;
}
uint8_t lower(uint8_t b) {
    return (b >= 'A' && b <= 'Z') ? static_cast<uint8_t>(b + 32) : b;
}

void set_flags(uint16_t k, uint8_t value) {
    // Only the low byte counts, so 256 + 'a' sets the same flags as 'a'.
    const auto b = static_cast<uint8_t>(k & 0xFF);
    g_key_flags[upper(b)] = value;
    g_key_flags[lower(b)] = value;
}

}  // namespace

void clear_key_set() {
    g_key_flags.fill(0);
}

void accept_key(uint16_t k) {
    set_flags(k, 1);
}

void refuse_key(uint16_t k) {
    set_flags(k, 0);
}

int key_accepted(uint16_t k) {
    if (k == 0 || k >= 256) return 0;
    return g_key_flags[k] == 1 ? 1 : 0;
}
