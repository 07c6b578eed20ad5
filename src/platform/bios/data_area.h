// The BIOS data area (0040:0000-00FF). The video BIOS keeps its state here
// (mode, columns, cursor positions and shape, active page, CRT controller
// port, mode-control byte, rows, character height), so a program reading or
// patching these bytes through mem_read8/mem_write8 sees and changes the
// same values interrupt 10h uses. The timer count (6Ch-6Fh) reads the clock.
#pragma once
#include <cstdint>

namespace bda {
inline constexpr uint16_t kEquipment = 0x10;     // word; bits 4-5 initial video mode
inline constexpr uint16_t kMode = 0x49;          // current BIOS video mode
inline constexpr uint16_t kColumns = 0x4A;       // word: text columns
inline constexpr uint16_t kPageSize = 0x4C;      // word: bytes per video page
inline constexpr uint16_t kPageStart = 0x4E;     // word: offset of the active page
inline constexpr uint16_t kCursorPos = 0x50;     // 8 words: column, row per page
inline constexpr uint16_t kCursorEnd = 0x60;     // cursor end scan line
inline constexpr uint16_t kCursorStart = 0x61;   // cursor start scan line
inline constexpr uint16_t kActivePage = 0x62;    //
inline constexpr uint16_t kCrtcBase = 0x63;      // word: 3D4h colour, 3B4h mono
inline constexpr uint16_t kModeControl = 0x65;   // CGA mode-control register copy
inline constexpr uint16_t kCgaPalette = 0x66;    // CGA colour-select register copy
inline constexpr uint16_t kTimerCount = 0x6C;    // dword, read from the clock
inline constexpr uint16_t kRowsMinus1 = 0x84;    //
inline constexpr uint16_t kCharHeight = 0x85;    // word: scan lines per character
inline constexpr uint16_t kVideoControl = 0x87;  // bit 7: memory kept at mode set
inline constexpr uint16_t kSwitches = 0x88;      // EGA feature bits and switches
inline constexpr uint16_t kVgaFlags = 0x89;      //
}  // namespace bda

uint8_t bios_data_read(uint16_t offset);  // offset 00h-FFh; others read 0
void bios_data_write(uint16_t offset, uint8_t value);
uint16_t bios_data_read16(uint16_t offset);
void bios_data_write16(uint16_t offset, uint16_t value);
// All bytes 0 (the video BIOS then sets its own on a mode set).
void bios_data_clear();
