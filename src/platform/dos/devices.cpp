/*
 * Builds, at compile time, a 54-byte image of three chained 18-byte character-device headers (CON,
 * AUX, PRN) and serves it one byte at a time. dos_device_header gives a header's offset inside
 * that image.
 */
#include "platform/dos/devices.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* kNames[] = {"CON", "AUX", "PRN"};
constexpr uint16_t kCharacterDevice = 0x8000;

constexpr std::array<uint8_t, kDosDeviceAreaSize> make_area() {
    std::array<uint8_t, kDosDeviceAreaSize> a{};
    for (size_t i = 0; i < 3; ++i) {
        const size_t base = i * kDosDeviceHeaderSize;
        const bool last = i == 2;
        // Next header: offset, then segment (FFFFh:FFFFh ends the chain).
        const uint16_t next = last ? 0xFFFF : static_cast<uint16_t>(base + kDosDeviceHeaderSize);
        a[base + 0] = static_cast<uint8_t>(next);
        a[base + 1] = static_cast<uint8_t>(next >> 8);
        a[base + 2] = last ? 0xFF : static_cast<uint8_t>(kDosDeviceSegment);
        a[base + 3] = last ? 0xFF : static_cast<uint8_t>(kDosDeviceSegment >> 8);
        a[base + 4] = static_cast<uint8_t>(kCharacterDevice);
        a[base + 5] = static_cast<uint8_t>(kCharacterDevice >> 8);
        // Offsets 6-9 (strategy and interrupt entries) are left at zero by the array's
        // initialisation.
        for (size_t k = 0; k < 8; ++k) {
            const char* n = kNames[i];
            size_t len = 0;
            while (n[len] != '\0')
                ++len;
            // "PRN" fills offsets 10-12 of its header and spaces pad offsets 13-17.
            a[base + kDosDeviceNameOffset + k] = k < len ? static_cast<uint8_t>(n[k]) : ' ';
        }
    }
    return a;
}

constexpr std::array<uint8_t, kDosDeviceAreaSize> kArea = make_area();

}  // namespace

uint16_t dos_device_header(const char* name) {
    for (size_t i = 0; i < 3; ++i) {
        if (std::strcmp(kNames[i], name) == 0)
            return static_cast<uint16_t>(i * kDosDeviceHeaderSize);
    }
    // An unknown name yields 0, the same offset as CON's header.
    return 0;
}

uint8_t dos_device_area_read(uint32_t offset) {
    // Any offset of 54 or more reads as 0.
    return offset < kArea.size() ? kArea[offset] : 0;
}
