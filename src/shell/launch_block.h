// The launch block the parent program shares with this one: 13 bytes at the
// real-mode address given by -m.
//   0  vehicle number (in, out)      2  drive requested (out)
//   4  launch mode (in)              6  menu position (in, out: always 3)
//   8  drive string, NUL-terminated (out, at most 4 characters)
#pragma once
#include <cstdint>

inline constexpr uint32_t kLaunchBlockSize = 13;

// True when the block lies inside the launch memory image.
bool launch_block_usable(uint32_t linear);
// At the start of the run: launch mode, vehicle number and menu position
// from the block. Returns false when it cannot be read.
bool launch_block_read(uint32_t linear);
// At the end of the run: drive requested (1 when result is 3), vehicle
// number, menu position 3 and the drive string. Returns false when it cannot be written.
bool launch_block_write(uint32_t linear, int16_t result);
