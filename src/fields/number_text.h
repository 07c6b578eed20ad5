// Reading the leading integer of a text the way atol does where ints are 16
// bits and longs 32: white space skipped, an optional sign,
// the digits that follow; 0 without digits. Overlong numbers wrap modulo
// 2^32 instead of being undefined, so the 16- and 8-bit readers keep the low
// bits of the value (atoi of "300" kept in a byte is 44).
#pragma once
#include <cstdint>

int32_t leading_long(const char* text);
// The 16-bit int of atoi there.
inline int16_t leading_int(const char* text) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(leading_long(text))));
}
