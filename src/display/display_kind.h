// Display kinds: which of the program's screens the video hardware shows.
// A leaf the input layer reads (the pointer's coordinates follow the kind);
// the display layer switches kinds (display/display_modes.h).
#pragma once
#include <cstdint>

inline constexpr int16_t kDisplayUnknown = -1;
inline constexpr int16_t kDisplayText = 0;    // 80 x 25 text, BIOS mode 3 (7 on mono)
inline constexpr int16_t kDisplayCga = 1;     // 320 x 200, 4 colours, mode 4 (5 on CGA)
inline constexpr int16_t kDisplayEga = 2;     // 640 x 350, 16 colours, mode 10h
inline constexpr int16_t kDisplayVga16 = 3;   // 640 x 480, 16 colours, mode 12h
inline constexpr int16_t kDisplayVga256 = 4;  // 320 x 200, 256 colours, mode 13h

int16_t get_display_kind();
// Stores the kind without touching the hardware; returns it.
int16_t init_display_kind(int16_t kind);
