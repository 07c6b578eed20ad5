// LZW planes: streams in the format of the Unix compress program (.Z):
// 1Fh 9Dh, flags (bits 0-4 largest code width, bit 7 block mode), then codes
// of 9 bits upwards packed least significant bit first in groups.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int LZW_MAX_BITS = 12;

enum class LzwStatus {
    ok,           // the whole stream was decoded (a header-only stream included)
    refused,      // not a compress stream, widths above 12, or no memory
    output_full,  // the stream would write past the destination: cut there
    bad_code,     // a code beyond the table (damaged stream): cut there
};

// Decodes the stream of `source_length` bytes into `destination`, writing at
// most `capacity` bytes and reading only inside the source. Returns the bytes
// written (0 when refused). Refusals print the decoder's own message on
// standard error.
size_t lzw_unpack(const uint8_t* source, uint8_t* destination, size_t source_length,
                  size_t capacity, LzwStatus* status = nullptr);
