/*
 * Keeps the data area in one 256-byte array; offsets past FFh read 0 and writes to them are
 * dropped. The four timer bytes at 6Ch are never read from the array: each read takes its byte of
 * clock_ticks(), so writes there are never seen. Word accesses are two byte accesses, low byte
 * first.
 */
#include "platform/bios/data_area.h"

#include <array>

#include "platform/clock/clock.h"

namespace {
std::array<uint8_t, 256> g_data{};
}

uint8_t bios_data_read(uint16_t offset) {
    if (offset >= g_data.size()) return 0;
    if (offset >= bda::kTimerCount && offset < bda::kTimerCount + 4) {
        return static_cast<uint8_t>(clock_ticks() >> (8 * (offset - bda::kTimerCount)));
    }
    return g_data[offset];
}

void bios_data_write(uint16_t offset, uint8_t value) {
    if (offset < g_data.size()) g_data[offset] = value;
}

uint16_t bios_data_read16(uint16_t offset) {
    return static_cast<uint16_t>(bios_data_read(offset) |
                                 (bios_data_read(static_cast<uint16_t>(offset + 1)) << 8));
}

void bios_data_write16(uint16_t offset, uint16_t value) {
    bios_data_write(offset, static_cast<uint8_t>(value));
    bios_data_write(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

void bios_data_clear() {
    g_data.fill(0);
}
