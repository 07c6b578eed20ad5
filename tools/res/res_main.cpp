// res: the author's tool for resource files, built on the program's own
// reader and command processor.
//
//   res check FILE
//   res list FILE
//   res show FILE NAME
//   res render FILE NAME OUT.png [--display 4|3] [--fonts DIR]
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "display/display_modes.h"
#include "platform/host/host.h"
#include "platform/host/png_file.h"
#include "platform/keyboard/keyboard.h"
#include "res_check.h"
#include "text/cmdproc.h"
#include "text/font.h"
#include "text/render256.h"
#include "text/render_planar.h"
#include "text/resfile.h"
#include "text/text_draw.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: res check FILE\n"
                 "       res list FILE\n"
                 "       res show FILE NAME\n"
                 "       res render FILE NAME OUT.png [--display 4|3] [--fonts DIR]\n");
    return 2;
}

// The program's error screens wait for a key: queue some so they do not.
void queue_keys() {
    keyboard_clear();
    while (keyboard_push(13, 0x1C)) {
    }
}

std::string absolute(const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return path;
    return std::string(cwd) + "/" + path;
}

int check(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "res: cannot read %s\n", path);
        return 1;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const CheckReport report = res_check_text(path, bytes.str());
    for (const std::string& e : report.errors)
        std::printf("%s\n", e.c_str());
    for (const std::string& w : report.warnings)
        std::printf("%s\n", w.c_str());
    std::printf("%s: %d nodes, %zu errors, %zu warnings\n", path, report.nodes,
                report.errors.size(), report.warnings.size());
    return report.errors.empty() ? 0 : 1;
}

int list(const char* path) {
    queue_keys();
    res_load(absolute(path).c_str());
    char line[kResLineSize];
    for (int i = 0; i < g_res_node_count; ++i) {
        const char* name = g_res->text + g_res_nodes[i] + 1;
        int lines = 0;
        if (res_find(name))
            while (res_next_line(line, kResLineSize))
                ++lines;
        std::printf("%s\t%d lines\n", name, lines);
    }
    return 0;
}

int show(const char* path, const char* name) {
    queue_keys();
    res_load(absolute(path).c_str());
    if (!res_find(name)) {
        std::fprintf(stderr, "res: no node \"%s\" in %s\n", name, path);
        return 1;
    }
    char line[kResLineSize];
    while (res_next_line(line, kResLineSize))
        std::printf("%s\n", line);
    return 0;
}

int render(const char* path, const char* name, const char* out, int display, const char* fonts) {
    const std::string res_path = absolute(path);
    const std::string out_path = absolute(out);
    if (fonts != nullptr && chdir(fonts) != 0) {
        std::fprintf(stderr, "res: cannot use the font directory %s\n", fonts);
        return 1;
    }
    queue_keys();
    if (display == 4) {
        set_display_kind(4);
        install_text256();
    } else {
        set_display_kind(3);
        install_text_planar();
    }
    cmdproc_clear_boxes();
    register_startup_fonts();
    text_reset();
    res_load(res_path.c_str());
    if (!res_run(name)) {
        std::fprintf(stderr, "res: no node \"%s\" in %s\n", name, path);
        return 1;
    }
    std::string error;
    if (!png_write_screen(out_path, error)) {
        std::fprintf(stderr, "res: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    int code = 2;
    if (command == "check" && argc == 3) {
        code = check(argv[2]);
    } else if (command == "list" && argc == 3) {
        code = list(argv[2]);
    } else if (command == "show" && argc == 4) {
        code = show(argv[2], argv[3]);
    } else if (command == "render" && argc >= 5) {
        int display = 4;
        const char* fonts = nullptr;
        for (int i = 5; i < argc; i += 2) {
            if (i + 1 >= argc) return usage();
            if (std::strcmp(argv[i], "--display") == 0 && std::strcmp(argv[i + 1], "4") == 0)
                display = 4;
            else if (std::strcmp(argv[i], "--display") == 0 && std::strcmp(argv[i + 1], "3") == 0)
                display = 3;
            else if (std::strcmp(argv[i], "--fonts") == 0)
                fonts = argv[i + 1];
            else
                return usage();
        }
        code = render(argv[2], argv[3], argv[4], display, fonts);
    } else {
        return usage();
    }
    std::fflush(stdout);
    host_exit(code);
}
