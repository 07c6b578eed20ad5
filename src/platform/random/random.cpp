/*
 * A linear congruential generator on 32-bit wrapping state; each call returns bits 16-30.
 */
#include "platform/random/random.h"

namespace {

uint32_t g_state = 1;

}  // namespace

void random_seed(uint32_t seed) {
    g_state = seed;
}

uint16_t random_next() {
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<uint16_t>((g_state >> 16) & kRandomMax);
}
