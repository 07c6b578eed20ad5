// The software VGA: BIOS video services, the register file behind the I/O
// ports, the four 64 KiB planes with their latches, the linear 256-colour
// buffer, the colour text buffer and the DAC.
//
// The program reaches it the way a DOS program reaches the hardware:
// bios_video() for interrupt 10h, port_in()/port_out() (platform/ports) for
// the registers and mem_read8()/mem_write8() (platform/memory) for the frame
// buffers at A000h and B800h. The accessors at the end are for backends and
// tests: they read state without side effects (no latch loads).
#pragma once
#include <cstdint>
#include <span>

#include "platform/bios/regs.h"

// Interrupt 10h. Supported: AH=00h set mode (3, 4, 5, 7, 10h, 12h, 13h; bit 7
// of AL keeps video memory), 01h cursor shape, 02h/03h cursor position,
// 05h active page, 08h read character/attribute, 09h/0Ah write character,
// 0Bh CGA background/palette, 0Eh teletype, 0Fh get mode, 10h palette
// (AL 00h, 01h, 02h, 03h, 07h, 08h, 09h, 10h, 12h, 15h, 17h), 11h/12h (BL=10h
// EGA information), 1Ah (AL=00h display combination). Unknown calls leave the
// registers alone, as absent BIOS functions do.
void bios_video(Regs& r);

// Register file (called by the port dispatcher).
uint8_t vga_port_in(uint16_t port);
void vga_port_out(uint16_t port, uint8_t value);

// Frame-buffer window A000:0000-FFFF through the graphics controller
// (latches, write modes 0-2, read modes 0-1, map mask) in planar modes, or
// the linear buffer in mode 13h.
uint8_t vga_mem_read(uint16_t offset);
void vga_mem_write(uint16_t offset, uint8_t value);
// Text buffer window B800:0000-7FFF (and B000h in mode 7).
uint8_t vga_text_read(uint16_t offset);
void vga_text_write(uint16_t offset, uint8_t value);

// Reset to power-on state: mode 3, cleared memory, default palettes.
void vga_reset();

// --- state for backends and tests (no side effects) ---
uint8_t vga_mode();                              // current BIOS mode number
std::span<uint8_t, 65536> vga_plane(int plane);  // planes 0-3
std::span<uint8_t, 64000> vga_linear();          // mode 13h pixels
std::span<uint8_t, 4000> vga_text_cells();       // 80x25 char, attr pairs
struct DacEntry {
    uint8_t r, g, b;  // 6-bit levels 0-63
};
DacEntry vga_dac(int index);
uint8_t vga_palette_register(int index);  // 0-15 attribute palette, 16 overscan
uint8_t vga_gc_register(int index);       // graphics controller 0-8
uint8_t vga_map_mask();
uint8_t vga_latch(int plane);
void vga_cursor(int& row, int& col, int& start_line, int& end_line);

// Render what the monitor shows at native resolution (320x200, 640x350,
// 640x480; text 720x400; CGA 320x200) as 0x00RRGGBB pixels, levels widened
// as level*255/63. Returns false if the buffer is too small.
struct VgaFrame {
    int width = 0;
    int height = 0;
};
VgaFrame vga_frame_size();
bool vga_render(std::span<uint32_t> out, VgaFrame& frame);
