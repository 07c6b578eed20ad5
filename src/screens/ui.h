// Pieces every showroom screen shares: the bottom bar with the screen's
// texts, and the bevelled panel.
#pragma once
#include <cstdint>

// Fills the bottom bar with the panel colour and runs "ui_setup" and the
// screen's own text.
void ui_setup(const char* text_name);
// A bevelled panel with outer corners (x, y) and (x + w, y + h), inclusive.
void draw_panel(int16_t x, int16_t y, int16_t w, int16_t h);

// Interface colours every 256-colour picture's palette keeps.
inline constexpr int kColourFrame = 241;
inline constexpr int kColourLight = 243;
inline constexpr int kColourTitle = 249;
inline constexpr int kColourPanel = 251;
inline constexpr int kColourDark = 254;
inline constexpr int kColourText = 255;
