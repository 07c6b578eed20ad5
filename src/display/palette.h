// Palette records and loading them into the hardware: 16 colours for the
// planar display (DAC registers 0-15 on a VGA, EGA colour codes in the
// palette registers on an EGA) and 256 DAC registers for the 256-colour one.
#pragma once
#include <array>
#include <cstdint>
#include <span>

// One entry: DAC levels 0-63; only the low byte of each value is loaded.
struct PaletteEntry {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};
using Palette16 = std::array<PaletteEntry, 16>;
using Palette256 = std::array<PaletteEntry, 256>;

// The band of a 256-colour palette that a colour mix replaces (the body of
// the vehicle in the paint shop pictures).
inline constexpr int kBandFirst = 160;
inline constexpr int kBandSize = 68;

// Load a 16-colour record: stages every entry, then flushes all 16.
void palette_apply(const Palette16& record);
// One entry into the 16-colour staging buffer (VGA: levels; EGA: colour code;
// other adapters: nothing). Indexes outside 0-15 are ignored.
void palette_stage(int16_t index, uint8_t red, uint8_t green, uint8_t blue);
// Loads the staging buffer (VGA: DAC registers first..first+count-1; EGA: the
// 16 palette registers and the overscan register) after a retrace starts.
void palette_flush(int16_t first, int16_t count);
// Empties the staging buffers, as at the start of a run.
void palette_reset();
// Six-bit EGA colour code of a level triple; range is 64 (levels 0-63) or
// 256 (levels 0-255); any other range gives 0.
uint8_t ega_colour_code(int16_t red, int16_t green, int16_t blue, int16_t range);

// Load all 256 DAC registers through ports 3C6h/3C8h/3C9h.
void palette256_apply(const Palette256& record);
// destination[160 + k] := source[k] for k = 0..67.
void palette_copy_band(std::span<const PaletteEntry, kBandSize> source, Palette256& destination);
