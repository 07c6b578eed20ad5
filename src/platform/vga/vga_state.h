// Internal to the software VGA: the register file and video memory shared by
// its source files. Other modules use vga.h.
#pragma once
#include <array>
#include <cstdint>

#include "platform/vga/vga.h"

// How a mode lays out video memory and what the monitor shows.
enum class VgaLayout : uint8_t {
    kText,    // 80x25 cells in the text buffer, 9x16 character boxes
    kCga,     // 320x200, 2 bits a pixel, interleaved at B800h
    kPlanar,  // four planes, 1 bit a pixel in each
    kLinear,  // 320x200, one byte a pixel (chain-4)
};

struct VgaModeInfo {
    uint8_t mode;
    VgaLayout layout;
    bool mono;       // mode 7: B000h, CRT controller at 3B4h
    uint16_t width;  // pixels the monitor shows
    uint16_t height;
    uint8_t columns;      // text columns (characters of the teletype)
    uint8_t rows;         // text rows
    uint8_t char_height;  // scan lines of a character
    uint16_t page_size;   // bytes per page (BIOS data area 4Ch)
    uint16_t scan_lines;  // scan lines a frame (timing)
    uint16_t visible_lines;
    uint16_t retrace_line;  // first line of the vertical retrace
};

struct VgaState {
    std::array<std::array<uint8_t, 65536>, 4> planes{};
    std::array<uint8_t, 65536> linear{};  // chain-4 256-colour memory
    std::array<uint8_t, 32768> text{};    // B800h (B000h in mode 7); CGA pixels too
    std::array<uint8_t, 4> latch{};

    std::array<uint8_t, 5> seq{};
    uint8_t seq_index = 0;
    std::array<uint8_t, 9> gc{};
    uint8_t gc_index = 0;
    std::array<uint8_t, 21> attr{};  // 0-15 palette, 10h mode control, 11h overscan,
                                     // 12h plane enable, 13h panning, 14h colour select
    uint8_t attr_index = 0;          // bits 0-4 index, bit 5 palette address source
    bool attr_data_next = false;     // the 3C0h address/data flip-flop
    std::array<uint8_t, 25> crtc{};
    uint8_t crtc_index = 0;
    uint8_t misc_output = 0;

    std::array<DacEntry, 256> dac{};
    uint8_t pel_mask = 0xFF;
    uint8_t dac_write_index = 0;
    uint8_t dac_write_step = 0;
    std::array<uint8_t, 3> dac_pending{};
    uint8_t dac_read_index = 0;
    uint8_t dac_read_step = 0;
    uint8_t dac_state = 0;  // 3C7h read: 0 after a write index, 3 after a read index

    uint8_t mode = 3;
    const VgaModeInfo* info = nullptr;
    uint64_t presented_frame = ~0ULL;  // the retrace last handed to host_present()
    uint8_t last_status = 0xFF;        // input status bits of the last read
    // Real time: writes to video memory or registers (a program between two
    // status reads that wrote something is not just waiting for a retrace),
    // the count at the last status read, and when the reads of an unchanged
    // retrace bit began.
    uint64_t writes = 0;
    uint64_t writes_at_status = 0;
    uint64_t unchanged_since_us = 0;
    bool enable_bit_moved = false;  // bit 0 changed during those reads
};

extern VgaState g_vga;

// Graphics controller and sequencer registers by name.
namespace gcr {
inline constexpr int kSetReset = 0, kEnableSetReset = 1, kColourCompare = 2, kDataRotate = 3,
                     kReadMap = 4, kMode = 5, kMisc = 6, kColourDontCare = 7, kBitMask = 8;
}
inline constexpr int kSeqMapMask = 2;
inline constexpr int kSeqMemoryMode = 4;
namespace crtc {
inline constexpr int kCursorStart = 0x0A, kCursorEnd = 0x0B, kStartHigh = 0x0C, kStartLow = 0x0D,
                     kCursorHigh = 0x0E, kCursorLow = 0x0F;
}
namespace attr {
inline constexpr int kModeControl = 0x10, kOverscan = 0x11, kPlaneEnable = 0x12,
                     kColourSelect = 0x14;
}

// Modes (modes.cpp).
const VgaModeInfo* vga_find_mode(uint8_t mode);
void vga_set_mode(uint8_t mode, bool clear_memory);  // false if not a known mode
// The cursor of the active page into the CRT controller; a cursor shape
// (BIOS data area and CRT controller).
void vga_update_cursor();
void vga_set_cursor_shape(uint8_t start, uint8_t end);
// CRT controller start address / cursor location (words from the page start).
void vga_set_crtc_word(int high_index, uint16_t value);
uint16_t vga_crtc_word(int high_index);

// Input status register 1 (input_status.cpp).
uint8_t vga_input_status();

// The attribute path of a 4-bit colour (or 6-bit palette value) to a DAC index.
uint8_t vga_dac_index(uint8_t colour);
