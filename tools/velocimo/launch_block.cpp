/*
 * Stores and reads the 13-byte launch block in a byte image of memory. It holds four 16-bit
 * little-endian words at offsets 0, 2, 4 and 6, then the drive string in bytes 8 to 12, padded
 * with zeros. describe_drive turns a drive string that was read back into words for the user.
 */
#include "launch_block.h"

namespace {

void put16(std::vector<uint8_t>& image, uint32_t at, int16_t value) {
    image[at] = static_cast<uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

int16_t get16(const std::vector<uint8_t>& image, uint32_t at) {
    return static_cast<int16_t>(image[at] | (image[at + 1] << 8));
}

bool fits(const std::vector<uint8_t>& image, uint32_t at) {
    // Compares the room left after at, not at + size, so an at near the top of uint32_t cannot
    // wrap around.
    return at <= image.size() && image.size() - at >= kLaunchBlockSize;
}

}  // namespace

bool write_launch_block(std::vector<uint8_t>& image, uint32_t at, const LaunchBlock& block) {
    if (!fits(image, at) || block.drive.size() > 4) return false;
    put16(image, at + 0, block.vehicle);
    put16(image, at + 2, block.drive_requested);
    put16(image, at + 4, block.launch_mode);
    put16(image, at + 6, block.menu_position);
    // All five bytes are written, zero after the string, so even a 4-character drive gets its NUL.
    for (uint32_t i = 0; i < 5; ++i) {
        image[at + 8 + i] = i < block.drive.size() ? static_cast<uint8_t>(block.drive[i]) : 0;
    }
    return true;
}

bool read_launch_block(const std::vector<uint8_t>& image, uint32_t at, LaunchBlock& block) {
    if (!fits(image, at)) return false;
    block.vehicle = get16(image, at + 0);
    block.drive_requested = get16(image, at + 2);
    block.launch_mode = get16(image, at + 4);
    block.menu_position = get16(image, at + 6);
    block.drive.clear();
    for (uint32_t i = 0; i < 4 && image[at + 8 + i] != 0; ++i) {
        block.drive.push_back(static_cast<char>(image[at + 8 + i]));
    }
    return true;
}

std::string describe_drive(const std::string& drive) {
    if (drive.size() != 4 || drive[0] != '/') return {};
    std::string skill = drive[1] == 'e' ? "beginner" : drive[1] == 'h' ? "advanced" : "";
    std::string sound = drive[2] == 'y' ? "with sound" : drive[2] == 'n' ? "without sound" : "";
    // "/ey2" gives "skill beginner, with sound, drive vehicle 2". Any other second or third
    // letter, or a last character outside 0 to 6, gives empty.
    if (skill.empty() || sound.empty() || drive[3] < '0' || drive[3] > '6') return {};
    return "skill " + skill + ", " + sound + ", drive vehicle " + std::string(1, drive[3]);
}
