// BIOS mode sets: the register values, palettes and BIOS data area contents
// of each supported mode.
#include <algorithm>

#include "platform/bios/data_area.h"
#include "platform/host/host.h"
#include "platform/vga/default_palettes.h"
#include "platform/vga/vga_state.h"

// Defined earlier in this file than the power-on initialiser at its end, so it is initialised
// before vga_reset runs.
VgaState g_vga;

namespace {

// 400-line modes (text, 200-line modes double-scanned) and 350-line modes
// run 449 lines a frame at 70 Hz; 480-line modes 525 lines at 60 Hz.
constexpr std::array<VgaModeInfo, 7> kModes = {{
    {0x03, VgaLayout::kText, false, 720, 400, 80, 25, 16, 0x1000, 449, 400, 412},
    {0x04, VgaLayout::kCga, false, 320, 200, 40, 25, 8, 0x4000, 449, 400, 412},
    {0x05, VgaLayout::kCga, false, 320, 200, 40, 25, 8, 0x4000, 449, 400, 412},
    {0x07, VgaLayout::kText, true, 720, 400, 80, 25, 16, 0x1000, 449, 400, 412},
    {0x10, VgaLayout::kPlanar, false, 640, 350, 80, 25, 14, 0x8000, 449, 350, 387},
    {0x12, VgaLayout::kPlanar, false, 640, 480, 80, 30, 16, 0xA000, 525, 480, 490},
    {0x13, VgaLayout::kLinear, false, 320, 200, 40, 25, 8, 0xFA00, 449, 400, 412},
}};

// default_dac_ega decodes these values. Entry 6 is 14h: bit 2 gives red 42 and bit 4 gives green
// 21, so the colour is 42, 21, 0.
constexpr std::array<uint8_t, 16> kEgaPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// default_dac_cga decodes these values, with bit 4 as intensity. Example: 13h is colour 3 with
// intensity, text colour 11.
constexpr std::array<uint8_t, 16> kCgaPalette = {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07,
                                                 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// default_dac_mono decodes these values: 08h gives grey 42, 10h gives 21 and 18h gives 63. So
// attribute 0 is black, 1-7 normal, 8 dim and 9-15 bright.
constexpr std::array<uint8_t, 16> kMonoPalette = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                                  0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};

// Starts from planar graphics defaults and overrides them per layout. Attribute, CRTC, DAC and
// latch state are all rebuilt below, so no register value from the previous mode survives.
void load_registers(const VgaModeInfo& m) {
    auto& g = g_vga;
    const bool graphics = m.layout != VgaLayout::kText;
    g.seq = {0x03, 0x01, 0x0F, 0x00, 0x06};
    g.gc = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
    g.misc_output = 0xE3;
    switch (m.layout) {
        case VgaLayout::kText:
            g.seq = {0x03, 0x00, 0x03, 0x00, 0x02};
            g.gc[gcr::kMode] = 0x10;
            g.gc[gcr::kMisc] = m.mono ? 0x0A : 0x0E;
            g.gc[gcr::kColourDontCare] = 0x00;
            g.misc_output = m.mono ? 0x66 : 0x67;
            break;
        case VgaLayout::kCga:
            g.seq = {0x03, 0x09, 0x03, 0x00, 0x02};
            g.gc[gcr::kMode] = 0x30;
            g.gc[gcr::kMisc] = 0x0F;
            g.gc[gcr::kColourDontCare] = 0x00;
            g.misc_output = 0x63;
            break;
        case VgaLayout::kPlanar:
            g.misc_output = m.height == 350 ? 0xA3 : 0xE3;
            break;
        case VgaLayout::kLinear:
            // Memory mode 0Eh sets bit 3, which chained() in frame_buffer.cpp tests to route
            // accesses to the linear buffer. The other layouts leave it clear.
            g.seq = {0x03, 0x01, 0x0F, 0x00, 0x0E};
            g.gc[gcr::kMode] = 0x40;
            g.misc_output = 0x63;
            break;
    }

    const std::array<uint8_t, 16>* palette = &kEgaPalette;
    uint8_t mode_control = graphics ? 0x01 : 0x0C;  // text: line graphics and blink on
    if (m.layout == VgaLayout::kCga) palette = &kCgaPalette;
    if (m.mono) {
        palette = &kMonoPalette;
        mode_control = 0x0E;
    }
    std::copy(palette->begin(), palette->end(), g.attr.begin());
    // Mode 13h replaces the copied palette with 0-15, so each pixel value reaches the DAC
    // unchanged.
    if (m.layout == VgaLayout::kLinear) {
        for (uint8_t i = 0; i < 16; ++i)
            g.attr[i] = i;
        mode_control = 0x41;
    }
    g.attr[attr::kModeControl] = mode_control;
    g.attr[attr::kOverscan] = 0x00;
    g.attr[attr::kPlaneEnable] = 0x0F;
    g.attr[0x13] = m.layout == VgaLayout::kText ? 0x08 : 0x00;
    g.attr[attr::kColourSelect] = 0x00;
    g.attr_index = 0x20;
    // The flip-flop starts in its index phase, so the next 3C0h write is taken as an index.
    g.attr_data_next = false;

    g.crtc.fill(0);
    // Maximum scan line is the character height minus one: 15 for a 16-line box.
    g.crtc[0x09] = static_cast<uint8_t>(m.char_height - 1);
    g.crtc[0x13] = 40;  // words per row
    g.crtc[0x14] = m.mono ? 0x0F : 0x1F;
    g.crtc_index = 0;

    // Each DAC default matches how its layout's attribute values are decoded: 256 direct colours,
    // CGA intensity in bit 4, or the monochrome and EGA 6-bit values.
    switch (m.layout) {
        case VgaLayout::kLinear:
            g.dac = default_dac_256();
            break;
        case VgaLayout::kCga:
            g.dac = default_dac_cga();
            break;
        default:
            g.dac = m.mono ? default_dac_mono() : default_dac_ega();
            break;
    }
    g.pel_mask = 0xFF;
    // Restarts the DAC port sequence and clears the latches, so a half-finished DAC access from
    // the old mode is dropped.
    g.dac_write_index = g.dac_write_step = 0;
    g.dac_read_index = g.dac_read_step = 0;
    g.dac_state = 0;
    g.latch = {};
}

void clear_memory(const VgaModeInfo& m) {
    auto& g = g_vga;
    for (auto& plane : g.planes)
        plane.fill(0);
    g.linear.fill(0);
    if (m.layout == VgaLayout::kText) {
        // Text modes fill all 32 KB, every page, with blank cells: a space with attribute 07h.
        for (size_t i = 0; i < g.text.size(); i += 2) {
            g.text[i] = 0x20;
            g.text[i + 1] = 0x07;
        }
    } else {
        g.text.fill(0);
    }
}

void load_bios_data(const VgaModeInfo& m, bool cleared) {
    bios_data_write(bda::kMode, m.mode);
    bios_data_write16(bda::kColumns, m.columns);
    bios_data_write16(bda::kPageSize, m.page_size);
    bios_data_write16(bda::kPageStart, 0);
    // Zeroes both bytes of the cursor position for all 8 pages.
    for (uint16_t i = 0; i < 16; ++i)
        bios_data_write(bda::kCursorPos + i, 0);
    bios_data_write(bda::kCursorStart, 0x06);
    bios_data_write(bda::kCursorEnd, 0x07);
    bios_data_write(bda::kActivePage, 0);
    bios_data_write16(bda::kCrtcBase, m.mono ? 0x3B4 : 0x3D4);
    uint8_t mode_control = 0x29;  // 80 columns, video on, blink
    // Modes 4 and 5 get their own mode control bytes; every other mode keeps 29h.
    if (m.mode == 0x04) mode_control = 0x2A;
    if (m.mode == 0x05) mode_control = 0x2E;
    bios_data_write(bda::kModeControl, mode_control);
    // 30h selects palette 1 with bit 4 set, in the layout that cga_palette in bios_video.cpp
    // reads.
    bios_data_write(bda::kCgaPalette, 0x30);
    bios_data_write(bda::kRowsMinus1, static_cast<uint8_t>(m.rows - 1));
    bios_data_write16(bda::kCharHeight, m.char_height);
    // 256 KB of video memory; bit 7 remembers that memory was kept.
    bios_data_write(bda::kVideoControl, static_cast<uint8_t>(0x60 | (cleared ? 0 : 0x80)));
    bios_data_write(bda::kSwitches, 0x09);
    bios_data_write(bda::kVgaFlags, 0x11);
    const uint16_t equipment = bios_data_read16(bda::kEquipment);
    // Bits 4-5 of the equipment word become 30h for monochrome or 20h for colour; all other bits
    // are kept.
    bios_data_write16(bda::kEquipment,
                      static_cast<uint16_t>((equipment & ~0x30) | (m.mono ? 0x30 : 0x20)));
}

}  // namespace

const VgaModeInfo* vga_find_mode(uint8_t mode) {
    // Linear search of the seven-entry table. The returned pointer refers to static data and never
    // dangles.
    for (const auto& m : kModes) {
        if (m.mode == mode) return &m;
    }
    return nullptr;
}

void vga_update_cursor() {
    const uint8_t page = bios_data_read(bda::kActivePage);
    const uint8_t col = bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page));
    const uint8_t row = bios_data_read(static_cast<uint16_t>(bda::kCursorPos + 2 * page + 1));
    const uint16_t columns = bios_data_read16(bda::kColumns);
    const uint16_t page_start = bios_data_read16(bda::kPageStart);
    // The CRTC cursor address counts cells from the start of memory. Example: text page 1 starts
    // at byte 1000h, word 800h, so row 2, column 5 gives 800h + 165.
    vga_set_crtc_word(crtc::kCursorHigh,
                      static_cast<uint16_t>(page_start / 2 + row * columns + col));
}

// Cursor shapes given for an 8-line character box (start and end below 8)
// are scaled to the 16- or 14-line box, as the VGA BIOS does unless told not
// to (BIOS data area 87h bit 0), so that 0607h stays a thin underline and
// 0407h the lower half of the cell.
void vga_set_cursor_shape(uint8_t start, uint8_t end) {
    bios_data_write(bda::kCursorStart, start);
    bios_data_write(bda::kCursorEnd, end);
    // Only the low byte of the stored character height is used.
    const auto height = static_cast<uint8_t>(bios_data_read16(bda::kCharHeight));
    uint8_t s = start & 0x1F;
    uint8_t e = end & 0x1F;
    const bool hidden = (start & 0x20) != 0;
    const bool emulate = (bios_data_read(bda::kVideoControl) & 0x01) == 0;
    if (emulate && !hidden && height > 8 && s < 8 && e < 8 && e >= s) {
        const auto last = static_cast<uint8_t>(height - 2);
        s = s == 0 ? 0 : static_cast<uint8_t>(last - (7 - s) * 2);
        e = e == 7 ? last : static_cast<uint8_t>(e * 2 + 1);
        // Keeps the start line from passing the end line.
        if (s > e) s = e;
    }
    // Bit 5 (cursor off) reaches the CRTC whether or not scaling ran. The data area keeps the raw
    // values that AH=03h returns.
    g_vga.crtc[crtc::kCursorStart] = static_cast<uint8_t>((start & 0x20) | s);
    g_vga.crtc[crtc::kCursorEnd] = e;
}

void vga_set_mode(uint8_t mode, bool clear) {
    const VgaModeInfo* m = vga_find_mode(mode);
    if (m == nullptr) return;  // the BIOS ignores modes it does not know
    g_vga.mode = mode;
    host_log_mode(mode);
    // info is set before load_registers. The cursor calls come after load_bios_data because they
    // read the character height, video control byte, active page and page start it writes.
    g_vga.info = m;
    load_registers(*m);
    // With clear false, the planes, linear buffer and text buffer keep their contents; only
    // registers and the data area change.
    if (clear) clear_memory(*m);
    load_bios_data(*m, clear);
    vga_set_cursor_shape(0x06, 0x07);
    vga_update_cursor();
}

void vga_set_crtc_word(int high_index, uint16_t value) {
    // The high byte goes to high_index and the low byte to the next index: 1234h stores 12h, then
    // 34h.
    g_vga.crtc[high_index] = static_cast<uint8_t>(value >> 8);
    g_vga.crtc[high_index + 1] = static_cast<uint8_t>(value);
}

uint16_t vga_crtc_word(int high_index) {
    return static_cast<uint16_t>((g_vga.crtc[high_index] << 8) | g_vga.crtc[high_index + 1]);
}

// Clears all video memory first. The mode 3 set below with clearing then refills the text buffer
// with blank cells.
void vga_reset() {
    // Field by field: the state is too large for a temporary on the stack.
    auto& g = g_vga;
    for (auto& plane : g.planes)
        plane.fill(0);
    g.linear.fill(0);
    g.text.fill(0);
    // ~0 differs from frame 0, so the first retrace seen presents a frame.
    g.presented_frame = ~0ULL;
    // Status values use only bits 0 and 3, so FFh never equals the first read and it is never
    // treated as a repeat.
    g.last_status = 0xFF;
    bios_data_clear();
    // Written before the mode set, which reads this word and keeps all but bits 4-5.
    bios_data_write16(bda::kEquipment, 0x0021);  // a diskette drive, 80x25 colour
    vga_set_mode(0x03, true);
}

uint8_t vga_mode() {
    // Returns the last mode accepted by vga_set_mode, without the keep-memory bit.
    return g_vga.mode;
}

namespace {
// The monitor is on from the start: power-on state before any program code.
[[maybe_unused]] const bool g_powered_on = (vga_reset(), true);
}  // namespace
