// The mouse pointer drawn over a copy of the presented frame (never into
// video memory): an arrow with a black outline and a white body.
#pragma once
#include <cstdint>
#include <span>

// Draw the arrow with its tip at (x, y) of a width x height frame of
// 0x00RRGGBB pixels; parts outside the frame are clipped.
void draw_pointer(std::span<uint32_t> frame, int width, int height, int x, int y);
