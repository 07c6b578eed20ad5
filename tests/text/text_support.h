// Helpers of the text tests: small synthetic .SET fonts and resource files
// written into the working directory, and readers of the software VGA's
// frame buffers.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios/regs.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"
#include "support/files.h"
#include "support/pc_reset.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/text_draw.h"

namespace text_test {

// A font whose glyph for code c is a solid block as wide as its advance
// (width(c) pixels) and `height` rows tall, so every drawn glyph shows as one
// run of ink whose start is the pen x.
struct FontShape {
    int id = 0x10;
    int first = 32;
    int count = 95;
    int cell_width = 8;
    int bytes_per_row = 1;
    int height = 8;
    int space = 4;
    int char_gap = 1;
    int line_gap = 1;
    // 0 = 4 + c % 3 pixels (capped at the cell width).
    int fixed_width = 0;
};

inline int shape_width(const FontShape& f, int code) {
    const int w = f.fixed_width != 0 ? f.fixed_width : 4 + code % 3;
    return w < f.cell_width ? w : f.cell_width;
}

inline std::vector<uint8_t> make_font(const FontShape& f) {
    std::vector<uint8_t> b(62, 0);
    b[0] = static_cast<uint8_t>(f.id);
    b[15] = 0x33;
    b[16] = static_cast<uint8_t>(f.count);
    b[17] = static_cast<uint8_t>(f.first - 32);
    b[18] = 0x44;
    b[19] = static_cast<uint8_t>(f.cell_width);
    b[20] = static_cast<uint8_t>(f.height);
    b[21] = static_cast<uint8_t>(f.bytes_per_row);
    b[22] = static_cast<uint8_t>(f.space);
    b[23] = static_cast<uint8_t>(f.char_gap);
    b[24] = static_cast<uint8_t>(f.line_gap);
    for (int g = 0; g < f.count; ++g) {  // word table
        b.push_back(static_cast<uint8_t>(g));
        b.push_back(0xA5);
    }
    for (int g = 0; g < f.count; ++g)
        b.push_back(static_cast<uint8_t>(shape_width(f, f.first + g)));
    for (int g = 0; g < f.count; ++g) {
        const int w = shape_width(f, f.first + g);
        for (int r = 0; r < f.height; ++r)
            for (int j = 0; j < f.bytes_per_row; ++j) {
                int bits = w - 8 * j;
                bits = bits < 0 ? 0 : (bits > 8 ? 8 : bits);
                b.push_back(static_cast<uint8_t>(0xFF00 >> bits));
            }
    }
    return b;
}

using test_support::write_file;

// Resource text from lines, each ended with CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

inline void set_mode(uint8_t mode) {
    Regs r;
    r.ax = mode;
    bios_video(r);
}

inline uint8_t pixel(int x, int y) {
    return vga_linear()[static_cast<size_t>(y) * 320 + x];
}

// Runs of one colour along row y of the 256-colour screen: (first x, length).
inline std::vector<std::pair<int, int>> runs(int y, int colour) {
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < 320; ++x) {
        if (pixel(x, y) != colour) continue;
        int end = x;
        while (end < 320 && pixel(end, y) == colour)
            ++end;
        out.emplace_back(x, end - x);
        x = end;
    }
    return out;
}

// First x of each run of ink (any nonzero colour) along row y.
inline std::vector<int> ink_starts(int y) {
    std::vector<int> out;
    for (int x = 0; x < 320; ++x)
        if (pixel(x, y) != 0 && (x == 0 || pixel(x - 1, y) == 0)) out.push_back(x);
    return out;
}

// A fresh PC and text module, the given font registered as handle 0 (file
// written under name), and the 256-colour renderer installed and reset on a
// cleared mode 13h screen.
inline void fresh_text(const FontShape& shape, const std::string& name) {
    test_support::reset_pc();
    write_file(name, make_font(shape));
    set_mode(0x13);
    install_text256();
    static std::string stored;  // REGISTER_FNT keeps the pointer
    stored = name;
    REGISTER_FNT(stored.c_str());
    text_reset();
}

}  // namespace text_test
