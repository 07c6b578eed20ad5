// The text screen's cells are read and written directly. On a colour
// adapter (segment B800h) every cell access waits for the end and then the
// start of a horizontal retrace, so that a CGA card shows no snow; the
// monochrome screen (B000h) needs no wait.
#include "system/text_blocks.h"

#include "display/adapters.h"
#include "platform/memory/memory.h"
#include "platform/ports/ports.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
// Bit 0 of this status port is set while the display is not drawing, which covers the horizontal
// retrace.
constexpr uint16_t kInputStatusPort = 0x3DA;

constexpr uint8_t kTopLeft = 218;
constexpr uint8_t kHorizontal = 196;
constexpr uint8_t kTopRight = 191;
constexpr uint8_t kVertical = 179;
constexpr uint8_t kBottomLeft = 192;
constexpr uint8_t kBottomRight = 217;

struct Cell {
    uint8_t character;
    uint8_t attribute;
};

uint16_t text_segment() {
    // BIOS mode 7 is the monochrome text mode; every other mode is taken to use the colour
    // segment.
    return bios_get_mode() == 0x07 ? 0xB000 : 0xB800;
}

void wait_horizontal_retrace(uint16_t segment) {
    if (segment != 0xB800) return;
    // Waiting for bit 0 to clear first means the access starts at the beginning of a retrace, not
    // near its end, so the whole interval is left for it.
    while ((port_in(kInputStatusPort) & 0x01) != 0) {
    }
    while ((port_in(kInputStatusPort) & 0x01) == 0) {
    }
}

bool on_screen(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

uint16_t cell_offset(int column, int row) {
    // Two bytes per cell, 160 per row: column 5, row 2 is at 2 * 160 + 5 * 2 = 330.
    return static_cast<uint16_t>(row * kColumns * 2 + column * 2);
}

Cell read_cell(int column, int row) {
    // Off-screen cells read as a blank with attribute 07h, grey on black.
    if (!on_screen(column, row)) return {' ', 0x07};
    const uint16_t segment = text_segment();
    const uint16_t at = cell_offset(column, row);
    wait_horizontal_retrace(segment);
    return {mem_read8(segment, at), mem_read8(segment, static_cast<uint16_t>(at + 1))};
}

void write_cell(int column, int row, Cell cell) {
    if (!on_screen(column, row)) return;
    const uint16_t segment = text_segment();
    const uint16_t at = cell_offset(column, row);
    wait_horizontal_retrace(segment);
    mem_write8(segment, at, cell.character);
    mem_write8(segment, static_cast<uint16_t>(at + 1), cell.attribute);
}

void write_attribute(int column, int row, uint8_t attribute) {
    if (!on_screen(column, row)) return;
    const uint16_t segment = text_segment();
    wait_horizontal_retrace(segment);
    mem_write8(segment, static_cast<uint16_t>(cell_offset(column, row) + 1), attribute);
}

}  // namespace

bool save_text_box(int column, int row, int width, int height, std::span<uint8_t> buffer) {
    // Width and height are each stored in a single header byte, which limits them to 255.
    if (width < 0 || height < 0 || width > 255 || height > 255) return false;
    if (buffer.size() < text_block_size(width, height)) return false;
    buffer[0] = static_cast<uint8_t>(width);
    buffer[1] = static_cast<uint8_t>(height);
    std::size_t at = 2;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const Cell cell = read_cell(column + c, row + r);
            buffer[at++] = cell.character;
            buffer[at++] = cell.attribute;
        }
    }
    return true;
}

bool restore_text_box(int column, int row, int width, int height, std::span<const uint8_t> buffer) {
    if (buffer.size() < 2) return false;
    const int block_width = buffer[0];
    const int block_height = buffer[1];
    // The size given by the block's own header is checked, so a cut-short buffer is refused before
    // any cell is written.
    if (buffer.size() < text_block_size(block_width, block_height)) return false;
    const int w = width < block_width ? width : block_width;
    const int h = height < block_height ? height : block_height;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            // Cells are indexed by the stored block_width, not the clipped w, so each row starts
            // at the right place. For example, with a 38-wide block, row 1 starts at 2 + 38 * 2 =
            // 78 whatever width is restored.
            const std::size_t at = 2 + (static_cast<std::size_t>(r) * block_width + c) * 2;
            write_cell(column + c, row + r, {buffer[at], buffer[at + 1]});
        }
    }
    return true;
}

void fill_text_box(int column, int row, int width, int height, uint8_t character,
                   uint8_t attribute) {
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            write_cell(column + c, row + r, {character, attribute});
    }
}

void set_text_box_attr(int column, int row, int width, int height, uint8_t attribute) {
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c)
            write_attribute(column + c, row + r, attribute);
    }
}

void frame_text_box(int column, int row, int width, int height, uint8_t attribute) {
    // Smaller boxes have no room for distinct corners. With width 2 the horizontal loop runs zero
    // times and only the corners and sides are drawn.
    if (width < 2 || height < 2) return;
    const int right = column + width - 1;
    const int bottom = row + height - 1;
    write_cell(column, row, {kTopLeft, attribute});
    write_cell(right, row, {kTopRight, attribute});
    write_cell(column, bottom, {kBottomLeft, attribute});
    write_cell(right, bottom, {kBottomRight, attribute});
    // The corners are drawn first, so the edge loops run strictly between them.
    for (int c = column + 1; c < right; ++c) {
        write_cell(c, row, {kHorizontal, attribute});
        write_cell(c, bottom, {kHorizontal, attribute});
    }
    for (int r = row + 1; r < bottom; ++r) {
        write_cell(column, r, {kVertical, attribute});
        write_cell(right, r, {kVertical, attribute});
    }
}
