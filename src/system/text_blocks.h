// Rectangles of the 80 x 25 text screen: saved into and restored from a text
// block, filled, recoloured and framed. Cells outside the screen are left
// alone (and saved as blanks).
//
// A text block is two bytes (width, height in cells), then width x height
// cells of two bytes (character, attribute), row by row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

constexpr std::size_t text_block_size(int width, int height) {
    return 2 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2;
}

// False (nothing copied) when the buffer is smaller than text_block_size or
// the size does not fit in a block (more than 255 cells either way).
bool save_text_box(int column, int row, int width, int height, std::span<uint8_t> buffer);
// Copies the block's cells back at (column, row); a width or height larger
// than the block's own is cut to it. False when the buffer is no block.
bool restore_text_box(int column, int row, int width, int height, std::span<const uint8_t> buffer);
// Every cell := (character, attribute).
void fill_text_box(int column, int row, int width, int height, uint8_t character,
                   uint8_t attribute);
// Every cell's attribute := attribute; the characters stay.
void set_text_box_attr(int column, int row, int width, int height, uint8_t attribute);
// A single-line frame on the outer cells, in the attribute (code page 437
// box characters; the inside is left alone).
void frame_text_box(int column, int row, int width, int height, uint8_t attribute);
