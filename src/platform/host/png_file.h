// PNG pictures of the screen (headless snapshots, window screenshots).
#pragma once
#include <cstdint>
#include <string>

// Write 0x00RRGGBB pixels as an 8-bit RGB PNG. False with `error` set.
bool png_write_rgb(const std::string& path, const uint32_t* pixels, int width, int height,
                   std::string& error);
// Render the current screen at native resolution (the mouse pointer is not
// drawn) and write it. False with `error` set.
bool png_write_screen(const std::string& path, std::string& error);
