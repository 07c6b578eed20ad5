// The critical-error box: a template of nine lines of 28 characters, two of
// them rewritten for every error, shown where the screen is:
//   - planar graphics (640 x 480 or 640 x 350): over colour 12 from x 184,
//     y 98, the characters drawn by the BIOS in colour 15 by XOR on the
//     8 x 16 character rows 7-15, columns 23-50. The area captured covers
//     every row the characters reach (y 98-255), so the box's bottom edge is
//     put back too;
//   - the 256-colour screen: the same box on the 8 x 8 character grid, rows
//     8-16 and columns 6-33, in the palette entries nearest light red and
//     white, with the 224 x 72 pixels under it kept aside and put back;
//   - text: white on light red (attribute CFh) on rows 7-15, columns 24-51,
//     the cells kept aside and put back.
// Nothing is allocated while an error is handled: the capture clip is made at
// installation, the other areas are kept in static memory. Should the clip
// not have been made, the planar area is kept in video memory's off-screen
// rows instead.
#include "system/critical_error.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/planar.h"
#include "display/text_screen.h"
#include "input/keys.h"
#include "pictures/clip.h"
#include "pictures/clip_show.h"
#include "platform/bios/regs.h"
#include "platform/dos/devices.h"
#include "platform/dos/vectors.h"
#include "platform/memory/memory.h"
#include "platform/ports/ports.h"
#include "platform/vga/vga.h"
#include "system/printer_output.h"
#include "system/text_blocks.h"

namespace {

constexpr int kLineCount = 9;
constexpr int kLineWidth = 28;
constexpr int kFieldWidth = 22;

using BoxLine = std::array<char, kLineWidth + 1>;
std::array<BoxLine, kLineCount> g_box;

constexpr std::array<const char*, 13> kErrorNames = {
    "Write protect error", "Bad unit error",     "Not ready error",    "Bad command error",
    "Data check error",    "Command form error", "Data seek error",    "Unknown medium type",
    "Sector not found",    "Out of paper error", "Data write failure", "Data read failure",
    "General failure",
};
constexpr int kInvalidDiskChange = 15;

// Planar graphics.
constexpr int kClipX = 184;
constexpr int kClipY = 98;
constexpr int kClipWidth = 224;
// Down to y 255, the last pixel row of character row 15 (the box's line 8).
constexpr int kClipHeight = 158;
constexpr int kFillWidth = 223;
constexpr int kFillHeight = 140;
constexpr uint8_t kBoxColour = 12;
constexpr uint8_t kLetterColour = 0x8F;  // colour 15 by XOR
constexpr int kFirstRow = 7;
constexpr int kGraphicsColumn = 23;
// Where the area goes when there is no clip: the last off-screen rows.
constexpr int kSpareRow = 819 - kClipHeight;
Clip* g_box_clip = nullptr;

// The 256-colour screen.
constexpr int kLinearColumn = 6;
constexpr int kLinearRow = 8;
constexpr int kLinearX = kLinearColumn * 8;
constexpr int kLinearY = kLinearRow * 8;
constexpr int kLinearWidth = kLineWidth * 8;
constexpr int kLinearHeight = kLineCount * 8;
std::array<uint8_t, kLinearWidth * kLinearHeight> g_linear_saved;

// Text.
constexpr int kTextColumn = 24;
constexpr uint8_t kTextAttribute = 0xCF;
std::array<uint8_t, text_block_size(kLineWidth, kLineCount)> g_text_saved;

void set_line(int line, const char* text) {
    std::snprintf(g_box[static_cast<size_t>(line)].data(), kLineWidth + 1, "%s", text);
}

// " \333 " + the text, cut or padded to 22 characters + " \333 ".
void set_field_line(int line, const char* text) {
    std::snprintf(g_box[static_cast<size_t>(line)].data(), kLineWidth + 1, " \333 %-*.*s \333 ",
                  kFieldWidth, kFieldWidth, text);
}

// " " 219, 24 times the edge character, 219 " ".
void set_edge_line(int line, char edge) {
    BoxLine& l = g_box[static_cast<size_t>(line)];
    l.fill('\0');
    l[0] = ' ';
    l[1] = '\333';
    std::memset(&l[2], edge, kLineWidth - 4);
    l[kLineWidth - 2] = '\333';
    l[kLineWidth - 1] = ' ';
}

void build_template() {
    set_line(0, "                            ");
    set_edge_line(1, '\337');  // upper half blocks
    set_field_line(4, "");
    set_line(5, " \333 Press SPACEBAR to try  \333 ");
    set_line(6, " \333 again, or ESC to stop. \333 ");
    set_edge_line(7, '\334');  // lower half blocks
    set_line(8, "                            ");
}

void set_error_name(int code) {
    char name[kFieldWidth + 1];
    if (code >= 0 && code < static_cast<int>(kErrorNames.size())) {
        std::snprintf(name, sizeof name, "%s", kErrorNames[static_cast<size_t>(code)]);
    } else if (code == kInvalidDiskChange) {
        std::snprintf(name, sizeof name, "Invalid disk change");
    } else {
        std::snprintf(name, sizeof name, "Unknown error code %d", code);
    }
    set_field_line(2, name);
}

// The device's name: the 8 bytes at offset 10 of its header, trailing
// spaces removed.
void set_device_place(uint16_t segment, uint16_t offset) {
    char device[9] = {};
    for (int i = 0; i < 8; ++i) {
        device[i] = static_cast<char>(
            mem_read8(segment, static_cast<uint16_t>(offset + kDosDeviceNameOffset + i)));
    }
    for (int i = 7; i >= 0 && (device[i] == ' ' || device[i] == '\0'); --i)
        device[i] = '\0';
    char place[kFieldWidth + 1];
    std::snprintf(place, sizeof place, "using device %s:", device);
    set_field_line(3, place);
}

void set_disk_place(uint16_t ax) {
    char place[kFieldWidth + 1];
    std::snprintf(place, sizeof place, "while %s drive %c:", (ax & 0x0100) ? "writing" : "reading",
                  static_cast<char>('A' + (ax & 0xFF)));
    set_field_line(3, place);
}

// ----- where the box is drawn -----

enum class Screen { Text, Planar, Linear, Other };

Screen current_screen() {
    switch (bios_get_mode()) {
        case 0x03:
        case 0x07:
            return Screen::Text;
        case 0x10:
        case 0x12:
            return Screen::Planar;
        case 0x13:
            return Screen::Linear;
        default:
            return Screen::Other;
    }
}

void bios_teletype(uint8_t ch, uint8_t colour) {
    Regs r;
    r.ax = static_cast<uint16_t>(0x0E00 | ch);
    r.bx = colour;
    bios_video(r);
}

// Draws every character of the nine lines from (row, column) on.
void draw_lines(int row, int column, uint8_t colour) {
    for (int line = 0; line < kLineCount; ++line) {
        for (int pos = 0; pos < kLineWidth; ++pos) {
            set_text_cursor(static_cast<uint8_t>(row + line), static_cast<uint8_t>(column + pos));
            bios_teletype(
                static_cast<uint8_t>(g_box[static_cast<size_t>(line)][static_cast<size_t>(pos)]),
                colour);
        }
    }
}

struct Cursor {
    uint8_t row;
    uint8_t column;
};

Cursor read_cursor() {
    Regs r;
    r.ax = 0x0300;
    r.bx = 0;
    bios_video(r);
    return {r.dh(), r.dl()};
}

void show_planar() {
    if (g_box_clip != nullptr) {
        clip_capture(kClipX, kClipY, g_box_clip);
    } else {
        copy_rect(kClipX, kSpareRow, kClipX, kClipY, kClipWidth, kClipHeight);
        gc_reset();
    }
    fill_rect(kClipX, kClipY, kFillWidth, kFillHeight, kBoxColour);
    draw_lines(kFirstRow, kGraphicsColumn, kLetterColour);
}

void hide_planar() {
    if (g_box_clip != nullptr) {
        // Shown where it was taken, without touching the display mode.
        clip_show(kClipX, kClipY, g_box_clip);
    } else {
        copy_rect(kClipX, kClipY, kClipX, kSpareRow, kClipWidth, kClipHeight);
    }
    gc_reset();
}

uint16_t linear_offset(int x, int y) {
    return static_cast<uint16_t>(y * 320 + x);
}

// The DAC entry up to `last` nearest a colour (levels 0-63), other than the
// one to avoid.
uint8_t nearest_dac_entry(int red, int green, int blue, int first, int last, int avoid) {
    int best = first;
    long best_distance = -1;
    port_out(0x3C7, 0);
    for (int i = 0; i <= last; ++i) {
        const int r = port_in(0x3C9);
        const int g = port_in(0x3C9);
        const int b = port_in(0x3C9);
        if (i < first || i == avoid) continue;
        const long d =
            long{r - red} * (r - red) + long{g - green} * (g - green) + long{b - blue} * (b - blue);
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

void show_linear() {
    for (int y = 0; y < kLinearHeight; ++y) {
        for (int x = 0; x < kLinearWidth; ++x) {
            g_linear_saved[static_cast<size_t>(y * kLinearWidth + x)] =
                mem_read8(0xA000, linear_offset(kLinearX + x, kLinearY + y));
        }
    }
    const uint8_t box = nearest_dac_entry(63, 21, 21, 0, 255, -1);
    // The BIOS draws each letter in a black 8 x 8 cell, which then takes the
    // box colour: the letters need an entry other than 0 and the box's, and
    // below 128 (bit 7 would ask for XOR).
    const uint8_t letters = nearest_dac_entry(63, 63, 63, 1, 127, box);
    for (int y = 0; y < kLinearHeight; ++y) {
        for (int x = 0; x < kLinearWidth; ++x)
            mem_write8(0xA000, linear_offset(kLinearX + x, kLinearY + y), box);
    }
    draw_lines(kLinearRow, kLinearColumn, letters);
    if (box != 0) {
        recolour256(kLinearX, kLinearY, kLinearX + kLinearWidth - 1, kLinearY + kLinearHeight - 1,
                    0, box);
    }
}

void hide_linear() {
    for (int y = 0; y < kLinearHeight; ++y) {
        for (int x = 0; x < kLinearWidth; ++x) {
            mem_write8(0xA000, linear_offset(kLinearX + x, kLinearY + y),
                       g_linear_saved[static_cast<size_t>(y * kLinearWidth + x)]);
        }
    }
}

void show_text() {
    save_text_box(kTextColumn, kFirstRow, kLineWidth, kLineCount, g_text_saved);
    for (int line = 0; line < kLineCount; ++line) {
        text_write(g_box[static_cast<size_t>(line)].data(), kTextAttribute,
                   static_cast<uint8_t>(kFirstRow + line), kTextColumn);
    }
}

void hide_text() {
    restore_text_box(kTextColumn, kFirstRow, kLineWidth, kLineCount, g_text_saved);
}

// Space or Esc; other keys leave the box up.
bool wait_retry() {
    flush_keys();
    for (;;) {
        const uint16_t k = read_key();
        if (k == kKeySpace) return true;
        if (k == kKeyEsc) return false;
    }
}

}  // namespace

void install_error_handlers() {
    if (g_box_clip == nullptr)
        g_box_clip = clip_new(kDisplayVga16, kClipX, kClipY, kClipWidth, kClipHeight);
    dos_set_break_handler(break_handler);
    dos_set_critical_error_handler(crit_error_handler);
}

void remove_error_handlers() {
    dos_set_break_handler(nullptr);
    dos_set_critical_error_handler(nullptr);
    clip_free(g_box_clip);
    g_box_clip = nullptr;
}

int break_handler() {
    return 1;
}

int crit_error_handler(int code, uint16_t ax, uint16_t segment, uint16_t offset) {
    const bool device = (ax & 0x8000) != 0;
    if (device && g_printer_error == -1) {
        // The printer's readiness test: recorded, not shown.
        g_printer_error = static_cast<int16_t>(ax ^ 0x00FF);
        return 0;
    }
    build_template();
    set_error_name(code & 0xFF);
    if (device) {
        set_device_place(segment, offset);
    } else {
        set_disk_place(ax);
    }

    const Screen screen = current_screen();
    const Cursor cursor = read_cursor();
    switch (screen) {
        case Screen::Text:
            show_text();
            break;
        case Screen::Planar:
            show_planar();
            break;
        case Screen::Linear:
            show_linear();
            break;
        case Screen::Other:
            break;
    }
    set_text_cursor(cursor.row, cursor.column);

    const bool retry = wait_retry();

    switch (screen) {
        case Screen::Text:
            hide_text();
            break;
        case Screen::Planar:
            hide_planar();
            break;
        case Screen::Linear:
            hide_linear();
            break;
        case Screen::Other:
            break;
    }
    if (retry) return 1;
    if (device) g_printer_error = 1;
    return 0;
}
