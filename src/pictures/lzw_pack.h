// LZW encoder writing what the Unix compress program writes (for the clip
// tool and tests).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// maxbits 9..12. Block mode emits a clear code when the compression ratio
// drops, as compress does (at 10-12 bits the stream is the one compress
// writes); at 9 bits it clears as the table fills, so that codes stay 9 bits
// wide. Without block mode the table simply fills up.
std::vector<uint8_t> lzw_pack(std::span<const uint8_t> data, int maxbits = 12,
                              bool block_mode = true);
