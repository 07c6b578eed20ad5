// Run-length encoder of the PCX scheme (for the clip tool and tests).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Runs of 2..63 equal bytes become a pair; single bytes >= C0h become a run
// of one; every other single byte stands for itself. Runs never span rows
// when row_bytes is nonzero (as PCX writers do), else they span the whole input.
std::vector<uint8_t> rle_pack(std::span<const uint8_t> data, size_t row_bytes = 0);
