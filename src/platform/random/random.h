// The C library's pseudo-random numbers as the program's DOS compiler gave
// them: a seed, then numbers 0-32767 from a linear congruential generator.
#pragma once
#include <cstdint>

inline constexpr uint16_t kRandomMax = 0x7FFF;

void random_seed(uint32_t seed);
// The next number, 0-32767.
uint16_t random_next();
