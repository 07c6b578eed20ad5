// Display kinds and the video adapter: adapter detection, switching between
// text and the graphics modes, the BIOS text cursor, the vertical retrace and
// direct writes into the colour text screen (B800h).
#pragma once
#include <cstdint>

// Display kinds.
inline constexpr int16_t kDisplayUnknown = -1;
inline constexpr int16_t kDisplayText = 0;    // 80 x 25 text, BIOS mode 3 (7 on mono)
inline constexpr int16_t kDisplayCga = 1;     // 320 x 200, 4 colours, mode 4 (5 on CGA)
inline constexpr int16_t kDisplayEga = 2;     // 640 x 350, 16 colours, mode 10h
inline constexpr int16_t kDisplayVga16 = 3;   // 640 x 480, 16 colours, mode 12h
inline constexpr int16_t kDisplayVga256 = 4;  // 320 x 200, 256 colours, mode 13h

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

// Graphics geometry the planar modules read: the display kind the planar
// screens use, its visible rows (also the first off-screen row) and the bytes
// per row in each plane.
extern int16_t g_graphics_kind;  // 3
extern int16_t g_screen_height;  // 480
extern int16_t g_row_bytes;      // 80

void detect_adapters();
// 1 when the BIOS reports mode 7 active.
int16_t is_mono_text_mode();
// Blink off (bright backgrounds), text colour 12 made pure red.
void prepare_text_attributes();
// Programs the mode for the kind unless already current (kinds 2 and 3 reload
// the palette registers always). An unknown kind shows an error, waits for a
// key and ends in mode 10h with kind 2.
void set_display_kind(int16_t kind);
int16_t get_display_kind();
// Stores the kind without touching the hardware; returns it.
int16_t init_display_kind(int16_t kind);
// Clears the old screen, sets the kind and the mouse limits, pauses 200 ms;
// returns the previous kind.
int16_t change_display_kind(int16_t kind);
// Text mode 3 (7 on a monochrome adapter), blink off, colour 12 dark red.
void restore_text_mode();
// BIOS cursor on the active page; a position off the 25 x 80 screen hides it.
void set_text_cursor(uint8_t row, uint8_t column);
// Returns at the start of a vertical retrace.
void wait_retrace_start();

// Direct text-screen writes; cells run on into the following rows.
void text_fill_cells(uint8_t ch, uint8_t attr, uint8_t row, uint8_t column, uint16_t count);
void text_fill_chars(uint8_t ch, uint8_t row, uint8_t column, uint16_t count);
// One cell per character of the NUL-terminated string; returns its length.
int16_t text_write(const char* str, uint8_t attr, uint8_t row, uint8_t column);
// Blanks the screen with the attribute, bottom row first.
void text_clear(uint8_t attr);
// text_clear with attribute 7 (light grey on black).
void text_clear_default();
