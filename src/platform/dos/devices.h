// The headers of DOS's character devices in the substitute's memory, at
// segment 0070h as DOS kept them: a far pointer to the next header, the
// attribute word, the strategy and interrupt entries, and the 8-character
// name padded with spaces (offset 10). The critical-error handler finds a
// failing device's name there.
#pragma once
#include <cstdint>

inline constexpr uint16_t kDosDeviceSegment = 0x0070;
inline constexpr uint16_t kDosDeviceHeaderSize = 18;
inline constexpr uint16_t kDosDeviceNameOffset = 10;

// Offset in kDosDeviceSegment of the named device's header ("CON", "AUX",
// "PRN").
uint16_t dos_device_header(const char* name);
// Memory side: the bytes of the header area (offset from 0070:0000); outside
// it, 0.
inline constexpr uint32_t kDosDeviceAreaSize = 3 * kDosDeviceHeaderSize;
uint8_t dos_device_area_read(uint32_t offset);
