// font: converts bitmap fonts to the program's .SET format, describes .SET
// files, and draws text with them through the program's own renderers.
//
//   font from-bitmap IN OUT.SET [--line-gap N] [--char-gap N] [--space N]
//   font info X.SET
//   font render X.SET TEXT OUT.png [--colours 256|16]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_modes.h"
#include "from_bitmap.h"
#include "platform/host/host.h"
#include "platform/host/png_file.h"
#include "platform/keyboard/keyboard.h"
#include "platform/vga/vga.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/render_planar.h"
#include "text/text_draw.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: font from-bitmap IN OUT.SET [--line-gap N] [--char-gap N] [--space N]\n"
                 "       font info X.SET\n"
                 "       font render X.SET TEXT OUT.png [--colours 256|16]\n");
    return 2;
}

bool number(const char* s, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// The program's loader ends the run with its own message when it refuses a
// font; a key is queued for its error screen so that it does not wait.
FNT* load(const char* path) {
    keyboard_clear();
    for (int i = 0; i < 4; ++i)
        keyboard_push(13, 0x1C);
    return FNT_LOAD(path);
}

int info(const char* path) {
    FNT* f = load(path);
    std::printf("%s\n", path);
    std::printf("  codes %d-%d (%d glyphs)\n", f->first, f->last, f->count);
    std::printf("  cell width %d, height %d, bytes per row %d\n", f->cell_width, f->height,
                f->bytes_per_row);
    std::printf("  space %d, character gap %d, line gap %d\n", f->space_width, f->char_gap,
                f->line_gap);
    std::printf("  widths:\n");
    for (int g = 0; g < f->count; ++g) {
        const int code = f->first + g;
        bool ink = false;
        for (int i = 0; i < f->bytes_per_row * f->height; ++i)
            ink = ink || f->bitmaps[g * f->bytes_per_row * f->height + i] != 0;
        std::printf("    %3d %c %3d%s\n", code, code >= 32 && code < 127 ? code : ' ', f->widths[g],
                    ink ? "" : " (blank)");
    }
    FNT_KILL(f);
    return 0;
}

int render(const char* path, const char* text, const char* out, int colours) {
    FNT* f = load(path);
    if (colours == 256) {
        set_display_kind(4);
        install_text256();
    } else {
        set_display_kind(3);
        install_text_planar();
    }
    g_font = f;
    text_reset();
    g_text.left = 1;
    g_text.colour = 15;
    draw_text(1, 1, 15, text);
    // The drawn area: what the text covers, at least one glyph cell.
    VgaFrame frame = vga_frame_size();
    std::vector<uint32_t> pixels(static_cast<size_t>(frame.width) * frame.height);
    if (!vga_render(pixels, frame)) {
        std::fprintf(stderr, "font: cannot read the screen\n");
        return 1;
    }
    int right = 1 + f->cell_width, bottom = 1 + f->height;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (pixels[static_cast<size_t>(y) * frame.width + x] != 0) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    right = std::min(right + 1, frame.width);
    bottom = std::min(bottom + 1, frame.height);
    std::vector<uint32_t> area(static_cast<size_t>(right) * bottom);
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            area[static_cast<size_t>(y) * right + x] =
                pixels[static_cast<size_t>(y) * frame.width + x];
    std::string error;
    if (!png_write_rgb(out, area.data(), right, bottom, error)) {
        std::fprintf(stderr, "font: %s\n", error.c_str());
        return 1;
    }
    g_font = nullptr;
    FNT_KILL(f);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    int code = 2;
    if (command == "from-bitmap" && argc >= 4) {
        ConvertOptions options;
        bool ok = true;
        for (int i = 4; i < argc && ok; i += 2) {
            const std::string opt = argv[i];
            ok = i + 1 < argc;
            if (!ok) break;
            if (opt == "--line-gap")
                ok = number(argv[i + 1], -128, 127, options.line_gap);
            else if (opt == "--char-gap")
                ok = number(argv[i + 1], 0, 255, options.char_gap);
            else if (opt == "--space")
                ok = number(argv[i + 1], 0, 255, options.space);
            else
                ok = false;
        }
        if (!ok) return usage();
        std::string error;
        code = font_from_bitmap(argv[2], argv[3], options, error);
        if (code != 0) std::fprintf(stderr, "font: %s\n", error.c_str());
    } else if (command == "info" && argc == 3) {
        code = info(argv[2]);
    } else if (command == "render" && (argc == 5 || argc == 7)) {
        int colours = 256;
        if (argc == 7 && (std::strcmp(argv[5], "--colours") != 0 ||
                          !number(argv[6], 16, 256, colours) || (colours != 16 && colours != 256)))
            return usage();
        code = render(argv[2], argv[3], argv[4], colours);
    } else {
        return usage();
    }
    host_exit(code);
}
