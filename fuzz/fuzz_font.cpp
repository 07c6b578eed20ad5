// Fuzzes the .SET font loader, then draws a string with every font it
// accepts through the 256-colour renderer. A refused font ends the program
// with exit code 1: the exit hook turns that into an exception so the target
// goes on with the next input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/display_modes.h"
#include "platform/headless/headless.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/text_draw.h"

namespace {

struct ProgramExit {
    int code;
};

void throw_exit(int code) {
    throw ProgramExit{code};
}

void write_input(const char* name, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Inputs are written to files the program opens: keep them in memory.
    char dir[] = "/dev/shm/fuzz_font_XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
    host_set_exit_hook(throw_exit);
    set_display_kind(4);
    install_text256();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write_input("FUZZ.SET", data, size);
    headless_reset();  // every input starts with fresh virtual waiting time
    keyboard_clear();
    for (int i = 0; i < 4; ++i)
        keyboard_push(13, 0x1C);  // for the error screen's wait
    try {
        FNT* font = FNT_LOAD("FUZZ.SET");
        if (get_display_kind() != 4) set_display_kind(4);
        g_font = font;
        text_reset();
        g_text.shadow = 1;
        g_text.outline = 1;
        g_text.shadow_count = 2;
        g_text.shadows[1] = {7, 2, 1};
        draw_text(20, 20, 15, "Az09 ,.|\\|\x82\x9A~\x7F\xFF");
        g_font = nullptr;
        FNT_KILL(font);
    } catch (const ProgramExit&) {
        g_font = nullptr;
    }
    g_escape = {};
    return 0;
}
