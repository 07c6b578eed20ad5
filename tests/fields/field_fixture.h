// The software PC set up for fields: a readable fixed-pitch field font (the
// VGA's own 8 x 16 characters written as a .SET file), the display kind of
// the test, the mouse, and readers of what a field shows on the screen.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "display/planar_support.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/pc_fixture.h"
#include "input/pointer.h"
#include "platform/vga/font.h"
#include "text/font.h"
#include "text/render_planar.h"
#include "text/text_draw.h"

namespace field_test {

using planar_test::pixel;  // colour of a pixel of the planar screen

inline constexpr int kGlyphHeight = 16;
inline constexpr int kCell = 9;  // cell width 8 and the field gap of 1
inline constexpr uint16_t kInk = 15;
inline constexpr uint16_t kPaper = 1;
inline const Heard kRefusal{100, 50000};

// Characters 32-126 of the VGA font as a .SET file.
inline std::vector<uint8_t> bios_font_file() {
    constexpr int first = 32;
    constexpr int count = 95;
    constexpr size_t kHeader = 62;
    constexpr size_t kWidths = kHeader + 2 * count;
    constexpr size_t kBitmaps = kWidths + count;
    std::vector<uint8_t> b(kBitmaps + size_t{count} * kGlyphHeight, 0);
    b[0] = 0x10;
    b[16] = count;
    b[17] = first - 32;
    b[19] = 8;             // cell width
    b[20] = kGlyphHeight;  // height
    b[21] = 1;             // bytes per row
    b[22] = 8;             // space width
    b[23] = 3;             // character gap (fields set it to 1)
    b[24] = 2;             // line gap
    for (size_t g = 0; g < count; ++g) {
        b[kWidths + g] = 8;
        for (size_t r = 0; r < kGlyphHeight; ++r)
            b[kBitmaps + g * kGlyphHeight + r] = kFont8x16[(first + g) * 16 + r];
    }
    return b;
}

// A field with the usual defaults: every link NAV_AUTO, text types take any
// character, numbers only digits.
inline Field make_field(int16_t width, int16_t x, int16_t y, uint16_t type, void* value,
                        uint16_t decimals = 0, uint16_t flags = 0) {
    Field f{};
    f.width = width;
    f.x = x;
    f.y = y;
    f.any_char = (type == FT_TEXT || type == FT_CENTRED) ? 1 : 0;
    f.ink = kInk;
    f.paper = kPaper;
    f.type = type;
    f.decimals = decimals;
    f.font = 0;
    f.value = value;
    f.right = f.left = f.up = f.down = f.tab = f.back_tab = f.enter = NAV_AUTO;
    f.flags = flags;
    return f;
}

inline Field end_of_set() {
    Field f{};
    f.width = kFieldSetEnd;
    return f;
}

// The character drawn in colour `ink` in the graphics cell whose glyph
// starts at (gx, y): '\0' for an empty cell, '?' for ink no glyph matches.
inline char glyph_at(int gx, int y, int ink) {
    uint8_t rows[kGlyphHeight];
    bool empty = true;
    for (int r = 0; r < kGlyphHeight; ++r) {
        rows[r] = 0;
        for (int b = 0; b < 8; ++b)
            if (pixel(gx + b, y + r) == ink) rows[r] |= static_cast<uint8_t>(0x80 >> b);
        empty = empty && rows[r] == 0;
    }
    if (empty) return '\0';
    for (int c = 33; c < 127; ++c) {
        bool same = true;
        for (int r = 0; r < kGlyphHeight && same; ++r)
            same = kFont8x16[c * 16 + r] == rows[r];
        if (same) return static_cast<char>(c);
    }
    return '?';
}

// What the field shows in graphics, cell by cell, with characters in `ink`:
// empty cells as blanks, trailing blanks dropped.
inline std::string shown_graphics(const Field& f, int ink) {
    std::string s;
    for (int p = 0; p < f.width; ++p) {
        const char c = glyph_at(f.x + p * kCell + 1, f.y, ink);
        s.push_back(c == '\0' ? ' ' : c);
    }
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// What the field shows in the text kind (NUL cells as blanks, trailing
// blanks dropped); every cell must carry `attr`.
inline std::string shown_text(const Field& f, int attr) {
    std::string s;
    const auto cells = vga_text_cells();
    for (int p = 0; p < f.width; ++p) {
        const std::size_t at = (static_cast<std::size_t>(f.y) * 80 + f.x + p) * 2;
        EXPECT_EQ(cells[at + 1], attr) << "cell " << p;
        s.push_back(cells[at] == 0 ? ' ' : static_cast<char>(cells[at]));
    }
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

inline std::string shown(const Field& f, int colour) {
    return get_display_kind() == kDisplayText ? shown_text(f, colour) : shown_graphics(f, colour);
}

// The column of the field cursor: the BIOS cursor in the text kind, the
// field cursor cell in graphics.
inline int cursor_column(const Field& f) {
    if (get_display_kind() == kDisplayText) {
        int row = 0, col = 0, start = 0, end = 0;
        vga_cursor(row, col, start, end);
        EXPECT_EQ(row, f.y);
        return col - f.x;
    }
    const FieldCursor c = field_cursor();
    EXPECT_EQ(c.y, f.y);
    return (c.x - 1 - f.x) / kCell;
}

inline int refusals() {
    int n = 0;
    for (const Heard& h : heard_tones())
        n += h == kRefusal ? 1 : 0;
    return n;
}

struct Png {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
};

inline bool read_png(const std::string& path, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// The PC with the field font registered as handle 0 and the editor's state
// at its start values; the test picks the display kind.
class FieldTest : public PcTest {
  protected:
    void SetUp() override {
        PcTest::SetUp();
        g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
        font_table_clear();
        std::ofstream("FIELD16.SET", std::ios::binary)
            .write(reinterpret_cast<const char*>(bios_font_file().data()),
                   static_cast<std::streamsize>(bios_font_file().size()));
        ASSERT_EQ(REGISTER_FNT("FIELD16.SET"), 0);
        insert_mode = 1;
        hot_keys_end_edit = 1;
        clicked_field = -1;
        clicked_column = -1;
    }
    void TearDown() override {
        font_table_clear();
        PcTest::TearDown();
    }
    // Kind 3 with the planar glyph renderer, or kind 0; the mouse started
    // for the kind's coordinates.
    static void use_kind(int16_t kind) {
        set_display_kind(kind);
        if (kind != kDisplayText) {
            install_text_planar();
            text_reset();
        }
        ASSERT_EQ(start_mouse(), 1);
    }
};

}  // namespace field_test
