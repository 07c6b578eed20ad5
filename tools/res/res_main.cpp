// res: the author's tool for resource files, built on the program's own
// reader and command processor.
//
//   res check FILE
//   res list FILE
//   res show FILE NAME
//   res render FILE NAME OUT.png [--display 4|3] [--fonts DIR]
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "../common/subcommands.h"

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

constexpr const char* kUsage =
    "usage: res check FILE\n"
    "       res list FILE\n"
    "       res show FILE NAME\n"
    "       res render FILE NAME OUT.png [--display 4|3] [--fonts DIR]\n";

std::string absolute(const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return path;
    return std::string(cwd) + "/" + path;
}

// The file the program's loader is reading, named when the loader ends the
// run with its own message.
std::string g_loading;

void name_refused_file(int code) {
    if (code != 0 && !g_loading.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "res: %s: refused by the program's loader\n", g_loading.c_str());
    }
}

// Loads a resource file with the program's loader; false after a failure
// was reported. What the loader cannot take ends the run with the
// loader's message, followed by one naming the file.
bool load(const char* path) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_file_bytes(path, bytes, &reason)) {
        tool_fail_file(path, "cannot read: " + reason);
        return false;
    }
    g_loading = path;
    host_set_exit_hook(name_refused_file);
    res_load(absolute(path).c_str());
    host_set_exit_hook(nullptr);
    g_loading.clear();
    return true;
}

// The program's error screens wait for a key: queue some so they do not.
void queue_keys() {
    keyboard_clear();
    while (keyboard_push(13, 0x1C)) {
    }
}

int check(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_file_bytes(path, bytes, &reason))
        return tool_fail_file(path, "cannot read: " + reason);
    const CheckReport report = res_check_text(path, std::string(bytes.begin(), bytes.end()));
    for (const std::string& e : report.errors)
        std::printf("%s\n", e.c_str());
    for (const std::string& w : report.warnings)
        std::printf("%s\n", w.c_str());
    std::printf("%s: %d nodes, %zu errors, %zu warnings\n", path, report.nodes,
                report.errors.size(), report.warnings.size());
    return report.errors.empty() ? 0 : kExitFailure;
}

// The program's loader reads what it is given through the DOS file layer,
// which ends the run with the loader's own message on a refusal.
int list(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    queue_keys();
    if (!load(path)) return kExitFailure;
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

int show(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    const char* name = a.positional[1].c_str();
    queue_keys();
    if (!load(path)) return kExitFailure;
    if (!res_find(name)) return tool_fail_file(path, std::string("no node \"") + name + "\"");
    char line[kResLineSize];
    while (res_next_line(line, kResLineSize))
        std::printf("%s\n", line);
    return 0;
}

int render(const ToolArgs& a) {
    const char* path = a.positional[0].c_str();
    const char* name = a.positional[1].c_str();
    const std::string res_path = absolute(path);
    const std::string out_path = absolute(a.positional[2].c_str());
    int display = 4;
    if (const std::string* d = a.value("--display")) {
        if (*d != "4" && *d != "3")
            return tool_usage_error("--display takes 4 or 3 (not '" + *d + "')");
        display = *d == "4" ? 4 : 3;
    }
    if (const std::string* fonts = a.value("--fonts"); fonts && chdir(fonts->c_str()) != 0)
        return tool_fail_file(
            *fonts, std::string("cannot use as the font folder: ") + std::strerror(errno));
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
    if (!load(res_path.c_str())) return kExitFailure;
    if (!res_run(name)) return tool_fail_file(path, std::string("no node \"") + name + "\"");
    std::string error;
    if (!png_write_screen(out_path, error)) return tool_fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Tool tool = {
        "res",
        kUsage,
        {
            {"check", 1, 1, {}, {}, check},
            {"list", 1, 1, {}, {}, list},
            {"show", 2, 2, {}, {}, show},
            {"render", 3, 3, {"--display", "--fonts"}, {}, render},
        },
    };
    const int code = run_tool(tool, argc, argv);
    std::fflush(stdout);
    host_exit(code);
}
