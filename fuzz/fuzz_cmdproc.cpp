// Fuzzes the command processor: the input is loaded as the resource file and
// every node is run through res_run (commands, nested scripts, text lines in
// all alignments) on the 256-colour screen and on the text screen, with three
// small fonts registered. Malformed scripts end the program (exit 255 or 1):
// the exit hook turns that into an exception. WKEY waits are left out, since
// they only wait.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/display_modes.h"
#include "platform/headless/headless.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "text/cmdproc.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/resfile.h"
#include "text/text_draw.h"

namespace {

struct ProgramExit {
    int code;
};

void throw_exit(int code) {
    throw ProgramExit{code};
}

void write_bytes(const char* name, const std::vector<uint8_t>& b) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) std::abort();
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// A font of solid glyphs (codes 32-223) of the given height.
std::vector<uint8_t> make_font(int height, int width) {
    const int count = 192;
    std::vector<uint8_t> b(62, 0);
    b[0] = 0x10;
    b[16] = count;
    b[19] = static_cast<uint8_t>(width);
    b[20] = static_cast<uint8_t>(height);
    b[21] = 1;
    b[22] = 4;
    b[23] = 1;
    b[24] = 1;
    b.insert(b.end(), 2 * count, 0);
    for (int g = 0; g < count; ++g)
        b.push_back(static_cast<uint8_t>(3 + g % 5));
    for (int g = 0; g < count * height; ++g)
        b.push_back(static_cast<uint8_t>(0xFF << (8 - width)));
    return b;
}

void refill_keys() {
    headless_reset();  // every run starts with fresh virtual waiting time
    keyboard_clear();
    while (keyboard_push(13, 0x1C)) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Inputs are written to files the program opens: keep them in memory.
    char dir[] = "/dev/shm/fuzz_cmdproc_XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
    host_set_exit_hook(throw_exit);
    write_bytes("TINY7.SET", make_font(7, 6));
    write_bytes("SMALL9.SET", make_font(9, 7));
    write_bytes("SYSSET.SET", make_font(14, 8));
    register_startup_fonts();
    install_text256();
    cmdproc_clear_boxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("wkey") != std::string::npos) return 0;
    write_bytes("FUZZ.RES", std::vector<uint8_t>(text.begin(), text.end()));
    refill_keys();
    try {
        res_load("FUZZ.RES");
    } catch (const ProgramExit&) {
        return 0;
    }
    std::vector<std::string> names;
    for (int i = 0; i < g_res_node_count && i < 16; ++i)
        names.emplace_back(g_res->text + g_res_nodes[i] + 1);
    for (int kind : {4, 0}) {
        for (const std::string& name : names) {
            set_display_kind(static_cast<int16_t>(kind));
            SET_FONT(2);
            text_reset();
            g_alignment = 0;
            g_escape = {};
            refill_keys();
            try {
                res_run(name.c_str());
            } catch (const ProgramExit&) {
            }
        }
    }
    res_free();
    return 0;
}
