// Fuzzes the mem file splitter and the resource index: memf_init and
// res_load over the input, res_find of names taken from the input, and
// reading every line of the nodes found. More than MAXNODES node lines end
// the program (exit 1): the exit hook turns that into an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "text/resfile.h"

namespace {

struct ProgramExit {
    int code;
};

void throw_exit(int code) {
    throw ProgramExit{code};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Inputs are written to files the program opens: keep them in memory.
    char dir[] = "/dev/shm/fuzz_resfile_XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0) std::abort();
    host_set_exit_hook(throw_exit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFF) return 0;  // longer texts are refused before any parsing
    std::FILE* f = std::fopen("FUZZ.RES", "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    headless_reset();  // every input starts with fresh virtual waiting time
    keyboard_clear();
    keyboard_push(13, 0x1C);
    try {
        res_load("FUZZ.RES");
    } catch (const ProgramExit&) {
        return 0;
    }
    // Names to look up: every node's own name, and pieces of the input.
    char line[kResLineSize];
    for (int i = 0; i < g_res_node_count; ++i) {
        const std::string name(g_res->text + g_res_nodes[i] + 1);
        if (!res_find(name.c_str())) std::abort();  // an indexed node is always found
        int lines = 0;
        while (res_next_line(line, kResLineSize))
            if (++lines > 0x10000) std::abort();
    }
    const std::string piece(reinterpret_cast<const char*>(data), size < 60 ? size : 60);
    res_find(piece.c_str());
    while (res_next_line(line, 7)) {
    }
    res_free();
    return 0;
}
