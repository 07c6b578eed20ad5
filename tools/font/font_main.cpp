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

#include "../common/file_bytes.h"
#include "../common/subcommands.h"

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

// Printed by --help on standard output, and after every usage error on standard error.
constexpr const char* kUsage =
    "usage: font from-bitmap IN OUT.SET [--line-gap N] [--char-gap N] [--space N]\n"
    "       font info X.SET\n"
    "       font render X.SET TEXT OUT.png [--colours 256|16]\n";

// The file the program's loader is reading, named when the loader ends the
// run with its own message.
std::string g_loading;

// Runs when the host layer ends the run. A non-zero code while g_loading is set names the refused
// file. stdout is flushed first so that lines printed earlier come before this message.
void name_refused_file(int code) {
    if (code != 0 && !g_loading.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "font: %s: refused by the program's loader\n", g_loading.c_str());
    }
}

// The program's loader ends the run with its own message when it refuses a
// font; a key is queued for its error screen so that it does not wait.
FNT* load(const char* path) {
    // Reading the whole file first lets an unreadable path be reported with its reason through
    // tool_fail_file. Only a readable file reaches FNT_LOAD, and the bytes read here are not
    // passed on.
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_file_bytes(path, bytes, &reason)) {
        tool_fail_file(path, "cannot read: " + reason);
        return nullptr;
    }
    // The queue is emptied first so that only these Enter presses (character 13, scan code 1Ch)
    // reach the loader.
    keyboard_clear();
    for (int i = 0; i < 4; ++i)
        keyboard_push(13, 0x1C);
    g_loading = path;
    // The hook and g_loading are set only around FNT_LOAD, so an exit that happens later, while
    // drawing or writing, is not blamed on the font file.
    host_set_exit_hook(name_refused_file);
    FNT* f = FNT_LOAD(path);
    host_set_exit_hook(nullptr);
    g_loading.clear();
    return f;
}

// Prints the header fields, then one line per glyph: its code, the character itself for printable
// ASCII 32-126, its width, and "(blank)" when no bit of its bitmap is set.
int info(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    FNT* f = load(path);
    if (f == nullptr) return kExitFailure;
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
        // Glyph g's bitmap starts at g × bytes_per_row × height. With 2 bytes per row and height
        // 12, glyph 3 starts at byte 72 and spans 24 bytes.
        for (int i = 0; i < f->bytes_per_row * f->height; ++i)
            ink = ink || f->bitmaps[g * f->bytes_per_row * f->height + i] != 0;
        std::printf("    %3d %c %3d%s\n", code, code >= 32 && code < 127 ? code : ' ', f->widths[g],
                    ink ? "" : " (blank)");
    }
    FNT_KILL(f);
    return 0;
}

int render(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    const char* text = a.positional[1].c_str();
    const char* out = a.positional[2].c_str();
    int colours = 256;
    // --colours is checked before the font is loaded, so a usage error is reported ahead of any
    // file error.
    if (const std::string* c = a.value("--colours")) {
        if (*c != "256" && *c != "16")
            return tool_usage_error("--colours takes 256 or 16 (not '" + *c + "')");
        colours = *c == "256" ? 256 : 16;
    }
    FNT* f = load(path);
    if (f == nullptr) return kExitFailure;
    // 256 selects the 256-colour text renderer, and 16 selects the planar one.
    if (colours == 256) {
        set_display_kind(4);
        install_text256();
    } else {
        set_display_kind(3);
        install_text_planar();
    }
    // draw_text draws with g_font, so it is set before drawing and cleared again before FNT_KILL
    // frees the font.
    g_font = f;
    text_reset();
    g_text.left = 1;
    g_text.colour = 15;
    draw_text(1, 1, 15, text);
    // The drawn area: what the text covers, at least one glyph cell.
    VgaFrame frame = vga_frame_size();
    std::vector<uint32_t> pixels(static_cast<size_t>(frame.width) * frame.height);
    if (!vga_render(pixels, frame)) return tool_fail("cannot read the screen");
    // The box starts as one glyph cell at (1,1) and grows to cover every non-zero pixel, with 0
    // counted as background. Example: cell width 8, height 12, and ink up to x=40, y=10 give right
    // 41 and bottom 13.
    int right = 1 + f->cell_width, bottom = 1 + f->height;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (pixels[static_cast<size_t>(y) * frame.width + x] != 0) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    // Adds one pixel of margin and clamps to the frame: 41 and 13 become 42 and 14.
    right = std::min(right + 1, frame.width);
    bottom = std::min(bottom + 1, frame.height);
    // The copy starts at (0,0), so the one-pixel margin left and above the text is kept too.
    std::vector<uint32_t> area(static_cast<size_t>(right) * bottom);
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < right; ++x)
            area[static_cast<size_t>(y) * right + x] =
                pixels[static_cast<size_t>(y) * frame.width + x];
    std::string error;
    if (!png_write_rgb(out, area.data(), right, bottom, error)) return tool_fail(error);
    g_font = nullptr;
    FNT_KILL(f);
    return 0;
}

// The ranges match the bytes the .SET header holds: the line gap is a signed byte, and the
// character gap and space are unsigned bytes. An absent option keeps the ConvertOptions default.
int from_bitmap(const ToolArgs& a) {
    ConvertOptions options;
    long long line_gap = options.line_gap, char_gap = options.char_gap, space = options.space;
    if (!option_number(a, "--line-gap", -128, 127, line_gap) ||
        !option_number(a, "--char-gap", 0, 255, char_gap) ||
        !option_number(a, "--space", 0, 255, space))
        return kExitUsage;
    options.line_gap = static_cast<int>(line_gap);
    options.char_gap = static_cast<int>(char_gap);
    options.space = static_cast<int>(space);
    std::string error;
    // A non-zero return means error holds a full message, already naming the file.
    if (font_from_bitmap(a.positional[0], a.positional[1], options, error) != 0)
        return tool_fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // from-bitmap, info and render take exactly 2, 1 and 3 positional arguments.
    const Tool tool = {
        "font",
        kUsage,
        {
            {"from-bitmap", 2, 2, {"--line-gap", "--char-gap", "--space"}, {}, from_bitmap},
            {"info", 1, 1, {}, {}, info},
            {"render", 3, 3, {"--colours"}, {}, render},
        },
    };
    // The exit code from run_tool is passed to host_exit.
    host_exit(run_tool(tool, argc, argv));
}
