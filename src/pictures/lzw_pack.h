// LZW encoder writing what the Unix compress program writes (for the clip
// tool and tests).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// maxbits 9..12. Block mode emits a clear code when the compression ratio
// drops, as compress does; without block mode the table simply fills up.
std::vector<uint8_t> lzw_pack(std::span<const uint8_t> data, int maxbits = 12,
                              bool block_mode = true);
