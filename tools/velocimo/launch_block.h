// The launch block the suite's parent shares with the showroom, inside an
// image of the parent's real-mode memory (linear address = segment * 16 +
// offset). All words are 16-bit little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LaunchBlock {
    int16_t vehicle = 19;
    int16_t drive_requested = 0;
    int16_t launch_mode = 0;
    int16_t menu_position = 0;
    std::string drive;  // at most 4 characters, e.g. "/ey2"
};

inline constexpr uint32_t kLaunchBlockSize = 13;

// Writes the block's fields at linear address `at` (the drive string with
// its NUL); false when the block does not fit in the image.
bool write_launch_block(std::vector<uint8_t>& image, uint32_t at, const LaunchBlock& block);
// Reads the block back; the drive string is read up to its NUL, at most 4
// characters; false when the block does not fit in the image.
bool read_launch_block(const std::vector<uint8_t>& image, uint32_t at, LaunchBlock& block);

// Describes a drive string such as "/ey2" for the user; empty when the string
// is not a drive request the suite understands.
std::string describe_drive(const std::string& drive);
