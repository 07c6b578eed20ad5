// The video adapter: detection at start-up and the BIOS calls the display
// layer programs it with.
#pragma once
#include <cstdint>

// Subsystem codes of the adapter record.
inline constexpr uint8_t kAdapterNone = 0;
inline constexpr uint8_t kAdapterMda = 1;
inline constexpr uint8_t kAdapterCga = 2;
inline constexpr uint8_t kAdapterEga = 3;
inline constexpr uint8_t kAdapterMcga = 4;
inline constexpr uint8_t kAdapterVga = 5;
inline constexpr uint8_t kAdapterHercules = 0x80;
// Display codes of the adapter record.
inline constexpr uint8_t kMonitorNone = 0;
inline constexpr uint8_t kMonitorMono = 1;
inline constexpr uint8_t kMonitorCga = 2;
inline constexpr uint8_t kMonitorEga = 3;
inline constexpr uint8_t kMonitorAnalogMono = 4;
inline constexpr uint8_t kMonitorAnalogColour = 5;

struct AdapterRecord {
    uint8_t primary_subsystem = 0;    // the adapter in use
    uint8_t secondary_subsystem = 0;  // a second adapter, 0 if none
    uint8_t primary_display = 0;
    uint8_t secondary_display = 0;
};
// Written by detect_adapters, read for the rest of the run.
extern AdapterRecord g_adapters;

void detect_adapters();
// Back to the start of a run: nothing detected yet.
void adapters_reset();
// 1 when the BIOS reports mode 7 active.
int16_t is_mono_text_mode();
// Blink off (bright backgrounds), text colour 12 made pure red.
void prepare_text_attributes();

// BIOS video mode set (interrupt 10h, AH = 0): clears video memory.
void bios_set_mode(uint8_t mode);
// BIOS current video mode (interrupt 10h, AH = 0Fh).
uint8_t bios_get_mode();
// One DAC register (interrupt 10h, AX = 1010h); levels 0-63.
void set_dac_register(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// Attribute bit 7 selects bright backgrounds instead of blinking (AX = 1003h).
void select_bright_backgrounds();
// CGA: blink bit (and the two above it) cleared in the mode-control byte.
void cga_blink_off();
// True when the primary adapter is an EGA, MCGA or VGA.
bool adapter_has_attribute_controller();
