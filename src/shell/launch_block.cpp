#include "shell/launch_block.h"

#include <array>
#include <cstring>

#include "platform/bytes/little_endian.h"
#include "platform/launch_memory/launch_memory.h"
#include "shell/program.h"

namespace {

int16_t word_at(const std::array<uint8_t, kLaunchBlockSize>& b, int offset) {
    return static_cast<int16_t>(le16(b.data() + offset));
}

void put_word(std::array<uint8_t, kLaunchBlockSize>& b, int offset, int16_t value) {
    put_le16(b.data() + offset, static_cast<uint16_t>(value));
}

}  // namespace

bool launch_block_usable(uint32_t linear) {
    return launch_memory_present() && launch_memory_contains(linear, kLaunchBlockSize);
}

bool launch_block_read(uint32_t linear) {
    std::array<uint8_t, kLaunchBlockSize> block{};
    if (!launch_memory_read(linear, block.data(), kLaunchBlockSize)) return false;
    g_run.vehicle_number = word_at(block, 0);
    g_run.launch_mode = word_at(block, 4);
    g_run.menu_position = word_at(block, 6);
    return true;
}

bool launch_block_write(uint32_t linear, int16_t result) {
    // Words 2 (launch mode) and the bytes after the drive string's NUL are the
    // parent's: only the fields this program answers are written.
    std::array<uint8_t, kLaunchBlockSize> block{};
    if (!launch_memory_read(linear, block.data(), kLaunchBlockSize)) return false;
    put_word(block, 0, g_run.vehicle_number);
    put_word(block, 2, result == 3 ? 1 : 0);
    put_word(block, 6, 3);
    // At most 4 characters and the NUL, even if the buffer lost its NUL.
    std::size_t length = 0;
    while (length < kDriveStringSize - 1 && g_run.drive_string[length] != '\0')
        ++length;
    std::memcpy(block.data() + 8, g_run.drive_string, length);
    block[8 + length] = 0;
    return launch_memory_write(linear, block.data(), static_cast<uint32_t>(8 + length + 1));
}
