// The set of key codes the current screen accepts: 256 flags.
#pragma once
#include <cstdint>

// Every key refused.
void clear_key_set();
// Accepts the low 8 bits of k (letters a-z in both cases).
void accept_key(uint16_t k);
// Refuses the low 8 bits of k (letters a-z in both cases).
void refuse_key(uint16_t k);
// 1 when k is 1-255 and accepted, else 0.
int key_accepted(uint16_t k);
